#pragma once

#include "Common/ASN1/AlgorithmIdentifier.h"
#include "Common/ASN1/BERDecoder.h"

#include <optional>
#include <string>

namespace ZARNBase {

class X509Certificate;
class X509DN;
class X509Store;

/// Opens a CMS ContentInfo (RFC 5652, 3) layer by layer, and checks the signer of a SignedData layer (5) with the
/// certificate that the caller chooses. Choosing it, and checking it against a store, are the caller's.
///
/// In this order: the constructor, DecodeSignedData, NextSigner, VerifySigner, GetData. Only the first signer can be
/// reached. Malformed input raises the exceptions of the BER decoder and DecodingError; a signature or digest that
/// does not match is the answer false.
class CMSDecoder {
public:
    /// \param bytes  DER, or PEM labelled "PKCS7".
    explicit CMSDecoder(ByteSpan bytes);

    /// The name of the current layer's content type, such as "CMS.SignedData" or "LDS.SecurityObject".
    /// \throws DecodingError "CMS decoder - unknown or unsupported content type" for one that has no name.
    std::string LayerType() const;
    const OID& LayerOID() const { return m_type; }

    /// The content of a layer of data or of an LDS security object. \throws InvalidState for any other layer.
    SecureBuffer GetData() const;

    /// Steps into the SignedData layer: the encapsulated content becomes the layer, the certificates go into the
    /// store, and so do the CRLs that the store accepts. \throws InvalidState for any other layer.
    void DecodeSignedData(X509Store& store);

    /// The identifier of the next signer, which must be an issuer and serial number; false when there is none.
    /// \param serial  The magnitude, big-endian, without zeros in front.
    bool NextSigner(X509DN& issuer, SecureBuffer& serial);

    /// Whether the signer that NextSigner opened signed the content with the certificate's key: signed attributes
    /// must hold one content type and one message digest, and at most one signing time, each of one value, the digest
    /// the content's and the content type the layer's. It may be asked again, with another certificate; each time it
    /// reads the signer from its start.
    /// Plain rsaEncryption (RFC 3370, 3.2) and RSASSA-PSS without parameters take the signer's digest algorithm.
    /// \param signatureAlgorithm  Set whenever it is read, also when the answer is false.
    /// \throws DecodingError for attributes other than content type, message digest and signing time, and for a
    ///         content type other than the layer's; InvalidState for anything after the signature, so also for
    ///         unsigned attributes.
    bool VerifySigner(const X509Certificate& certificate, AlgorithmIdentifier& signatureAlgorithm);

private:
    BERDecoder& Cursor();

    std::optional<BERDecoder> m_cursor; // In the signerInfos SET, or in a SignerInfo.
    std::optional<BERDecoder> m_signer; // The SignerInfo that NextSigner opened, after its identifier.
    OID m_type;
    SecureBuffer m_content;
};

} // namespace ZARNBase
