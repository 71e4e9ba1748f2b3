#pragma once

#include "Support/OpenSSL.h"

#include <string>
#include <vector>

// Signers and signed data made by OpenSSL, the oracle of CMS and of the document security object.
namespace SignedData {

/// id-icao-ldsSecurityObject (ICAO Doc 9303-10, 4.6.2.2).
inline constexpr const char* LDSType = "2.23.136.1.1.1";

/// A key with a self-signed certificate. Its name has an e-mail attribute in an IA5String and a common name in a
/// UTF8String, which a name rebuilt from the usual attributes would change.
struct Signer {
    OpenSSL::Ptr<EVP_PKEY> key;
    OpenSSL::Ptr<X509> certificate;
    ByteVector der;
};

/// Each call makes a new one; the RSA keys have 2048 bits, the EC keys lie on P-256.
Signer RSASigner();
Signer ECSigner();

enum class Padding { PKCS1, PSS };

/// What CMS_sign makes of the content, with the content type of an LDS security object and the signer's certificate.
/// With attributes, they are content type, signing time and message digest.
/// \param digest  OpenSSL's name, such as "SHA256".
ByteVector Sign(const Signer& signer, ByteView content, const char* digest, bool withAttributes,
                Padding padding = Padding::PKCS1);

/// The signature of the first signer.
ByteVector SignatureOf(ByteView contentInfo);
/// The same signed data with another signature of the first signer.
ByteVector WithSignature(ByteView contentInfo, ByteView signature);

/// Whether CMS_verify finds the signature good under the certificate's key, whose trust it does not judge.
bool Verifies(ByteView contentInfo, X509* certificate, ByteVector& content);

/// An Attribute of RFC 5652, 5.3: SEQUENCE { type, SET OF values }, the values sorted as DER sorts a SET OF.
ByteVector Attribute(const char* type, std::vector<ByteVector> values);

/// What SignedWith writes, beyond the content and the signer.
struct Layout {
    /// The DER of each signed attribute, sorted into their SET OF; none leaves the field out, and the content is
    /// signed itself.
    std::vector<ByteVector> attributes;
    std::string signatureAlgorithm = "1.2.840.10045.4.3.2"; ///< ecdsa-with-SHA256, without parameters.
    bool constructedContent = false; ///< eContent as a constructed OCTET STRING of one primitive segment.
    bool sortAttributes = true;      ///< False keeps the attributes in the order given, which DER does not allow.
    size_t signerInfos = 1;          ///< Copies of the one SignerInfo.
    size_t certificateCopies = 1;    ///< Copies of the signer's certificate that the signed data carries.
};

/// Signed data over an LDS security object, laid out by hand and signed by OpenSSL with ECDSA and SHA-256 over the
/// DER SET OF the signed attributes (RFC 5652, 5.4), so that a test can make exactly the attributes it needs.
/// \param certificate  The signer's, which the signed data carries and names by issuer and serial number.
ByteVector SignedWith(EVP_PKEY* key, ByteView certificate, ByteView content, const Layout& layout);

/// EF.SOD: the ContentInfo under the tag 0x77.
ByteVector AsSOD(ByteView contentInfo);

} // namespace SignedData
