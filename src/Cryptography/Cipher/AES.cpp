/*
 * Encrypts and decrypts 16-byte blocks with AES, using tables that merge byte substitution with
 * column mixing. KeySchedule must run before either block method: it expands the key for both
 * directions and keeps the last round's key apart as bytes. The block methods only read these
 * schedules, and Clear wipes them, after which a key must be set again.
 */
#include "Cryptography/Cipher/AES.h"

#include "Cryptography/Cipher/AESTables.h"

#include <bit>

namespace ZARNBase {

namespace {

using AESTables::Decryption;
using AESTables::Encryption;
using AESTables::InverseSBox;
using AESTables::SBox;

constexpr size_t BlockSize = 16;
constexpr size_t ColumnsPerBlock = 4;

// Index 0 is the most significant byte, which is row 0 of a column: Byte(0x11223344, 1) is 0x22.
constexpr uint8_t Byte(uint32_t word, unsigned index)
{
    return static_cast<uint8_t>(word >> (24 - 8 * index));
}

uint32_t SubWord(uint32_t word)
{
    return uint32_t{SBox[Byte(word, 0)]} << 24 | uint32_t{SBox[Byte(word, 1)]} << 16 |
           uint32_t{SBox[Byte(word, 2)]} << 8 | SBox[Byte(word, 3)];
}

/// The decryption tables start with InvSubBytes, which SubBytes undoes.
uint32_t InvMixColumn(uint32_t word)
{
    // Looking up SBox first cancels the substitution inside the tables, which leaves the mixing
    // alone.
    return Decryption[0][SBox[Byte(word, 0)]] ^ Decryption[1][SBox[Byte(word, 1)]] ^
           Decryption[2][SBox[Byte(word, 2)]] ^ Decryption[3][SBox[Byte(word, 3)]];
}

// The four columns of a block, each a big-endian word.
struct State {
    uint32_t c0, c1, c2, c3;
};

// Reads a block and adds the first round key in one step.
inline State Load(const uint8_t* in, const uint32_t* key)
{
    return {LoadBigEndian<uint32_t>(in) ^ key[0], LoadBigEndian<uint32_t>(in + 4) ^ key[1],
            LoadBigEndian<uint32_t>(in + 8) ^ key[2], LoadBigEndian<uint32_t>(in + 12) ^ key[3]};
}

// Row r of each output column comes from the column r places to the right (ShiftRows), or to the left when inverted.

inline State EncryptRound(const State& s, const uint32_t* key)
{
    const auto& [t0, t1, t2, t3] = Encryption;
    return {t0[s.c0 >> 24] ^ t1[Byte(s.c1, 1)] ^ t2[Byte(s.c2, 2)] ^ t3[Byte(s.c3, 3)] ^ key[0],
            t0[s.c1 >> 24] ^ t1[Byte(s.c2, 1)] ^ t2[Byte(s.c3, 2)] ^ t3[Byte(s.c0, 3)] ^ key[1],
            t0[s.c2 >> 24] ^ t1[Byte(s.c3, 1)] ^ t2[Byte(s.c0, 2)] ^ t3[Byte(s.c1, 3)] ^ key[2],
            t0[s.c3 >> 24] ^ t1[Byte(s.c0, 1)] ^ t2[Byte(s.c1, 2)] ^ t3[Byte(s.c2, 3)] ^ key[3]};
}

inline State DecryptRound(const State& s, const uint32_t* key)
{
    const auto& [t0, t1, t2, t3] = Decryption;
    return {t0[s.c0 >> 24] ^ t1[Byte(s.c3, 1)] ^ t2[Byte(s.c2, 2)] ^ t3[Byte(s.c1, 3)] ^ key[0],
            t0[s.c1 >> 24] ^ t1[Byte(s.c0, 1)] ^ t2[Byte(s.c3, 2)] ^ t3[Byte(s.c2, 3)] ^ key[1],
            t0[s.c2 >> 24] ^ t1[Byte(s.c1, 1)] ^ t2[Byte(s.c0, 2)] ^ t3[Byte(s.c3, 3)] ^ key[2],
            t0[s.c3 >> 24] ^ t1[Byte(s.c2, 1)] ^ t2[Byte(s.c1, 2)] ^ t3[Byte(s.c0, 3)] ^ key[3]};
}

/// Writes column `c` of the last round. `next` are the columns that rows 1 to 3 come from.
inline void StoreLastColumn(const AESTables::ByteTable& box, uint32_t c, uint32_t next1, uint32_t next2, uint32_t next3,
                            const uint8_t* key, uint8_t* out)
{
    // The last round has no column mixing, so it takes plain box bytes instead of the merged
    // tables.
    out[0] = static_cast<uint8_t>(box[c >> 24] ^ key[0]);
    out[1] = static_cast<uint8_t>(box[Byte(next1, 1)] ^ key[1]);
    out[2] = static_cast<uint8_t>(box[Byte(next2, 2)] ^ key[2]);
    out[3] = static_cast<uint8_t>(box[Byte(next3, 3)] ^ key[3]);
}

} // namespace

// Key lengths of 16, 24 and 32 bytes give 10, 12 and 14 rounds. The word buffers leave out the
// last round key, which has its own byte buffer. m_rounds must be declared before the buffers,
// because members are initialised in declaration order.
AESEngine::AESEngine(size_t keyLength)
    : m_rounds(keyLength / 4 + 6), m_encryptionKeys(ColumnsPerBlock * m_rounds),
      m_decryptionKeys(ColumnsPerBlock * m_rounds), m_lastEncryption(BlockSize), m_lastDecryption(BlockSize)
{
}

void AESEngine::KeySchedule(ByteSpan key)
{
    static constexpr uint8_t RoundConstants[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1B, 0x36};

    // The key must be as long as the constructor was told, since the round count comes from there.
    const size_t keyWords = key.size() / 4;
    // One round key more than there are rounds: 44 words for 10 rounds.
    const size_t words = ColumnsPerBlock * (m_rounds + 1);
    WordBuffer forward(words);
    for (size_t i = 0; i < keyWords; ++i) forward[i] = LoadBigEndian<uint32_t>(&key[4 * i]);
    for (size_t i = keyWords; i < words; ++i) {
        uint32_t word = forward[i - 1];
        if (i % keyWords == 0) {
            // The index reaches at most 9, for a 16-byte key at i = 40, so ten constants suffice.
            word = SubWord(std::rotl(word, 8)) ^ uint32_t { RoundConstants[i / keyWords - 1] } << 24;
        } else if (keyWords > 6 && i % keyWords == 4) {
            // Only 32-byte keys, with 8 words, get this extra substitution, at words 12, 20 and so
            // on.
            word = SubWord(word);
        }
        forward[i] = forward[i - keyWords] ^ word;
    }

    // Decryption uses the round keys backwards. Its tables mix the columns before the key is
    // added, so the inner keys must be mixed too. With 10 rounds, reversed round 1 is the mixed
    // form of forward words 36 to 39.
    WordBuffer reversed(words);
    for (size_t round = 0; round <= m_rounds; ++round) {
        for (size_t column = 0; column < ColumnsPerBlock; ++column) {
            const uint32_t word = forward[ColumnsPerBlock * (m_rounds - round) + column];
            // The outermost two keys are added where no mixing takes place, so they stay as they
            // are.
            const bool inner = round != 0 && round != m_rounds;
            reversed[ColumnsPerBlock * round + column] = inner ? InvMixColumn(word) : word;
        }
    }

    // Encryption ends with the last forward key, decryption with the first.
    for (size_t column = 0; column < ColumnsPerBlock; ++column) {
        StoreBigEndian(forward[ColumnsPerBlock * m_rounds + column], &m_lastEncryption[4 * column]);
        StoreBigEndian(forward[column], &m_lastDecryption[4 * column]);
    }
    // CopyFrom stops at the size of the target, which drops the final four words already stored as
    // bytes.
    m_encryptionKeys.CopyFrom(forward);
    m_decryptionKeys.CopyFrom(reversed);
}

void AESEngine::Clear() noexcept
{
    // Zeroize keeps the sizes, so KeySchedule can fill the same buffers again.
    m_encryptionKeys.Zeroize();
    m_decryptionKeys.Zeroize();
    m_lastEncryption.Zeroize();
    m_lastDecryption.Zeroize();
}

void AESEngine::EncryptBlocks(ByteSpan in, MutableByteSpan out) const noexcept
{
    const uint32_t* const keys = m_encryptionKeys.data();
    const uint8_t* const last = m_lastEncryption.data();
    // Handles whole blocks only: of 40 bytes the first 32 are processed. The output needs room for
    // as many.
    for (size_t offset = 0; offset + BlockSize <= in.size(); offset += BlockSize) {
        State s = Load(&in[offset], keys);
        const uint32_t* key = keys + ColumnsPerBlock;
        // Two rounds for each pass. With 10 rounds, four passes do rounds 1 to 8, the call after
        // the loop does round 9, and StoreLastColumn does round 10.
        for (size_t pair = 1; pair < m_rounds / 2; ++pair, key += 2 * ColumnsPerBlock) {
            s = EncryptRound(EncryptRound(s, key), key + ColumnsPerBlock);
        }
        s = EncryptRound(s, key);
        // The input block is fully read by now, so encrypting in place works.
        uint8_t* const block = &out[offset];
        StoreLastColumn(SBox, s.c0, s.c1, s.c2, s.c3, last, block);
        StoreLastColumn(SBox, s.c1, s.c2, s.c3, s.c0, last + 4, block + 4);
        StoreLastColumn(SBox, s.c2, s.c3, s.c0, s.c1, last + 8, block + 8);
        StoreLastColumn(SBox, s.c3, s.c0, s.c1, s.c2, last + 12, block + 12);
    }
}

void AESEngine::DecryptBlocks(ByteSpan in, MutableByteSpan out) const noexcept
{
    const uint32_t* const keys = m_decryptionKeys.data();
    const uint8_t* const last = m_lastDecryption.data();
    for (size_t offset = 0; offset + BlockSize <= in.size(); offset += BlockSize) {
        // The same path as encryption, but the key added here is encryption's last one.
        State s = Load(&in[offset], keys);
        const uint32_t* key = keys + ColumnsPerBlock;
        for (size_t pair = 1; pair < m_rounds / 2; ++pair, key += 2 * ColumnsPerBlock) {
            s = DecryptRound(DecryptRound(s, key), key + ColumnsPerBlock);
        }
        s = DecryptRound(s, key);
        uint8_t* const block = &out[offset];
        // The rows come from columns to the left, so column 0 draws on 0, 3, 2 and 1.
        StoreLastColumn(InverseSBox, s.c0, s.c3, s.c2, s.c1, last, block);
        StoreLastColumn(InverseSBox, s.c1, s.c0, s.c3, s.c2, last + 4, block + 4);
        StoreLastColumn(InverseSBox, s.c2, s.c1, s.c0, s.c3, last + 8, block + 8);
        StoreLastColumn(InverseSBox, s.c3, s.c2, s.c1, s.c0, last + 12, block + 12);
    }
}

} // namespace ZARNBase
