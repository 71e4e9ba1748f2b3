#pragma once

#include <ZARN/ICPCertificate.h>

/// What a certificate authority needs to issue a CRL: its number, thisUpdate, nextUpdate and the revoked certificates
/// with their dates and reasons. Made by IZARN::CreateEntity with EntityType::CPCRLProperties, with number 0, neither
/// time and no certificates. Times are in UTC, whole seconds.
///
/// The encoding, DER, which a host may keep between issues:
///
///     SEQUENCE { INTEGER version 1, INTEGER crlNumber, Time thisUpdate, Time nextUpdate,
///                SEQUENCE { the revoked certificates as a CRL lists them (RFC 5280, 5.1), in the order of adding } }
///
/// with each Time a UTCTime before 2050, else a GeneralizedTime, and the reason code extension left out for reason 0.
class ICPCRLProperties : public IZARNSerializableEntity {
public:
    // Slot 3, Encode: WrongState until the number and both times are set (and so Clone too).
    // Slot 4, Decode: replaces everything. WrongParameter for an empty blob; WrongFormat for a version other than 1,
    //     a malformed encoding (bytes after it, a negative or empty INTEGER, a time with other characters than
    //     digits) or one that Encode could not write back (number 0, a time at 1970-01-01 00:00:00 or one too early
    //     for SetUpdateTimes), which leaves the entity as Clear does.

    /// Slot 6. Back to what IZARN::CreateEntity makes. \return CreationFailed.
    virtual StatusCode ZARN_CALL Clear() = 0;

    /// Slot 7. The number of the CRL to issue; 0 unsets it. Always Ok.
    virtual StatusCode ZARN_CALL SetCRLNumber(int32_t number) = 0;

    /// Slot 8. Both times; their order is not checked.
    /// \return WrongParameter, storing nothing, for a null time, one that is not valid or one that an X.509
    ///         time cannot hold.
    virtual StatusCode ZARN_CALL SetUpdateTimes(const HostTime* thisUpdate, const HostTime* nextUpdate) = 0;

    /// Slot 9. Appends a revoked certificate by its serial number; the same may be added more than once.
    /// \param reason  A RevocationReasonId.
    /// \return WrongParameter for a null or empty certificate entity, a null or unusable date, or a reason that RFC
    ///         5280 does not define (7, or above 8); CreationFailed when no memory could be had.
    virtual StatusCode ZARN_CALL AddRevokedCertificate(ICPCertificate* certificate, const HostTime* date,
                                                       uint32_t reason) = 0;

protected:
    ~ICPCRLProperties() = default;
};
