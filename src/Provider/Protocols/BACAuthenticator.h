#pragma once

#include "Provider/Entity.h"

#include <ZARN/BAC.h>

#include <array>

/// The terminal's side of the BAC mutual authentication (ICAO Doc 9303-11, section 4.3.3). Part of its BAC.
class BACAuthenticator final : public OwnedEntity<IBACAuthenticator> {
public:
    StatusCode ZARN_CALL BuildAuthentication(const uint8_t* rndIcc, const uint8_t* rndIfd, const uint8_t* kIfd,
                                             uint8_t* out) override;
    StatusCode ZARN_CALL CheckResponse(const uint8_t* response, uint8_t* keySeed) override;

    /// The keys of the document; the last two of their derivation.
    void SetKeys(ZARNBase::SecureBuffer kEnc, ZARNBase::SecureBuffer kMac);

    /// Empty until CheckResponse accepts the answer to the last BuildAuthentication.
    ZARNBase::SecureBuffer SessionKeySeed() const;
    /// Whether BuildAuthentication has given the counter's inputs.
    bool HasChallenges() const { return m_built; }
    /// The last 4 bytes of RND.ICC, then the last 4 of RND.IFD.
    std::array<uint8_t, 8> SendSequenceCounter() const;

private:
    ZARNBase::SecureBuffer m_kEnc;
    ZARNBase::SecureBuffer m_kMac;
    ZARNBase::SecureArray<uint8_t, 8> m_rndIfd;
    ZARNBase::SecureArray<uint8_t, 8> m_rndIcc;
    ZARNBase::SecureArray<uint8_t, 16> m_kIfd;
    ZARNBase::SecureArray<uint8_t, 16> m_kIcc;
    bool m_built = false;
    bool m_checked = false;
};
