/*
 * Checks GOST 28147 and its s-boxes against the cases in gost.txt and against ModelEncrypt, a
 * plain version of the rounds. The tables are compared first, entry by entry, and the model then
 * reads them through the same GOST28147SBox class that the cipher is built from. Later tests cover
 * cloning, key lengths and clearing.
 */
#include "Cryptography/Cipher/GOST28147.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Support/Cases.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

#include <bit>

using namespace ZARNBase;

namespace {

/// The s-box of the algorithm name that a case of gost.txt stands for.
std::string SBoxName(const Case& table)
{
    // "default" is only a label of the cases. GOST28147SBox refuses it as a name, so it has to be
    // translated before use.
    return table.Name() == "default" ? "" : table.Name();
}

/// GOST 28147-89 as the standard writes it: each round adds the key word, substitutes eight nibbles, rotates by 11
/// bits and exchanges the halves, save the last.
ByteVector ModelEncrypt(const GOST28147SBox& sbox, ByteView key, ByteView block, bool decrypt)
{
    // Key and block words are little-endian: the bytes 01 00 00 00 give 1. The top byte is widened
    // to uint32_t before its shift, as 0x80 or more shifted by 24 does not fit into an int.
    uint32_t k[8];
    for (size_t i = 0; i < 8; ++i)
        k[i] = uint32_t{key[4 * i]} | key[4 * i + 1] << 8 | key[4 * i + 2] << 16 | uint32_t{key[4 * i + 3]} << 24;
    const auto word = [&](size_t at) {
        return uint32_t{block[at]} | block[at + 1] << 8 | block[at + 2] << 16 | uint32_t{block[at + 3]} << 24;
    };
    uint32_t n1 = word(0);
    uint32_t n2 = word(4);
    for (size_t round = 0; round < 32; ++round) {
        // Encryption uses the key words 0 to 7 three times and then 7 down to 0; decryption uses
        // them forwards once and backwards three times. In round 24 of an encryption the index is
        // 7 - 0 = 7, in round 31 it is 0.
        const bool forwards = decrypt ? round < 8 : round < 24;
        // The sum wraps modulo 2^32, which is the addition the cipher calls for.
        const uint32_t sum = n1 + k[forwards ? round % 8 : 7 - round % 8];
        // Box 0 takes the lowest four bits and box 7 the highest, and each result returns to the
        // position it came from.
        uint32_t substituted = 0;
        for (size_t box = 0; box < 8; ++box)
            substituted |= uint32_t{sbox.Substitute(box, sum >> (4 * box) & 15)} << (4 * box);
        const uint32_t t = std::rotl(substituted, 11) ^ n2;
        // Without the exchange in the last round, the same loop with the key order reversed undoes
        // an encryption.
        if (round == 31) {
            n2 = t;
        } else {
            n2 = n1;
            n1 = t;
        }
    }
    ByteVector out(8);
    for (size_t i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(n1 >> (8 * i));
        out[4 + i] = static_cast<uint8_t>(n2 >> (8 * i));
    }
    return out;
}

ByteVector Encrypt(const BlockCipher& cipher, ByteView in)
{
    // The output has the length of the input, so the input must be whole blocks and the cipher
    // must already have its key.
    ByteVector out(in.size());
    cipher.EncryptBlocks(in, out);
    return out;
}

ByteVector Decrypt(const BlockCipher& cipher, ByteView in)
{
    ByteVector out(in.size());
    cipher.DecryptBlocks(in, out);
    return out;
}

} // namespace

TEST(GOST28147SBox, HoldsThePublishedTables)
{
    for (const Case& table : ReadCases("gost.txt")) {
        SCOPED_TRACE(table.Name());
        const GOST28147SBox sbox(SBoxName(table));
        EXPECT_EQ(sbox.Name(), SBoxName(table));
        for (size_t box = 0; box < 8; ++box) {
            std::string row;
            // Writes each entry as one hex digit, so a row is 16 characters. Box 0 is compared
            // with "K1", as the cases count from one.
            for (size_t i = 0; i < 16; ++i) row += "0123456789ABCDEF"[sbox.Substitute(box, i)];
            EXPECT_EQ(row, table.Text("K" + std::to_string(box + 1)));
        }
    }
}

TEST(GOST28147SBox, TheGeneratorTablesHavePermutationsForRows)
{
    for (const char* name : {"PRNGSBox1", "PRNGSBox2"}) {
        const GOST28147SBox sbox(name);
        for (size_t box = 0; box < 8; ++box) {
            // Each output sets one bit. Sixteen different values fill all of 0xFFFF, while a
            // repeated value leaves a bit unset.
            unsigned seen = 0;
            for (size_t i = 0; i < 16; ++i) seen |= 1u << sbox.Substitute(box, i);
            EXPECT_EQ(seen, 0xFFFFu) << name << " K" << box + 1;
        }
    }
    EXPECT_NE(GOST28147SBox("PRNGSBox1").Table(), GOST28147SBox("PRNGSBox2").Table());
}

