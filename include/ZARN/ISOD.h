#pragma once

#include <ZARN/ICPCertificate.h>
#include <ZARN/ICPCertificatesList.h>

class ICPPrivateKey;

/// The document security object EF.SOD (ICAO Doc 9303-10, 4.6.2): a CMS SignedData (RFC 5652) over the LDS security
/// object, signed by the document signer, under the tag 0x77. Made by IZARN::CreateEntity with EntityType::SOD.
///
/// Passive authentication (ICAO Doc 9303-11, 5.1) calls, in this order: Decode, GetSignerIdentifier, VerifySignature
/// with the document signer's certificate, GetContent, whose bytes ILDSSecurityObject::Decode reads. Only the first
/// signer is reached. GetContent hands out the content whether or not its signature was verified. Two steps remain
/// the host's: it checks the document signer's certificate against its country signing CAs (an ICPCertificatesStore),
/// and it compares each data group that it read with its hash in the content.
class ISOD : public IZARNEntity {
public:
    /// Slot 2. Signs an LDS security object into an EF.SOD: signed data of the content type of ICAO's LDS security
    /// object over the bytes as given, with the content type and message digest as signed attributes, the signer
    /// named by the certificate's issuer and serial number, and the certificate alone. The signature is PKCS #1 v1.5
    /// under an RSA key and ECDSA under an EC key, with the hash of a HashAlgorithmId. Works in any state, and leaves
    /// what the entity holds as it was.
    /// \param key          The document signer's; it is not compared with the certificate's.
    /// \param out          The EF.SOD; free it with IZARN::FreeBlob.
    /// \return WrongParameter for a null argument, no bytes, another hash id, or a key or certificate entity that
    ///         holds nothing; OutOfMemory; TransformationFailed if signing fails, as for a key too small for the hash.
    virtual StatusCode ZARN_CALL Create(ICPPrivateKey* key, ICPCertificate* certificate, const HostBlob* lds,
                                        uint32_t hashAlgorithm, HostBlob* out) = 0;

    /// Slot 3. Replaces what was held by the EF.SOD: 0x77, its length and a ContentInfo of signed data.
    /// \param certificates  If not null, a new list of the certificates that the signed data carries (usually the
    ///                      document signer's), which the host releases; untouched on failure. Certificates that
    ///                      carry an identical subject and key identifier appear once.
    /// \return WrongFormat for bytes that do not start with 0x77 and the length of what follows;
    ///         TransformationFailed for a malformed ContentInfo, signed data or certificate, after which nothing is
    ///         held; OutOfMemory if the list cannot be made.
    virtual StatusCode ZARN_CALL Decode(const HostBlob* in, ICPCertificatesList** certificates) = 0;

    /// Slot 4. The issuer and serial number of the signer, by which the host finds the document signer's certificate.
    /// Call it once after each Decode, before VerifySignature.
    /// \param issuer  A new names entity, which the host releases.
    /// \param serial  The magnitude, big-endian, without zeros in front; free it with IZARN::FreeBlob. Neither output
    ///                is filled on failure.
    /// \return WrongState before Decode; EndOfList if there is no signer; FieldMissing for an empty serial number;
    ///         FieldTooLong for one over 64 bytes; WrongFormat for a malformed signer, for a signer named by its key
    ///         identifier, and for a second call; CreationFailed or OutOfMemory if memory runs out.
    virtual StatusCode ZARN_CALL GetSignerIdentifier(ICPCertificateNames** issuer, HostBlob* serial) = 0;

    /// Slot 5. Whether the signer signed the content with the certificate's key. Signed attributes, where present,
    /// must hold exactly one content type and one message digest, and at most one signing time, each of one value
    /// (RFC 5652, 5.3, 11.3): the digest the content's, the content type the LDS security object's. An ECDSA signature
    /// value counts only in DER, an RSA one only as long as the modulus. May be called again with another certificate,
    /// as by a host that tries each certificate that the EF.SOD carries; each call judges its own.
    /// \param certificate    The document signer's certificate entity.
    /// \param algorithmName  If not null, 257 bytes for the name of the signature algorithm, such as
    ///                       "RSA/EMSA3(SHA-256)" or "ECDSA/EMSA1(SHA-256)", or its dotted OID.
    /// \return WrongSignature if it does not verify, and for signed attributes with no content type or message digest,
    ///         two of either or two signing times, or one of these of no value or of two; WrongState before Decode and
    ///         for a certificate entity that holds none; WrongFormat if the name is longer; TransformationFailed for a
    ///         malformed signer, for signed attributes other than content type, message digest and signing time, for a
    ///         content type other than the encapsulated content's, for unsigned attributes, and if
    ///         GetSignerIdentifier has not come first.
    virtual StatusCode ZARN_CALL VerifySignature(ICPCertificate* certificate, char* algorithmName) = 0;

    /// Slot 6. The LDS security object that was signed; the entity then holds nothing, until the next Decode.
    /// \param out  Free it with IZARN::FreeBlob.
    /// \return WrongState before Decode; WrongFormat for signed data of another content type; FieldMissing for an
    ///         empty content; OutOfMemory.
    virtual StatusCode ZARN_CALL GetContent(HostBlob* out) = 0;

protected:
    ~ISOD() = default;
};
