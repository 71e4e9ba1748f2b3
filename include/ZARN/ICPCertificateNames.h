#pragma once

#include <ZARN/Entity.h>

/// The names of a certificate's subject or issuer: the attributes of its distinguished name that a host shows, and
/// its DNS and e-mail alternative names. Certificates, CRLs and requests hand one out, filled; one made by
/// IZARN::CreateEntity with EntityType::CPCertificateNames is empty and answers WrongState until Clear gives it names,
/// all of them empty texts. Another entity's names are a copy, for the host to release.
///
/// To a store's finds, names that another entity handed out stand for the whole name that they were read from, with
/// attributes that they do not show, such as a second unit, for as long as their texts are those that were read;
/// otherwise they stand for the name that their texts make. Names compare by their characters, whatever string types
/// they are written in, ignoring the case of ASCII letters and the length of runs of white space.
///
/// Texts are zero-terminated, in 8 bits, and each has a limit in characters: its buffer needs one byte more. A getter
/// writes the empty text into each buffer that it is given before anything else, so that a buffer holds the empty text
/// whenever the call fails. A setter takes null as the empty text, and refuses a text above its limit with
/// FieldTooLong, storing nothing; WrongParameter then means that no memory could be had. A name read from a
/// certificate may be longer than the limit, and its getter then answers FieldTooLong.
class ICPCertificateNames : public IZARNEntity {
public:
    /// Slot 2. \param out  65 bytes.
    virtual StatusCode ZARN_CALL GetCommonName(char* out) = 0;
    /// Slot 3. Up to 64 characters.
    virtual StatusCode ZARN_CALL SetCommonName(const char* name) = 0;

    /// Slot 4. Each output may be null, but not all three; all three stored texts are checked before one is copied.
    /// \param country   3 bytes.
    /// \param state     129 bytes: the state or province.
    /// \param locality  129 bytes.
    virtual StatusCode ZARN_CALL GetLocation(char* country, char* state, char* locality) = 0;
    /// Slot 5. A country of up to 2 characters, a state or province and a locality of up to 128.
    virtual StatusCode ZARN_CALL SetLocation(const char* country, const char* state, const char* locality) = 0;

    /// Slot 6. The serialNumber attribute of the name, which is not a certificate's serial number.
    /// \param out  65 bytes.
    virtual StatusCode ZARN_CALL GetSerialNumber(char* out) = 0;
    /// Slot 7. Up to 64 characters.
    virtual StatusCode ZARN_CALL SetSerialNumber(const char* serialNumber) = 0;

    /// Slot 8. Either output may be null, but not both.
    /// \param organization, unit  65 bytes each.
    virtual StatusCode ZARN_CALL GetOrganization(char* organization, char* unit) = 0;
    /// Slot 9. Up to 64 characters each.
    virtual StatusCode ZARN_CALL SetOrganization(const char* organization, const char* unit) = 0;

    /// Slot 10. \param out  257 bytes.
    virtual StatusCode ZARN_CALL GetDNSName(char* out) = 0;
    /// Slot 11. Up to 256 characters.
    virtual StatusCode ZARN_CALL SetDNSName(const char* name) = 0;

    /// Slot 12. The RFC 822 alternative name. \param out  129 bytes.
    virtual StatusCode ZARN_CALL GetEMail(char* out) = 0;
    /// Slot 13. Up to 128 characters.
    virtual StatusCode ZARN_CALL SetEMail(const char* address) = 0;

    /// Slot 14. The names to show, as in "CN=Test CA, Serial=7, C=UA, S=Kyiv, L=Kyiv, O=Org, OU=Unit": the common
    /// name, serial number, country, state, locality, organization and unit, in this order, each only if it is not
    /// empty. No names give the empty text.
    /// \param out  1025 bytes; FieldTooLong for a text of more than 1024 characters.
    /// \return TransformationFailed when no memory could be had.
    virtual StatusCode ZARN_CALL GetText(char* out) = 0;

    /// Slot 15. The CRC-32 (as IZARN::CRC32 gives it) of the common name, country, state, locality, organization and
    /// unit, one after the other without separators; names equal in those six have equal hashes.
    /// \return 1 on success (not Ok); 0 when no memory could be had; WrongState; WrongParameter.
    virtual StatusCode ZARN_CALL GetHash(uint32_t* hash) = 0;

    /// Slot 16. Replaces the names by empty texts; also gives names to an empty entity.
    /// \return CreationFailed when no memory could be had, which leaves the entity empty.
    virtual StatusCode ZARN_CALL Clear() = 0;

protected:
    ~ICPCertificateNames() = default;
};
