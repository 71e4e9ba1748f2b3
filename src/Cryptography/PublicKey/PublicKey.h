#pragma once

#include "Common/ASN1/AlgorithmIdentifier.h"
#include "Common/Runtime/RandomNumberGenerator.h"

#include <string>

namespace ZARNBase {

/// A virtual base of every key class, so that a private key serves as its own public key.
class PublicKey {
public:
    virtual ~PublicKey() = default;

    /// "RSA", "DSA", "DH", "ECDSA" or "ECDH".
    virtual std::string AlgorithmName() const = 0;
    /// \throws SearchError if the algorithm's name has no OID.
    virtual OID AlgorithmOID() const;
    /// Whether the key's values are sound; `strong` adds the expensive tests.
    virtual bool CheckKey(RandomNumberGenerator& rng, bool strong) const = 0;

    /// The number of integers in a signature.
    virtual size_t MessageParts() const { return 1; }
    /// The bytes of each integer in a signature; 0 if there is only one.
    virtual size_t MessagePartSize() const { return 0; }
    /// The size of the largest value that the key's primitive takes.
    virtual size_t MaxInputBits() const = 0;

    /// The two fields of the key's SubjectPublicKeyInfo.
    virtual ZARNBase::AlgorithmIdentifier AlgorithmIdentifier() const = 0;
    virtual SecureBuffer KeyBits() const = 0;

    /// \throws std::invalid_argument if the key fails the strong check.
    virtual void LoadCheck(RandomNumberGenerator& rng) const;

protected:
    PublicKey() = default;
    PublicKey(const PublicKey&) = default;
    PublicKey& operator=(const PublicKey&) = default;
};

/// The checks ask for the key's final class, so only the constructor of that class may run them.
class PrivateKey : public virtual PublicKey {
public:
    /// The two fields of the key's PKCS #8 PrivateKeyInfo.
    virtual ZARNBase::AlgorithmIdentifier PKCS8AlgorithmIdentifier() const { return AlgorithmIdentifier(); }
    virtual SecureBuffer PKCS8KeyBits() const = 0;

    void LoadCheck(RandomNumberGenerator& rng) const override;
    /// \throws SelftestFailure if the key fails the strong check.
    void GenerationCheck(RandomNumberGenerator& rng) const;
};

class PublicKeyAgreementKey : public virtual PrivateKey {
public:
    /// What the peer is sent.
    virtual SecureBuffer PublicValue() const = 0;
};

} // namespace ZARNBase
