#pragma once

#include <ZARN/ICPCertificateNames.h>

/// What a certificate authority needs, besides keys, to issue a certificate or a request: the subject's names, the
/// serial number, the validity, the certificate type, key usage, extended key usage and the private key usage period.
/// Made by IZARN::CreateEntity with EntityType::CPCertificateProperties, with empty names, serial number 0, validity
/// from now for 365 days, type CertificateTypeId::EndOwner, no key usage and no private key usage period.
///
/// Texts are zero-terminated, in 8 bits; their limits count characters. A setter that refuses its arguments with
/// WrongParameter stores nothing; TransformationFailed means that no memory could be had. WrongState answers an
/// entity that has lost its properties to a failed Clear. Times are in UTC.
///
/// The encoding, DER, which a host may keep in a file:
///
///     SEQUENCE { INTEGER version 2, INTEGER serialNumber,
///                common name, country, organization, unit, locality, state, the name's serialNumber, e-mail, URI,
///                    IP address, DNS name, challenge password: a PrintableString each, or a T61String for a text
///                    with other characters; the empty text as an empty string,
///                Time notBefore, Time notAfter (UTCTime before 2050, else GeneralizedTime),
///                BOOLEAN CA, INTEGER pathLength, INTEGER keyUsage, SEQUENCE OF OBJECT IDENTIFIER extendedKeyUsage,
///                SEQUENCE { Time } privateKeyNotBefore, SEQUENCE { Time } privateKeyNotAfter }
///
/// where an absent end of the private key usage period is an empty SEQUENCE. Decoding also takes versions 0 and 1,
/// which end after extendedKeyUsage, any string type and either time type.
class ICPCertificateProperties : public IZARNSerializableEntity {
public:
    // Slot 3, Encode: writes what the entity holds, complete or not. An unset validity becomes now to now, in the
    //     entity too.
    // Slot 4, Decode: replaces everything. WrongParameter for an empty blob; WrongFormat for a version above 2 or a
    //     malformed encoding (bytes after it, a negative or empty INTEGER, a time with other characters than
    //     digits), which leaves the entity as Clear does.

    /// Slot 6. Back to what IZARN::CreateEntity makes.
    /// \return CreationFailed when no memory could be had; the entity then answers WrongState.
    virtual StatusCode ZARN_CALL Clear() = 0;

    /// Slot 7. 1 to 64 characters.
    virtual StatusCode ZARN_CALL SetCommonName(const char* name) = 0;

    /// Slot 8. All three: a country of 1 or 2 characters, a state or province and a locality of 1 to 128 each.
    virtual StatusCode ZARN_CALL SetLocation(const char* country, const char* state, const char* locality) = 0;

    /// Slot 9. The serialNumber attribute of the name: 1 to 64 characters.
    virtual StatusCode ZARN_CALL SetDNSerialNumber(const char* serialNumber) = 0;

    /// Slot 10. Both, of 1 to 64 characters each.
    virtual StatusCode ZARN_CALL SetOrganization(const char* organization, const char* unit) = 0;

    /// Slot 11. The DNS alternative name: up to 256 characters; the empty text removes it.
    virtual StatusCode ZARN_CALL SetDNSName(const char* name) = 0;

    /// Slot 12. The e-mail alternative name: up to 128 characters; the empty text removes it.
    virtual StatusCode ZARN_CALL SetEMail(const char* address) = 0;

    /// Slot 13. The serial number of the certificate to issue; not 0. A negative one is taken as its unsigned 32-bit
    /// pattern, in the encoding and in the certificate (so -1 as 4294967295).
    virtual StatusCode ZARN_CALL SetSerialNumber(int32_t serialNumber) = 0;

    /// Slot 14. The period of validity. Its order is not checked here.
    /// \return WrongParameter also for a time that is not valid or that an X.509 time cannot hold.
    virtual StatusCode ZARN_CALL SetValidity(const HostTime* notBefore, const HostTime* notAfter) = 0;

    /// Slot 15. KeyUsageBit values; 0 for no constraint.
    /// \return WrongParameter for bits that include none of KeyUsageBit.
    virtual StatusCode ZARN_CALL SetKeyUsage(uint32_t bits) = 0;

    /// Slot 16. Appends a purpose: a registered name such as "PKIX.ServerAuth", or a dotted OID; 1 to 256 characters.
    /// \return TransformationFailed for a text that names no OID.
    virtual StatusCode ZARN_CALL AddExtendedKeyUsage(const char* purpose) = 0;

    /// Slot 17. CertificateTypeId::Issuer for a CA's certificate, CertificateTypeId::EndOwner for any other.
    virtual StatusCode ZARN_CALL SetCertificateType(uint32_t type) = 0;

    /// Slot 18. The private key usage period; a null end is not given.
    /// \return WrongParameter for a time that is not valid or that an X.509 time cannot hold.
    virtual StatusCode ZARN_CALL SetPrivateKeyUsagePeriod(const HostTime* notBefore, const HostTime* notAfter) = 0;

    /// Slot 19. Removes every purpose of the extended key usage.
    virtual StatusCode ZARN_CALL ClearExtendedKeyUsage() = 0;

    /// Slot 20. Copies the common name, country, organization, unit, locality, state, serial number, e-mail and DNS
    /// name, without the checks of the setters.
    /// \return WrongParameter for a null entity or one without names.
    virtual StatusCode ZARN_CALL SetNames(ICPCertificateNames* names) = 0;

protected:
    ~ICPCertificateProperties() = default;
};
