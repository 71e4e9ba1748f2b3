#pragma once

#include "Common/Algorithms/PublicKeyOperations.h"
#include "Cryptography/PublicKey/Blinder.h"
#include "Cryptography/PublicKey/DHKey.h"
#include "Cryptography/PublicKey/ModularPowering.h"

namespace ZARNBase {

class DHKeyAgreeOperation final : public PublicKeyOperations::KeyAgreement {
public:
    explicit DHKeyAgreeOperation(const DHPrivateKey& key);

    /// The secret has as many bytes as p. \throws std::invalid_argument unless FFGroup::IsValidPublicValue
    SecureBuffer Agree(ByteSpan peerValue) override;

private:
    const FFGroup& m_group;
    ModularPowering m_power; // To the private exponent.
    Blinder m_blinder;
};

} // namespace ZARNBase
