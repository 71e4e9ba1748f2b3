#pragma once

#include "Provider/Protocols/BACAuthenticator.h"

/// Basic access control (ICAO Doc 9303-11, section 4.3): the document basic access keys, the authenticator, and the
/// session keys and counter that follow from it.
class BAC final : public Entity<IBAC> {
public:
    StatusCode ZARN_CALL SetKeySeed(const uint8_t* seed) override;
    StatusCode ZARN_CALL SetMRZInformation(const uint8_t* mrzInformation, uint32_t length) override;
    StatusCode ZARN_CALL DeriveKeys(const uint8_t* seed, HostBlob* kEnc, HostBlob* kMac) override;
    StatusCode ZARN_CALL GetSessionKeys(HostBlob* ksEnc, HostBlob* ksMac) override;
    StatusCode ZARN_CALL GetSendSequenceCounter(uint8_t* out) override;
    StatusCode ZARN_CALL GetAuthenticator(IBACAuthenticator** out) override;

private:
    BACAuthenticator m_authenticator;
    ZARNBase::SecureBuffer m_keySeed;
};
