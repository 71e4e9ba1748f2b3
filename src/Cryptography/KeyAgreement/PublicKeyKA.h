#pragma once

#include "Common/Algorithms/PublicKeyOperations.h"
#include "Cryptography/KeyAgreement/KDF.h"
#include "Cryptography/PublicKey/PublicKey.h"

namespace ZARNBase {

/// Agrees secrets with peers and derives keys from them. The key must outlive it.
class PublicKeyKA {
public:
    /// \param derivation  A name that GetKDF knows.
    /// \throws SearchError if no provider agrees with the key, or the derivation is unknown.
    PublicKeyKA(const PublicKeyAgreementKey& key, std::string_view derivation);

    /// With the derivation "Raw" this is the shared secret itself, whatever the length and the parameter.
    SecureBuffer DeriveKey(size_t keyLength, ByteSpan peerValue, ByteSpan parameter = {});
    SecureBuffer DeriveKey(size_t keyLength, ByteSpan peerValue, std::string_view parameter);

private:
    std::unique_ptr<PublicKeyOperations::KeyAgreement> m_operation;
    std::unique_ptr<KDF> m_derivation; // Null for "Raw".
};

} // namespace ZARNBase
