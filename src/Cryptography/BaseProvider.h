/*
 * Offers the built-in algorithms through the general provider interface. Ciphers, hashes, MACs and
 * key derivations are requested by name, public-key operations by a key object, and exponentiation
 * engines by modulus. What is found comes back as a new object that the caller owns.
 */
#pragma once

#include "Common/Algorithms/Provider.h"

namespace ZARNBase {

/// The library's own algorithms. It keeps nothing between calls, so any thread may ask it.
class BaseProvider final : public Provider {
public:
    std::string Name() const override { return "Base"; }

    // This lookup and the one for hashes leave the factory unused; those for MACs, PBKDFs and
    // cipher modes pass it on.
    std::unique_ptr<BlockCipher> FindBlockCipher(const SCANName& request, AlgorithmFactory& factory) const override;
    std::unique_ptr<HashFunction> FindHashFunction(const SCANName& request, AlgorithmFactory& factory) const override;
    std::unique_ptr<MessageAuthenticationCode> FindMAC(const SCANName& request,
                                                       AlgorithmFactory& factory) const override;
    std::unique_ptr<PBKDF> FindPBKDF(const SCANName& request, AlgorithmFactory& factory) const override;

    /// Montgomery's engine for an odd modulus, the fixed-window one otherwise; never null.
    std::unique_ptr<ZARNBase::ModularExponentiator> ModularExponentiator(const BigInteger& modulus,
                                                                         uint32_t hints) const override;
    std::unique_ptr<KeyedProcessor> CipherModeProcessor(std::string_view name, CipherDirection direction,
                                                        AlgorithmFactory& factory) const override;

    // Null unless the key is a DH or ECDH private key.
    std::unique_ptr<PublicKeyOperations::KeyAgreement> KeyAgreementOperation(const PrivateKey& key) const override;
    // Accepts RSA, DSA and ECDSA keys, as does VerificationOperation for the public halves; null
    // for others.
    std::unique_ptr<PublicKeyOperations::Signature> SignatureOperation(const PrivateKey& key) const override;
    std::unique_ptr<PublicKeyOperations::Verification> VerificationOperation(const PublicKey& key) const override;
    // RSA keys only, as for DecryptionOperation; null for others.
    std::unique_ptr<PublicKeyOperations::Encryption> EncryptionOperation(const PublicKey& key) const override;
    std::unique_ptr<PublicKeyOperations::Decryption> DecryptionOperation(const PrivateKey& key) const override;
};

} // namespace ZARNBase
