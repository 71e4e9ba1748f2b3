/*
 * Runs a key agreement and passes the shared secret through the derivation picked at construction,
 * so one object can serve many peers with the same key.
 */
#include "Cryptography/KeyAgreement/PublicKeyKA.h"

#include "Cryptography/PublicKey/OperationLookup.h"

namespace ZARNBase {

PublicKeyKA::PublicKeyKA(const PublicKeyAgreementKey& key, std::string_view derivation)
    : m_operation(FindOperation(&Provider::KeyAgreementOperation, key, "Public key KA")),
      m_derivation(GetKDF(derivation))
{
}

SecureBuffer PublicKeyKA::DeriveKey(size_t keyLength, ByteSpan peerValue, ByteSpan parameter)
{
    SecureBuffer secret = m_operation->Agree(peerValue);
    // GetKDF reports "Raw" as null, so this test has to precede the call through the pointer.
    if (!m_derivation) return secret;
    return m_derivation->DeriveKey(keyLength, secret, parameter);
}

SecureBuffer PublicKeyKA::DeriveKey(size_t keyLength, ByteSpan peerValue, std::string_view parameter)
{
    return DeriveKey(keyLength, peerValue, AsBytes(parameter));
}

} // namespace ZARNBase
