/*
 * Describes a certificate still to be made: a plain record with its defaults and tests, and the
 * entity through which the host fills it and the authority reads it.
 */
#pragma once

#include "Provider/Entity.h"

#include <ZARN/ICVCertificateProperties.h>

#include <string>

/// The record that the CV authority reads.
struct CVCPropertiesRecord {
    std::string holderReference;
    int64_t effective = 0; // Seconds; 0 is unset.
    int64_t expiration = 0;
    uint32_t role = 0;
    uint32_t accessRights = 1;

    bool HasHolderReference() const { return !holderReference.empty(); }
    bool HasDates() const { return effective != 0 && expiration != 0; }
    // Says nothing of the role or the access rights, which the authority looks at separately.
    bool IsComplete() const { return HasHolderReference() && HasDates(); }
};

class CVCertificateProperties final
    : public SerializableEntity<ICVCertificateProperties, EntityType::CVCertificateProperties>,
      public Holder<CVCPropertiesRecord> {
public:
    // Also changes the record when a date is unset.
    StatusCode ZARN_CALL Encode(HostBlob* out) override;
    // A failure does not bring the old record back.
    StatusCode ZARN_CALL Decode(const HostBlob* in) override;
    StatusCode ZARN_CALL Clear() override;
    StatusCode ZARN_CALL SetHolderReference(const char* country, const char* mnemonic,
                                            const char* sequenceNumber) override;
    StatusCode ZARN_CALL SetDates(const HostTime* effective, const HostTime* expiration) override;
    StatusCode ZARN_CALL SetRole(uint32_t role) override;
    StatusCode ZARN_CALL SetAccessRights(uint32_t rights) override;

    // Never null, even when nothing has been set, so a reader must test the record's contents.
    const CVCPropertiesRecord* HeldObject() const override { return &m_record; }

private:
    CVCPropertiesRecord m_record;
};
