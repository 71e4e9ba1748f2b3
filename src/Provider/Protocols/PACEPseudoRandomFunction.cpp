/*
 * Stretches the two nonces of the integrated mapping into as many pseudo-random bytes as the
 * caller needs. The terminal's nonce t encrypts the chip's nonce s into a first key; each round
 * then encrypts one constant for output and the other for the next key. The cipher name decides
 * the nonce length, and with it the pair of constants and the size of a round.
 */
#include "Provider/Protocols/PACEPseudoRandomFunction.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/BlockCipher.h"
#include "Common/Pipes/Channel.h"
#include "Cryptography/Cipher/CipherFactory.h"

#include <array>
#include <string>

namespace {

// The constants c0 and c1 of ICAO Doc 9303-11, 4.4.3.3.2, for 128-bit and 256-bit nonces.
constexpr std::array<uint8_t, 16> C0Of128 = {0xA6, 0x68, 0x89, 0x2A, 0x7C, 0x41, 0xE3, 0xCA,
                                             0x73, 0x9F, 0x40, 0xB0, 0x57, 0xD8, 0x59, 0x04};
// C1 gives the output of a round and C0 the key of the next, so exchanging them would change the
// result.
constexpr std::array<uint8_t, 16> C1Of128 = {0xA4, 0xE1, 0x36, 0xAC, 0x72, 0x5F, 0x73, 0x8B,
                                             0x01, 0xC1, 0xF6, 0x02, 0x17, 0xC1, 0x88, 0xAD};
constexpr std::array<uint8_t, 32> C0Of256 = {0xD4, 0x63, 0xD6, 0x52, 0x34, 0x12, 0x4E, 0xF7, 0x89, 0x70, 0x54,
                                             0x98, 0x6D, 0xCA, 0x0A, 0x17, 0x4E, 0x28, 0xDF, 0x75, 0x8C, 0xBA,
                                             0xA0, 0x3F, 0x24, 0x06, 0x16, 0x41, 0x4D, 0x5A, 0x16, 0x76};
// The 32-byte pair serves AES-192 as well as AES-256, since both have 32-byte nonces.
constexpr std::array<uint8_t, 32> C1Of256 = {0x54, 0xBD, 0x72, 0x55, 0xF0, 0xAA, 0xF8, 0x31, 0xBE, 0xC3, 0x42,
                                             0x3F, 0xCF, 0x39, 0xD6, 0x9B, 0x6C, 0xBF, 0x06, 0x66, 0x77, 0xD0,
                                             0xFA, 0xAE, 0x5A, 0xAD, 0xD9, 0x9D, 0xF8, 0xE5, 0x35, 0x17};

class BlockEncryption {
public:
    // The cipher is made here just to ask for its shortest key: 16 bytes for TDEA, 24 for AES-192.
    explicit BlockEncryption(std::string_view cipherName)
        : m_mode(std::string(cipherName) + "/CBC/NoPadding"),
          m_keyLength(ZARNBase::GetBlockCipher(cipherName)->KeyLengthSpecification().minimum)
    {
    }

    /// E(key, data): the data are a whole number of blocks.
    ZARNBase::SecureBuffer operator()(ZARNBase::ByteSpan key, ZARNBase::ByteSpan data) const
    {
        // The key must have at least m_keyLength bytes. Each call sets up a new processor, so no
        // chaining carries over from the call before.
        return ZARNBase::RunThroughChannel(
            ZARNBase::GetKeyedCipherProcessor(m_mode, key.first(m_keyLength), {}, ZARNBase::CipherDirection::Encrypt),
            data);
    }

    size_t KeyLength() const { return m_keyLength; }

private:
    std::string m_mode;
    size_t m_keyLength;
};

} // namespace

size_t IntegratedMappingNonceLength(std::string_view cipherName)
{
    if (cipherName == "TDEA" || cipherName == "AES-128") return 16;
    if (cipherName == "AES-192" || cipherName == "AES-256") return 32;
    return 0;
}

ZARNBase::SecureBuffer PACEPseudoRandomFunction(std::string_view cipherName, ZARNBase::ByteSpan s, ZARNBase::ByteSpan t,
                                                size_t length)
{
    const size_t nonceLength = IntegratedMappingNonceLength(cipherName);
    // A length of 0 marks an unknown cipher name, which must be caught before it is used as a
    // divisor below.
    if (nonceLength == 0 || s.size() != nonceLength) return {};
    const ZARNBase::ByteSpan c0 = nonceLength == 16 ? ZARNBase::ByteSpan(C0Of128) : ZARNBase::ByteSpan(C0Of256);
    const ZARNBase::ByteSpan c1 = nonceLength == 16 ? ZARNBase::ByteSpan(C1Of128) : ZARNBase::ByteSpan(C1Of256);

    const BlockEncryption encrypt(cipherName);
    // Only t is held to the exact key length; the later keys have the nonce length and are cut
    // when used.
    if (t.size() != encrypt.KeyLength()) return {};
    ZARNBase::SecureBuffer key = encrypt(t, s);
    ZARNBase::SecureBuffer output;
    // Rounds up: 40 bytes with a 16-byte nonce take (40 + 15) / 16 = 3 rounds and return 48 bytes.
    // A length of 0 returns an empty buffer.
    for (size_t blocks = (length + nonceLength - 1) / nonceLength; blocks > 0; --blocks) {
        // The output has to be taken before the key is replaced in the next statement.
        output.Append(encrypt(key, c1).Span());
        key = encrypt(key, c0);
    }
    return output;
}