TEST(GOST28147SBox, KnowsOnlyTheExactNames)
{
    for (const char* name : {"sbox1", "SBox1 ", "PRNGSBox", "SBOX1", "default"}) {
        EXPECT_THROW_TEXT(GOST28147SBox{name}, std::invalid_argument,
                          std::string("GOST 28147 - unknown s-box - ") + name);
    }
    // The same exception comes through the lookup by name, not AlgorithmNotFound, because the
    // cipher is known and only its argument is wrong.
    EXPECT_THROW_TEXT(GetBlockCipher("GOST28147(sbox1)"), std::invalid_argument, "GOST 28147 - unknown s-box - sbox1");
}

TEST(GOST28147, EncryptsTheBlocksComputedUnderEachTable)
{
    for (const Case& table : ReadCases("gost.txt")) {
        const std::string name = SBoxName(table).empty() ? "GOST28147" : "GOST28147(" + SBoxName(table) + ")";
        SCOPED_TRACE(name);
        const std::unique_ptr<BlockCipher> cipher = GetBlockCipher(name);
        EXPECT_EQ(cipher->Name(), name);
        // The clone must keep the table, which its name shows.
        EXPECT_EQ(cipher->Clone()->Name(), name);
        cipher->SetKey(table.Bytes("key"));
        EXPECT_EQ(ToHex(Encrypt(*cipher, table.Bytes("plaintext"))), ToHex(table.Bytes("ciphertext")));
        EXPECT_EQ(ToHex(Decrypt(*cipher, table.Bytes("ciphertext"))), ToHex(table.Bytes("plaintext")));
    }
}

TEST(GOST28147, AgreesWithTheStandardsRoundsOnRandomKeysAndBlocks)
{
    RandomData random;
    for (const char* name : {"", "SBox1", "PRNGSBox1", "PRNGSBox2"}) {
        const GOST28147SBox sbox(name);
        GOST28147 cipher(sbox);
        // Cloned before any key is set, so the clone needs its own SetKey below and the comparison
        // shows that it uses the same table.
        const std::unique_ptr<BlockCipher> clone = cipher.Clone();
        for (int round = 0; round < 30; ++round) {
            SCOPED_TRACE(std::string(name) + " round " + std::to_string(round));
            const ByteVector key = random.Bytes(32);
            const ByteVector block = random.Bytes(8);
            cipher.SetKey(key);
            clone->SetKey(key);
            const ByteVector ciphertext = Encrypt(cipher, block);
            EXPECT_EQ(ToHex(ciphertext), ToHex(ModelEncrypt(sbox, key, block, false)));
            EXPECT_EQ(ToHex(Encrypt(*clone, block)), ToHex(ciphertext));
            // Decrypts a random block instead of the ciphertext, so decryption is compared with
            // the model directly and not only as the inverse of encryption.
            EXPECT_EQ(ToHex(Decrypt(cipher, block)), ToHex(ModelEncrypt(sbox, key, block, true)));
            EXPECT_EQ(ToHex(Decrypt(cipher, ciphertext)), ToHex(block));
        }
    }
}

TEST(GOST28147, TakesKeysOf32BytesAlone)
{
    const std::unique_ptr<BlockCipher> cipher = GetBlockCipher("GOST28147(SBox1)");
    EXPECT_EQ(cipher->BlockSize(), 8u);
    // Covers no key and the lengths directly on either side of 32.
    for (size_t length : {0, 31, 33}) {
        EXPECT_THROW_TEXT(cipher->SetKey(ByteVector(length)), InvalidKeyLength,
                          "GOST28147(SBox1) can't accept a key of length " + std::to_string(length));
    }
    EXPECT_NO_THROW(cipher->SetKey(ByteVector(32)));
}

TEST(GOST28147, ClearingWipesTheKeyButKeepsTheTable)
{
    RandomData random(5);
    GOST28147 cipher(GOST28147SBox("SBox1"));
    const ByteVector block = random.Bytes(8);
    cipher.SetKey(random.Bytes(32));
    cipher.Clear();
    // Encrypts without a new SetKey. Anything left of the random key, or the loss of SBox1, would
    // change the block.
    EXPECT_EQ(ToHex(Encrypt(cipher, block)), ToHex(ModelEncrypt(GOST28147SBox("SBox1"), ByteVector(32), block, false)));
}
