#pragma once

#include <ZARN/ICPCertificate.h>

/// One X.509 certificate revocation list (RFC 5280, 5), made by IZARN::CreateEntity with EntityType::CPCRL and
/// filled by Decode. It reads a CRL; a certificate store decides what the CRL revokes.
///
/// An entity that holds no CRL answers WrongState from every slot that reads it. A reader answers WrongFormat for a
/// field that the CRL holds but that cannot be read. Blobs go back through IZARN::FreeBlob. Times are in UTC.
class ICPCRL : public IZARNSerializableEntity {
public:
    // Slot 3, Encode: the DER of the whole CRL.
    // Slot 4, Decode: DER, or PEM labelled "X509 CRL" or "CRL"; a critical extension that the library does not know
    //     is accepted. WrongParameter for an empty blob, which keeps what the entity held; WrongFormat for anything
    //     that is not a well-formed CRL with a nextUpdate, which leaves the entity empty.

    /// Slot 6. Whether the CRL's signature verifies under the public key of the issuer's certificate. A DSA or ECDSA
    /// signature value counts only in DER, and an RSA one only as long as the modulus, as for ICPCertificate::Verify.
    /// \return WrongSignature, also for a signature algorithm that the library lacks; WrongParameter for a null
    ///         issuer; WrongState also for an issuer that holds no certificate; TransformationFailed for an issuer's
    ///         key that the library cannot decode.
    virtual StatusCode ZARN_CALL Verify(ICPCertificate* issuer) = 0;

    /// Slot 7. The issuer's names; their DNS name and e-mail are empty.
    /// \return WrongFormat if they cannot be read; CreationFailed.
    virtual StatusCode ZARN_CALL GetIssuerNames(ICPCertificateNames** out) = 0;

    /// Slot 8. The CRL number extension; 0 without one.
    /// \return FieldTooLong for a number of more than 32 bits, which RFC 5280 allows; the CRL is read all the same.
    virtual StatusCode ZARN_CALL GetCRLNumber(uint32_t* number) = 0;

    /// Slot 9. The key identifier of the authority key identifier extension.
    /// \return FieldMissing without one; FieldTooLong for more than 64 bytes; OutOfMemory.
    virtual StatusCode ZARN_CALL GetAuthorityKeyIdentifier(HostBlob* out) = 0;

    /// Slot 10. thisUpdate is written before nextUpdate is read.
    /// \return WrongParameter for a null output; WrongFormat for a time that the host's record cannot hold.
    virtual StatusCode ZARN_CALL GetUpdateTimes(HostTime* thisUpdate, HostTime* nextUpdate) = 0;

    /// Slot 11. The number of revoked certificates.
    virtual StatusCode ZARN_CALL GetRevokedCount(uint32_t* count) = 0;

    /// Slot 12. A revoked certificate, counting from 0 in the order of the CRL. Each output may be null, but not all
    /// three; they are written in their order, and those before a failure stay written: free the serial number also
    /// when the call fails.
    /// \param serial  The serial number, as ICPCertificate::GetSerialNumber gives it; FieldMissing for none,
    ///                FieldTooLong for more than 64 bytes.
    /// \param reason  A RevocationReasonId; WrongFormat, with the value written, for one that RFC 5280 does not
    ///                define (7, or above 8).
    /// \return EndOfList past the last; WrongFormat for a date that the host's record cannot hold; OutOfMemory.
    virtual StatusCode ZARN_CALL GetRevokedEntry(uint32_t index, HostBlob* serial, HostTime* date,
                                                 uint32_t* reason) = 0;

    /// Slot 13. The name under which a certificate store keeps the CRL: the issuer's common name, "-", the authority
    /// key identifier in upper-case hex (nothing without one), ".crl". The common name is made fit for a file name as
    /// in ICPCertificate::GetFileName.
    /// \param out  198 bytes.
    /// \return FieldTooLong for a key identifier of more than 64 bytes.
    virtual StatusCode ZARN_CALL GetFileName(char* out) = 0;

protected:
    ~ICPCRL() = default;
};
