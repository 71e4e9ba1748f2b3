#pragma once

#include "Common/Runtime/RandomNumberGenerator.h"

/// The primitives that a provider makes for a key. They work on message representatives: hashing and padding belong to
/// the signature encodings. An operation refers to its key, which must outlive it, and serves one thread at a time.
namespace ZARNBase::PublicKeyOperations {

class Signature {
public:
    virtual ~Signature() = default;

    virtual size_t MessageParts() const { return 1; }
    virtual size_t MessagePartSize() const { return 0; }
    virtual size_t MaxInputBits() const = 0;
    /// Returns the plain signature: its parts one after the other.
    virtual SecureBuffer Sign(ByteSpan message, RandomNumberGenerator& rng) = 0;
};

/// An operation with message recovery overrides VerifyMessageRecovery, any other Verify.
class Verification {
public:
    virtual ~Verification() = default;

    virtual size_t MaxInputBits() const = 0;
    virtual size_t MessageParts() const { return 1; }
    virtual size_t MessagePartSize() const { return 0; }
    virtual bool WithRecovery() const = 0;

    virtual bool Verify(ByteSpan /*message*/, ByteSpan /*signature*/)
    {
        throw InvalidState("Message recovery required");
    }

    virtual SecureBuffer VerifyMessageRecovery(ByteSpan /*signature*/)
    {
        throw InvalidState("Message recovery not supported");
    }
};

class KeyAgreement {
public:
    virtual ~KeyAgreement() = default;

    /// Returns the shared secret.
    virtual SecureBuffer Agree(ByteSpan peerValue) = 0;
};

class Encryption {
public:
    virtual ~Encryption() = default;

    virtual size_t MaxInputBits() const = 0;
    virtual SecureBuffer Encrypt(ByteSpan message, RandomNumberGenerator& rng) = 0;
};

class Decryption {
public:
    virtual ~Decryption() = default;

    virtual size_t MaxInputBits() const = 0;
    virtual SecureBuffer Decrypt(ByteSpan message) = 0;
};

} // namespace ZARNBase::PublicKeyOperations
