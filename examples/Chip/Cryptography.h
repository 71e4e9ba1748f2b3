#pragma once

// The symmetric cryptography, hashes and random numbers of the chip, from OpenSSL's EVP interface. Failures inside
// OpenSSL throw std::runtime_error; data that the terminal sent and that does not fit throws Refusal.

#include "Apdu.h"

#include <openssl/crypto.h>

#include <memory>
#include <vector>

namespace SampleChip {

/// Erases what it held when it lets go of its memory.
template <class T>
struct CleansingAllocator {
    using value_type = T;
    CleansingAllocator() = default;
    template <class U>
    CleansingAllocator(const CleansingAllocator<U>&)
    {
    }
    T* allocate(size_t count) { return std::allocator<T>{}.allocate(count); }
    void deallocate(T* memory, size_t count)
    {
        OPENSSL_cleanse(memory, count * sizeof(T));
        std::allocator<T>{}.deallocate(memory, count);
    }
    friend bool operator==(CleansingAllocator, CleansingAllocator) { return true; }
};

/// Keys, nonces and shared secrets.
using Secret = std::vector<uint8_t, CleansingAllocator<uint8_t>>;

/// The block ciphers of secure messaging and of the authentication protocols, each in CBC mode without padding.
enum class Cipher { TripleDES, AES128 };

size_t BlockSize(Cipher cipher);

Bytes Sha1(ByteView data);
Bytes Sha256(ByteView data);
Secret RandomBytes(size_t count);

/// The key derivation of ICAO Doc 9303-11, 9.7, for 3DES and AES-128: the first 16 bytes of
/// SHA-1(secret || counter). DES ignores the parity bits, so they are not adjusted.
Secret DeriveKey(ByteView secret, uint32_t counter);

/// The data must be whole blocks.
Bytes Encrypt(Cipher cipher, ByteView key, ByteView iv, ByteView data);
Secret Decrypt(Cipher cipher, ByteView key, ByteView iv, ByteView data);

/// ISO/IEC 9797-1 MAC algorithm 3 with DES (the retail MAC) over whole blocks, or CMAC with AES-128 (NIST SP
/// 800-38B) over any data; 8 bytes.
Bytes Mac(Cipher cipher, ByteView key, ByteView data);

/// ISO/IEC 9797-1 padding method 2: 80, then 00 up to the next whole block.
Bytes Pad(ByteView data, size_t blockSize);
/// Refusal(error) unless the padding is there.
Secret Unpad(Secret padded, uint16_t error);

bool ConstantTimeEqual(ByteView left, ByteView right);

template <class Container>
Container Concatenate(std::initializer_list<ByteView> parts)
{
    Container joined;
    for (ByteView part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

} // namespace SampleChip
