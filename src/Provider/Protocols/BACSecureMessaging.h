#pragma once

#include "Provider/Protocols/SecureMessagingEntity.h"

#include <ZARN/SecureMessaging.h>

#include <array>

/// Secure messaging after BAC: two-key TDEA, the retail MAC, and an 8-byte counter that wraps.
class BACSecureMessaging final : public SecureMessagingEntity<IBACSecureMessaging> {
public:
    StatusCode ZARN_CALL SetKeys(const HostBlob* ksEnc, const HostBlob* ksMac) override;
    StatusCode ZARN_CALL GetSendSequenceCounter(uint8_t* out) override;
    StatusCode ZARN_CALL SetSendSequenceCounter(const uint8_t* in) override;

private:
    StatusCode Advance() override;
    const SMSuite& Suite() const override;
    ZARNBase::ByteSpan Counter() const override { return m_counter; }

    std::array<uint8_t, 8> m_counter{};
    bool m_counterSet = false;
};
