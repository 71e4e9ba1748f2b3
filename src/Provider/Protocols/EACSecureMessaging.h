#pragma once

#include "Provider/Protocols/SecureMessagingEntity.h"

#include <ZARN/SecureMessaging.h>

/// Secure messaging after PACE or chip authentication, in one of four suites, with a counter of one cipher block.
class EACSecureMessaging final : public SecureMessagingEntity<IEACSecureMessaging> {
public:
    StatusCode ZARN_CALL Init(uint32_t suite, const HostBlob* kEnc, const HostBlob* kMac) override;
    StatusCode ZARN_CALL SetSendSequenceCounter(const HostBlob* ssc) override;
    StatusCode ZARN_CALL ResetSendSequenceCounter() override;
    void ZARN_CALL IncrementSendSequenceCounter() override;

private:
    StatusCode Advance() override;
    const SMSuite& Suite() const override;
    ZARNBase::ByteSpan Counter() const override { return m_counter; }

    uint32_t m_suite = 0; // 0 until Init.
    ZARNBase::SecureBuffer m_counter;
};
