#pragma once

#include "Common/Algorithms/PublicKeyOperations.h"
#include "Cryptography/PublicKey/Blinder.h"
#include "Cryptography/PublicKey/ModularPowering.h"
#include "Cryptography/PublicKey/RSAKey.h"
#include "Cryptography/Signature/RSAArithmetic.h"

// Every input is an unsigned big-endian number below the modulus; any other is an std::invalid_argument.

namespace ZARNBase {

class RSAPublicOperation final : public PublicKeyOperations::Verification, public PublicKeyOperations::Encryption {
public:
    /// A longer modulus or exponent is refused like a bad input: one from a certificate could cost hours.
    static constexpr size_t MaxKeyBits = 16384;

    explicit RSAPublicOperation(const RSAPublicKey& key) : m_key(key), m_function(key.N(), key.E()) {}

    size_t MaxInputBits() const override { return m_key.MaxInputBits(); }
    bool WithRecovery() const override { return true; }
    /// Without leading zero bytes.
    SecureBuffer VerifyMessageRecovery(ByteSpan signature) override;
    /// As long as the modulus.
    SecureBuffer Encrypt(ByteSpan message, RandomNumberGenerator& rng) override;

private:
    BigInteger PublicOperation(const BigInteger& x);

    const RSAPublicKey& m_key;
    RSAPublicFunction m_function;
};

class RSAPrivateOperation final : public PublicKeyOperations::Signature, public PublicKeyOperations::Decryption {
public:
    /// Draws its blinding factor from the global generator.
    explicit RSAPrivateOperation(const RSAPrivateKey& key);

    size_t MaxInputBits() const override { return m_key.MaxInputBits(); }
    /// As long as the modulus.
    SecureBuffer Sign(ByteSpan message, RandomNumberGenerator& rng) override;
    /// Without leading zero bytes. A zero ciphertext fails the check of the result, whose base must be positive.
    SecureBuffer Decrypt(ByteSpan message) override;

private:
    BigInteger PrivateOperation(const BigInteger& x);

    const RSAPrivateKey& m_key;
    RSAPrivateFunction m_function;
    ModularPowering m_powerE; // Checks a decryption.
    Blinder m_blinder;
};

} // namespace ZARNBase
