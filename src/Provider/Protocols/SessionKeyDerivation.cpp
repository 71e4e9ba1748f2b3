#include "Provider/Protocols/SessionKeyDerivation.h"

#include "Common/Runtime/Bytes.h"
#include "Common/Runtime/Exceptions.h"
#include "Cryptography/KeyAgreement/KDF.h"

#include <string>

ZARNBase::SecureBuffer DeriveSessionKey(std::string_view hash, size_t keyLength, ZARNBase::ByteSpan secret,
                                        ZARNBase::ByteSpan nonce, uint32_t counter)
{
    ZARNBase::SecureBuffer parameter;
    parameter.Append(nonce);
    uint8_t counterBytes[4];
    ZARNBase::StoreBigEndian(counter, counterBytes);
    parameter.Append(ZARNBase::ByteSpan(counterBytes));

    const auto kdf = ZARNBase::GetKDF("KDF1(" + std::string(hash) + ")");
    ZARNBase::SecureBuffer key = kdf->DeriveKey(keyLength, secret, parameter);
    if (key.size() < keyLength) throw std::invalid_argument("Session key - the hash is shorter than the key");
    key.Resize(keyLength);
    return key;
}
