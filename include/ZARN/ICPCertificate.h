#pragma once

#include <ZARN/ICPCertificateNames.h>

/// One X.509 certificate (RFC 5280), made by IZARN::CreateEntity with EntityType::CPCertificate and filled by Decode.
/// It decodes, but does not judge, a certificate: Verify checks one signature, and a certificate store judges a chain.
///
/// An entity that holds no certificate answers WrongState from every slot that reads it. A reader answers WrongFormat
/// for a field that the certificate holds but that cannot be read. Blobs go back through IZARN::FreeBlob, names
/// entities through their Release. Times are in UTC.
class ICPCertificate : public IZARNSerializableEntity {
public:
    // Slot 3, Encode: the DER of the whole certificate.
    // Slot 4, Decode: DER, or PEM labelled "CERTIFICATE" or "X509 CERTIFICATE"; bytes after the certificate are
    //     ignored. WrongParameter for an empty blob, which keeps what the entity held; WrongFormat for anything that
    //     is not a well-formed certificate (one with a critical extension that the library does not know included),
    //     which leaves the entity empty.

    /// Slot 6. Whether the certificate's signature verifies under the issuer's public key; RSASSA-PSS is verified
    /// with the hash that its parameters name. A DSA or ECDSA signature value counts only in DER (RFC 5280, 4.1.1.3):
    /// another encoding of the same r and s answers WrongSignature; so does an RSA signature of another length than
    /// the modulus (RFC 8017, 8.2.2), even one that differs only by zeros in front.
    /// \param issuer  A certificate entity; null checks the certificate under its own key.
    /// \return WrongSignature, also for a signature algorithm that the library lacks; WrongState also for an issuer
    ///         that holds no certificate; TransformationFailed for an issuer's key that the library cannot decode.
    virtual StatusCode ZARN_CALL Verify(ICPCertificate* issuer) = 0;

    /// Slot 7. The issuer's names; their DNS name and e-mail are empty.
    /// \return WrongFormat if they cannot be read; CreationFailed.
    virtual StatusCode ZARN_CALL GetIssuerNames(ICPCertificateNames** out) = 0;

    /// Slot 8. The serial number as an unsigned big-endian number without zeros in front.
    /// \return FieldMissing for none; FieldTooLong for more than 64 bytes; OutOfMemory.
    virtual StatusCode ZARN_CALL GetSerialNumber(HostBlob* out) = 0;

    /// Slot 9. The lowest 32 bits of the serial number.
    virtual StatusCode ZARN_CALL GetSerialNumberValue(uint32_t* out) = 0;

    /// Slot 10. The period of validity, both ends included. notBefore is written before notAfter is read.
    /// \return WrongParameter for a null output; WrongFormat for a time that the host's record cannot hold.
    virtual StatusCode ZARN_CALL GetValidity(HostTime* notBefore, HostTime* notAfter) = 0;

    /// Slot 11. The key identifier of the authority key identifier extension.
    /// \return FieldMissing without one; FieldTooLong for more than 64 bytes; OutOfMemory.
    virtual StatusCode ZARN_CALL GetAuthorityKeyIdentifier(HostBlob* out) = 0;

    /// Slot 12. The subject's names, with the DNS name and e-mail of its alternative names.
    /// \return WrongFormat if they cannot be read; CreationFailed.
    virtual StatusCode ZARN_CALL GetSubjectNames(ICPCertificateNames** out) = 0;

    /// Slot 13. The subject key identifier.
    /// \return FieldMissing without one; FieldTooLong for more than 64 bytes; OutOfMemory.
    virtual StatusCode ZARN_CALL GetSubjectKeyIdentifier(HostBlob* out) = 0;

    /// Slot 14. The subject's public key. Each output may be null, but not all three; they are written in their order,
    /// and those before a failure stay written.
    /// \param algorithm  257 bytes: "RSA", "DSA", "ECDSA", "DH" or "ECDH".
    /// \param bits       The size of the modulus for RSA, of the group's order for DSA and ECDSA.
    /// \param key        The content of the subjectPublicKey BIT STRING: for RSA the DER RSAPublicKey, for DH an
    ///                   INTEGER, for EC keys the encoded point; FieldTooLong for more than 1024 bytes.
    /// \return WrongFormat for a key that the library cannot decode; OutOfMemory.
    virtual StatusCode ZARN_CALL GetPublicKey(char* algorithm, int32_t* bits, HostBlob* key) = 0;

    /// Slot 15. The KeyUsageBit values of the key usage extension; 0 without one, which means no constraint.
    /// \return WrongFormat, with the bits written, when bits are set but none of KeyUsageBit.
    virtual StatusCode ZARN_CALL GetKeyUsage(uint32_t* bits) = 0;

    /// Slot 16. The dotted text of a purpose of the extended key usage extension, counting from 0.
    /// \param out  257 bytes.
    /// \return EndOfList past the last, and at once without the extension; FieldTooLong above 256 characters.
    virtual StatusCode ZARN_CALL GetExtendedKeyUsage(uint32_t index, char* out) = 0;

    /// Slot 17. CertificateTypeId::Issuer for a CA's certificate: its basic constraints say CA, and its key usage, if
    /// it has one, includes signing certificates. CertificateTypeId::EndOwner for any other.
    virtual StatusCode ZARN_CALL GetCertificateType(int32_t* type) = 0;

    /// Slot 18. Whether a time lies in the period of validity of GetValidity.
    /// \param time    Null for now.
    /// \param result  0 inside the period, 1 outside.
    /// \return What GetValidity answers.
    virtual StatusCode ZARN_CALL CheckValidity(const HostTime* time, int32_t* result) = 0;

    /// Slot 19. The private key usage period extension. Each flag is 1 if that end is given, 0 if not; a time whose
    /// flag is 0 is all zeros.
    /// \return WrongParameter if any pointer is null; FieldMissing, with both flags written, if neither end is given;
    ///         WrongFormat for a time that the host's record cannot hold.
    virtual StatusCode ZARN_CALL GetPrivateKeyUsagePeriod(int32_t* hasNotBefore, int32_t* hasNotAfter,
                                                          HostTime* notBefore, HostTime* notAfter) = 0;

    /// Slot 20. The name under which a certificate store keeps the certificate: the subject's common name, "-", the
    /// serial number in upper-case hex, ".cer", as in "Test CA-01A2.cer". Of the common name at most 64 characters
    /// are taken, and '_' stands for each character that a file name cannot hold (path separators, control
    /// characters, those that Windows forbids); a certificate without a common name gives "-01A2.cer".
    /// \param out  198 bytes.
    /// \return FieldTooLong for a serial number of more than 64 bytes.
    virtual StatusCode ZARN_CALL GetFileName(char* out) = 0;

protected:
    ~ICPCertificate() = default;
};
