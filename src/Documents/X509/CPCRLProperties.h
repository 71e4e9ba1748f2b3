#pragma once

#include "Certificates/X509/X509CRLEntry.h"
#include "Provider/Entity.h"

#include <ZARN/ICPCRLProperties.h>

#include <vector>

/// The CRL properties entity; a certificate authority reads its fields here.
class CPCRLProperties final : public SerializableEntity<ICPCRLProperties, EntityType::CPCRLProperties> {
public:
    StatusCode ZARN_CALL Encode(HostBlob* out) override;
    StatusCode ZARN_CALL Decode(const HostBlob* in) override;
    StatusCode ZARN_CALL Clear() override;
    StatusCode ZARN_CALL SetCRLNumber(int32_t number) override;
    StatusCode ZARN_CALL SetUpdateTimes(const HostTime* thisUpdate, const HostTime* nextUpdate) override;
    StatusCode ZARN_CALL AddRevokedCertificate(ICPCertificate* certificate, const HostTime* date,
                                               uint32_t reason) override;

    // 0 while not set. Times are seconds since 1970.

    int32_t Number() const { return m_number; }
    int64_t ThisUpdate() const { return m_thisUpdate; }
    int64_t NextUpdate() const { return m_nextUpdate; }
    /// In the order of adding.
    const std::vector<ZARNBase::X509CRLEntry>& Entries() const { return m_entries; }

    /// Whether the number and both times are set.
    bool IsComplete() const { return m_number != 0 && m_thisUpdate != 0 && m_nextUpdate != 0; }

private:
    /// \throws what the encoder throws, as for a time that an X.509 time cannot hold.
    ZARNBase::SecureBuffer Encoding() const;

    int32_t m_number = 0;
    int64_t m_thisUpdate = 0;
    int64_t m_nextUpdate = 0;
    std::vector<ZARNBase::X509CRLEntry> m_entries;
};
