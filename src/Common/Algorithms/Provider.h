#pragma once

#include "Common/Algorithms/CipherDirection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ZARNBase {

class AlgorithmFactory;
class BigInteger;
class BlockCipher;
class HashFunction;
class KeyedProcessor;
class MessageAuthenticationCode;
class ModularExponentiator;
class PBKDF;
class PrivateKey;
class PublicKey;
class SCANName;
class StreamCipher;

namespace PublicKeyOperations {
class Decryption;
class Encryption;
class KeyAgreement;
class Signature;
class Verification;
} // namespace PublicKeyOperations

/// A source of algorithm objects. Each operation answers null for what the provider does not offer, which is the
/// default, and may be called by several threads at once.
class Provider {
public:
    virtual ~Provider() = default;

    virtual std::string Name() const = 0;

    virtual std::unique_ptr<BlockCipher> FindBlockCipher(const SCANName& request, AlgorithmFactory& factory) const;
    virtual std::unique_ptr<StreamCipher> FindStreamCipher(const SCANName& request, AlgorithmFactory& factory) const;
    virtual std::unique_ptr<HashFunction> FindHashFunction(const SCANName& request, AlgorithmFactory& factory) const;
    virtual std::unique_ptr<MessageAuthenticationCode> FindMAC(const SCANName& request,
                                                               AlgorithmFactory& factory) const;
    virtual std::unique_ptr<PBKDF> FindPBKDF(const SCANName& request, AlgorithmFactory& factory) const;

    virtual std::unique_ptr<ZARNBase::ModularExponentiator> ModularExponentiator(const BigInteger& modulus,
                                                                                 uint32_t hints) const;
    virtual std::unique_ptr<KeyedProcessor> CipherModeProcessor(std::string_view name, CipherDirection direction,
                                                                AlgorithmFactory& factory) const;

    // An operation refers to its key, which must outlive it.
    virtual std::unique_ptr<PublicKeyOperations::KeyAgreement> KeyAgreementOperation(const PrivateKey& key) const;
    virtual std::unique_ptr<PublicKeyOperations::Signature> SignatureOperation(const PrivateKey& key) const;
    virtual std::unique_ptr<PublicKeyOperations::Verification> VerificationOperation(const PublicKey& key) const;
    virtual std::unique_ptr<PublicKeyOperations::Encryption> EncryptionOperation(const PublicKey& key) const;
    virtual std::unique_ptr<PublicKeyOperations::Decryption> DecryptionOperation(const PrivateKey& key) const;
};

} // namespace ZARNBase
