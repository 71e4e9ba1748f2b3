/*
 * Wraps OpenSSL's digests, ciphers, CMAC and random generator in functions on byte containers.
 * Encrypt, Decrypt and the retail MAC share Transform, which takes whole blocks only, so padding
 * is a separate step for the caller. Nothing is kept between calls, and the OpenSSL contexts sit
 * in unique_ptrs, so an exception frees them too.
 */
#include "Cryptography.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace SampleChip {

namespace {

void Check(int result)
{
    if (result != 1) throw std::runtime_error("OpenSSL failed");
}

// OpenSSL takes these lengths as int; a larger size would turn negative or be cut in the cast.
int Size(size_t size)
{
    if (size > 0x7FFFFFFF) throw std::length_error("too long for OpenSSL");
    return static_cast<int>(size);
}

Bytes Digest(const EVP_MD* algorithm, ByteView data)
{
    Bytes digest(static_cast<size_t>(EVP_MD_get_size(algorithm)));
    Check(EVP_Digest(data.data(), data.size(), digest.data(), nullptr, algorithm, nullptr));
    return digest;
}

// Runs one whole CBC pass in either direction. The container type lets plaintext land in a Secret
// and ciphertext in Bytes. Wrong lengths throw std::invalid_argument, not Refusal, so a caller has
// to check the length of terminal data first.
template <class Container>
Container Transform(Cipher cipher, ByteView key, ByteView iv, ByteView data, bool encrypt)
{
    // Two-key triple DES is EDE under K1, K2, K1.
    const EVP_CIPHER* algorithm = cipher == Cipher::AES128 ? EVP_aes_128_cbc() : EVP_des_ede_cbc();
    if (key.size() != 16 || iv.size() != BlockSize(cipher) || data.size() % BlockSize(cipher) != 0)
        throw std::invalid_argument("cipher input of a wrong length");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    if (!context) throw std::bad_alloc();
    Check(EVP_CipherInit_ex(context.get(), algorithm, nullptr, key.data(), iv.data(), encrypt ? 1 : 0));
    // OpenSSL pads by default, which would add bytes on encryption and expect them on decryption.
    // Without it the output is as long as the input, which the buffer below relies on.
    Check(EVP_CIPHER_CTX_set_padding(context.get(), 0));
    Container output(data.size());
    int written = 0;
    Check(EVP_CipherUpdate(context.get(), output.data(), &written, data.data(), Size(data.size())));
    int last = 0;
    Check(EVP_CipherFinal_ex(context.get(), output.data() + written, &last));
    return output;
}

Bytes RetailMac(ByteView key, ByteView data)
{
    // DES-CBC under K1 over all blocks but the last; the last block, chained in, then meets DES under K1, DES^-1
    // under K2 and DES under K1, which is two-key triple DES.
    if (key.size() != 16 || data.empty() || data.size() % 8 != 0) throw std::invalid_argument("retail MAC input");
    // With K1 in both places the middle decryption undoes the first encryption, which leaves
    // single DES.
    const Secret singleKey = Concatenate<Secret>({key.first(8), key.first(8)});
    const Bytes zero(8, 0);
    Bytes chained = zero;
    const ByteView head = data.first(data.size() - 8);
    if (!head.empty()) {
        const Bytes encrypted = Transform<Bytes>(Cipher::TripleDES, singleKey, zero, head, true);
        // The last cipher block carries the chain on: for 24 bytes of data the head is 16, and
        // bytes 8 to 15 of its ciphertext are kept. With a single block there is no head and the
        // chain stays zero.
        chained.assign(encrypted.end() - 8, encrypted.end());
    }
    // This XOR is the CBC chaining of the last block, so the final pass starts from a zero IV.
    for (size_t i = 0; i < 8; ++i) chained[i] ^= data[data.size() - 8 + i];
    return Transform<Bytes>(Cipher::TripleDES, key, zero, chained, true);
}

Bytes Cmac(ByteView key, ByteView data)
{
    const std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> algorithm(EVP_MAC_fetch(nullptr, "CMAC", nullptr),
                                                                      EVP_MAC_free);
    if (!algorithm) throw std::runtime_error("no CMAC");
    const std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> context(EVP_MAC_CTX_new(algorithm.get()),
                                                                            EVP_MAC_CTX_free);
    if (!context) throw std::bad_alloc();
    // The parameter constructor takes a pointer to non-const char, hence an array; its length
    // argument 0 means that the string's own length is used.
    char cipherName[] = "AES-128-CBC";
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_CIPHER, cipherName, 0),
                                     OSSL_PARAM_construct_end()};
    Check(EVP_MAC_init(context.get(), key.data(), key.size(), parameters));
    Check(EVP_MAC_update(context.get(), data.data(), data.size()));
    Bytes tag(16);
    size_t length = 0;
    Check(EVP_MAC_final(context.get(), tag.data(), &length, tag.size()));
    // CMAC with AES gives 16 bytes, of which the first 8 are the MAC.
    tag.resize(8);
    return tag;
}

} // namespace

