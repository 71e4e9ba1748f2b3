#pragma once

#include "Common/Algorithms/PublicKeyOperations.h"
#include "Cryptography/PublicKey/DSAKey.h"
#include "Cryptography/PublicKey/ModularPowering.h"
#include "Cryptography/PublicKey/ModularReducer.h"

// FIPS 186-4, section 4. A signature is r and s, each in as many bytes as q has.
// The constructors throw InvalidState for a group without q.

namespace ZARNBase {

class DSASignatureOperation final : public PublicKeyOperations::Signature {
public:
    explicit DSASignatureOperation(const DSAPrivateKey& key);

    size_t MessageParts() const override { return m_key.MessageParts(); }
    size_t MessagePartSize() const override { return m_key.MessagePartSize(); }
    size_t MaxInputBits() const override { return m_key.MaxInputBits(); }
    /// \throws std::invalid_argument for a message whose value is zero
    SecureBuffer Sign(ByteSpan message, RandomNumberGenerator& rng) override;

private:
    const DSAPrivateKey& m_key;
    ModularReducer m_reducerQ;
    ModularPowering m_powerG;
};

class DSAVerificationOperation final : public PublicKeyOperations::Verification {
public:
    explicit DSAVerificationOperation(const DSAPublicKey& key);

    size_t MaxInputBits() const override { return m_key.MaxInputBits(); }
    size_t MessageParts() const override { return m_key.MessageParts(); }
    size_t MessagePartSize() const override { return m_key.MessagePartSize(); }
    bool WithRecovery() const override { return false; }
    bool Verify(ByteSpan message, ByteSpan signature) override;

private:
    const DSAPublicKey& m_key;
    ModularReducer m_reducerQ;
    ModularReducer m_reducerP;
    ModularPowering m_powerG;
    ModularPowering m_powerY;
};

} // namespace ZARNBase
