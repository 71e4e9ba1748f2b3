/*
 * Runs 32 rounds on each 8-byte block by table lookup. The constructor merges the eight 4-bit
 * substitutions into four tables with the rotation already applied, so a round costs one addition
 * and four lookups. KeySchedule must load the key words before any block is processed. Both
 * directions share Transform and differ only in how many of its four passes read the key forwards.
 */
#include "Cryptography/Cipher/GOST28147.h"

#include <bit>

namespace ZARNBase {

namespace {

constexpr size_t BlockSize = 8;
constexpr size_t KeyWords = 8;
constexpr size_t TableWords = 4 * 256;

/// The eight substitutions of a round and the rotation by 11 bits.
inline uint32_t F(const uint32_t* tables, uint32_t value)
{
    // Each table fills its own eight bits of the result, so the XORs merely join four separate
    // parts.
    return tables[value & 0xFF] ^ tables[256 + (value >> 8 & 0xFF)] ^ tables[512 + (value >> 16 & 0xFF)] ^
           tables[768 + (value >> 24)];
}

// The halves take turns in place of being exchanged after each round.

inline void KeyForwards(uint32_t& n1, uint32_t& n2, const uint32_t* k, const uint32_t* tables)
{
    n2 ^= F(tables, n1 + k[0]);
    n1 ^= F(tables, n2 + k[1]);
    n2 ^= F(tables, n1 + k[2]);
    n1 ^= F(tables, n2 + k[3]);
    n2 ^= F(tables, n1 + k[4]);
    n1 ^= F(tables, n2 + k[5]);
    n2 ^= F(tables, n1 + k[6]);
    n1 ^= F(tables, n2 + k[7]);
}

inline void KeyBackwards(uint32_t& n1, uint32_t& n2, const uint32_t* k, const uint32_t* tables)
{
    n2 ^= F(tables, n1 + k[7]);
    n1 ^= F(tables, n2 + k[6]);
    n2 ^= F(tables, n1 + k[5]);
    n1 ^= F(tables, n2 + k[4]);
    n2 ^= F(tables, n1 + k[3]);
    n1 ^= F(tables, n2 + k[2]);
    n2 ^= F(tables, n1 + k[1]);
    n1 ^= F(tables, n2 + k[0]);
}

/// Encryption reads the key forwards three times, then backwards; decryption forwards once, then backwards thrice.
template <int ForwardPasses>
void Transform(const uint32_t* k, const uint32_t* tables, ByteSpan in, MutableByteSpan out)
{
    for (size_t offset = 0; offset + BlockSize <= in.size(); offset += BlockSize) {
        // Both words are read before either is written, so `in` and `out` may start at the same
        // address.
        uint32_t n1 = LoadLittleEndian<uint32_t>(&in[offset]);
        uint32_t n2 = LoadLittleEndian<uint32_t>(&in[offset + 4]);
        for (int pass = 0; pass < ForwardPasses; ++pass) KeyForwards(n1, n2, k, tables);
        // Decryption thereby uses the key words in exactly the reverse order of encryption, each
        // round undoing its counterpart.
        for (int pass = ForwardPasses; pass < 4; ++pass) KeyBackwards(n1, n2, k, tables);
        // The last round of the standard does not exchange the halves.
        StoreLittleEndian(n2, &out[offset]);
        StoreLittleEndian(n1, &out[offset + 4]);
    }
}

} // namespace

GOST28147::GOST28147(const GOST28147SBox& sbox) : m_tables(TableWords), m_key(KeyWords), m_sboxName(sbox.Name())
{
    const GOST28147SBox::PackedTable& packed = sbox.Table();
    for (size_t group = 0; group < 4; ++group) {
        for (unsigned x = 0; x < 256; ++x) {
            // The high digit of x indexes the even-numbered box and the low digit the odd one. In
            // group 0 of the default table, x = 0x21 takes C from K2[2] and 9 from K1[1]; the pair
            // 0xC9 is stored as 0x64800.
            const uint32_t pair = (packed[16 * group + (x >> 4)] & 0xF0u) | (packed[16 * group + (x & 15)] & 0x0Fu);
            // The 8 * group puts the pair in its own byte. For group 3 the count is 35, which
            // std::rotl takes modulo 32.
            m_tables[256 * group + x] = std::rotl(pair, static_cast<int>(11 + 8 * group));
        }
    }
}

GOST28147::GOST28147(const WordBuffer& tables, std::string sboxName)
    : m_tables(tables), m_key(KeyWords), m_sboxName(std::move(sboxName))
{
}

std::string GOST28147::Name() const
{
    return m_sboxName.empty() ? "GOST28147" : "GOST28147(" + m_sboxName + ")";
}

std::unique_ptr<BlockCipher> GOST28147::Clone() const
{
    // The constructor is private, out of reach of std::make_unique. The key is not passed on, so
    // the clone needs its own SetKey.
    return std::unique_ptr<BlockCipher>(new GOST28147(m_tables, m_sboxName));
}

void GOST28147::KeySchedule(ByteSpan key)
{
    for (size_t i = 0; i < KeyWords; ++i) m_key[i] = LoadLittleEndian<uint32_t>(&key[4 * i]);
}

void GOST28147::EncryptBlocks(ByteSpan in, MutableByteSpan out) const
{
    Transform<3>(m_key.data(), m_tables.data(), in, out);
}

void GOST28147::DecryptBlocks(ByteSpan in, MutableByteSpan out) const
{
    Transform<1>(m_key.data(), m_tables.data(), in, out);
}

} // namespace ZARNBase
