/*
 * Derives the keys of PACE and chip authentication with KDF1 over the secret and a counter, and
 * finds the length that a cipher's key needs.
 */
#include "Provider/Protocols/EACKeyDerivation.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/BlockCipher.h"
#include "Cryptography/KeyAgreement/KDF.h"

#include <stdexcept>
#include <string>

ZARNBase::SecureBuffer DeriveEACKey(std::string_view hashName, size_t keyLength, ZARNBase::ByteSpan secret,
                                    uint32_t counter)
{
    // Big-endian: counter 2 becomes 00 00 00 02.
    const uint8_t counterBytes[4] = {static_cast<uint8_t>(counter >> 24), static_cast<uint8_t>(counter >> 16),
                                     static_cast<uint8_t>(counter >> 8), static_cast<uint8_t>(counter)};
    const auto kdf = ZARNBase::GetKDF("KDF1(" + std::string(hashName) + ")");
    ZARNBase::SecureBuffer key = kdf->DeriveKey(keyLength, secret, counterBytes);
    // KDF1 hashes once, so SHA-1's 20 bytes cannot fill a 24-byte key; a short key must not be
    // returned.
    if (key.size() < keyLength)
        throw std::invalid_argument("EAC - key longer than the digest of " + std::string(hashName));
    key.Resize(keyLength);
    return key;
}

size_t EACKeyLength(std::string_view cipherName)
{
    return ZARNBase::GetBlockCipher(cipherName)->KeyLengthSpecification().minimum;
}