size_t BlockSize(Cipher cipher)
{
    return cipher == Cipher::AES128 ? 16 : 8;
}

Bytes Sha1(ByteView data)
{
    return Digest(EVP_sha1(), data);
}

Bytes Sha256(ByteView data)
{
    return Digest(EVP_sha256(), data);
}

Secret RandomBytes(size_t count)
{
    Secret bytes(count);
    Check(RAND_bytes(bytes.data(), Size(count)));
    return bytes;
}

Secret DeriveKey(ByteView secret, uint32_t counter)
{
    // Four bytes, most significant first: counter 1 is 00 00 00 01.
    const uint8_t counterBytes[] = {static_cast<uint8_t>(counter >> 24), static_cast<uint8_t>(counter >> 16),
                                    static_cast<uint8_t>(counter >> 8), static_cast<uint8_t>(counter)};
    Secret input = Concatenate<Secret>({secret, counterBytes});
    Secret digest(20);
    // Digest would return Bytes, which are not erased. Here the input and all 20 digest bytes stay
    // in Secrets; the four cut off below remain in the buffer until the allocator cleanses it.
    Check(EVP_Digest(input.data(), input.size(), digest.data(), nullptr, EVP_sha1(), nullptr));
    digest.resize(16);
    return digest;
}

Bytes Encrypt(Cipher cipher, ByteView key, ByteView iv, ByteView data)
{
    return Transform<Bytes>(cipher, key, iv, data, true);
}

Secret Decrypt(Cipher cipher, ByteView key, ByteView iv, ByteView data)
{
    return Transform<Secret>(cipher, key, iv, data, false);
}

Bytes Mac(Cipher cipher, ByteView key, ByteView data)
{
    return cipher == Cipher::AES128 ? Cmac(key, data) : RetailMac(key, data);
}

Bytes Pad(ByteView data, size_t blockSize)
{
    Bytes padded(data.begin(), data.end());
    // The marker is added even to whole blocks, so that Unpad can always find it: with blocks of
    // 8, 5 bytes become 8 and 8 become 16.
    padded.push_back(0x80);
    while (padded.size() % blockSize != 0) padded.push_back(0x00);
    return padded;
}

Secret Unpad(Secret padded, uint16_t error)
{
    while (!padded.empty() && padded.back() == 0x00) padded.pop_back();
    // Zeros are stripped back to the marker: 41 80 00 00 gives 41. Data that end in 00 keep their
    // zeros, since the 80 stops the loop.
    if (padded.empty() || padded.back() != 0x80) throw Refusal(error);
    padded.pop_back();
    return padded;
}

// Only the comparison of contents takes constant time; different lengths return at once.
bool ConstantTimeEqual(ByteView left, ByteView right)
{
    return left.size() == right.size() && CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

} // namespace SampleChip
