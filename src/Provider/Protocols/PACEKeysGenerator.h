/*
 * Holds one PACE run as a set of finished steps and the data each has produced. Done and Undo
 * guard every step after SetPassword, so a value counts only while its bit is set.
 */
#pragma once

#include "Provider/Entity.h"
#include "Provider/Protocols/EphemeralKeys.h"
#include "Provider/Protocols/EphemeralParameters.h"

#include <ZARN/IPACEKeysGenerator.h>

class PACEKeysGenerator final : public Entity<IPACEKeysGenerator> {
public:
    void ZARN_CALL Reset() override;
    StatusCode ZARN_CALL SetPassword(const char* oid, const char* domain, const char* password, uint32_t type) override;
    StatusCode ZARN_CALL DecryptNonce(const HostBlob* encryptedNonce) override;
    StatusCode ZARN_CALL SetNonce(const HostBlob* nonce) override;
    StatusCode ZARN_CALL GenerateMappingKeys(HostBlob* out) override;
    StatusCode ZARN_CALL SetMappingKey(const HostBlob* value) override;
    StatusCode ZARN_CALL MapNonce(const HostBlob* chipMappingData) override;
    StatusCode ZARN_CALL SetMappedDomain(const HostBlob* domain) override;
    StatusCode ZARN_CALL GetMappedDomain(HostBlob* out) override;
    StatusCode ZARN_CALL GenerateEphemeralKeys() override;
    StatusCode ZARN_CALL GetEphemeralKeys(HostBlob* privateValue, HostBlob* publicKey) override;

    /// The PACE key of the run's suite for a counter of EACKeyDerivation.h; empty before SetPassword or on failure.
    ZARNBase::SecureBuffer DeriveKey(ZARNBase::ByteSpan secret, uint32_t counter) noexcept;

private:
    // The steps done, each a bit.
    enum Step : uint32_t { Password = 0x01, Nonce = 0x02, MappingData = 0x04, MappedDomain = 0x08, Ephemeral = 0x10 };

    // True only if all the given steps are done: with 0x03 reached, asking for 0x07 fails.
    bool Done(uint32_t steps) const { return (m_state & steps) == steps; }
    // Clears just the bits named. Nothing cascades, so a caller must list the dependent steps too.
    void Undo(uint32_t steps) { m_state &= ~steps; }

    uint32_t m_state = 0;
    PACEParameters m_parameters;
    // Not null whenever Password is done.
    std::unique_ptr<CPEphemeralParameters> m_implementation;
    std::unique_ptr<CPEphemeralKeys> m_ephemeralKeys;
    // The SHA-1 hash of an MRZ, or the bytes of another password.
    ZARNBase::SecureBuffer m_password;
    ZARNBase::SecureBuffer m_nonce;
    ZARNBase::SecureBuffer m_terminalNonce; ///< t of the integrated mapping.
    // From MapNonce or from the host; GenerateEphemeralKeys does not distinguish them.
    ZARNBase::SecureBuffer m_mappedDomain;
};
