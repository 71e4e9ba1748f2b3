#pragma once

#include <ZARN/Entity.h>

/// What an ICVCertificateAuthority makes a card-verifiable certificate or request of: holder reference, dates, role
/// and access rights. Made by IZARN::CreateEntity with EntityType::CVCertificateProperties, it starts empty: no
/// holder reference, both dates unset, role 0 and access rights AccessRightBit::Fingerprints.
/// Its encoding is SEQUENCE { INTEGER 1, holder reference as a PrintableString (or T61String), effective and
/// expiration time as UTCTime before 2050 and GeneralizedTime after, INTEGER role, INTEGER access rights }.
/// Encode first sets both dates to the current time if either is unset, and keeps them.
/// Decode reads any version but 1 as WrongFormat, leaving the holder reference, with the dates unset, role 0 and
/// rights 1; any other failure leaves the record as Clear does.
class ICVCertificateProperties : public IZARNSerializableEntity {
public:
    /// Slot 6. Empties the record as it is when made.
    virtual StatusCode ZARN_CALL Clear() = 0;

    /// Slot 7. The holder reference: the country code (2 characters), the holder mnemonic (1 to 9) and the sequence
    /// number (1 to 5), joined.
    /// \return WrongParameter for a null or a part of another length; TransformationFailed, with the reference
    ///         emptied, for characters that a reference cannot hold.
    virtual StatusCode ZARN_CALL SetHolderReference(const char* country, const char* mnemonic,
                                                    const char* sequenceNumber) = 0;

    /// Slot 8. Both times in UTC; their order is not tested. \return WrongParameter, storing nothing, for a null or
    ///         a time that is not valid.
    virtual StatusCode ZARN_CALL SetDates(const HostTime* effective, const HostTime* expiration) = 0;

    /// Slot 9. One of CVCRoleId; any other is WrongParameter.
    virtual StatusCode ZARN_CALL SetRole(uint32_t role) = 0;

    /// Slot 10. AccessRightBit values; at least one of the two must be set, else WrongParameter. Other bits are kept.
    virtual StatusCode ZARN_CALL SetAccessRights(uint32_t rights) = 0;

protected:
    ~ICVCertificateProperties() = default;
};
