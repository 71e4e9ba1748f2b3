/*
 * Tests the block ciphers that the factory returns by name, on bare blocks with no mode around
 * them. One table of names, block sizes and key lengths drives most tests, while published blocks
 * come from a case file and random ones are compared with OpenSSL. The last two tests use the DES
 * classes directly for properties that follow from how their keys are built.
 */
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Cryptography/Cipher/AES.h"
#include "Cryptography/Cipher/DES.h"
#include "OpenSSLCiphers.h"
#include "Support/Cases.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

#include <iostream>

using namespace ZARNBase;

namespace {

// The caller must have set the key if it matters, and the input must be whole blocks, since the
// output gets the same size. Each block is encrypted on its own.
ByteVector Encrypt(const BlockCipher& cipher, ByteView in)
{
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

struct Shape {
    const char* name;
    size_t blockSize;
    KeyLengthSpecification keyLengths;
};

// The three key lengths are minimum, maximum and step, so TDEA takes 16 or 24 bytes and the others
// a single length. A step of zero would keep the loop over key lengths below from ending.
constexpr Shape Shapes[] = {
    {"AES-128", 16, {16, 16, 1}}, {"AES-192", 16, {24, 24, 1}}, {"AES-256", 16, {32, 32, 1}},
    {"DES", 8, {8, 8, 1}},        {"TDEA", 8, {16, 24, 8}},
};

} // namespace

TEST(BlockCiphers, EncryptAndDecryptThePublishedBlocks)
{
    for (const Case& example : ReadCases("block-ciphers.txt")) {
        SCOPED_TRACE(example.Name());
        const std::unique_ptr<BlockCipher> cipher = GetBlockCipher(example.Text("cipher"));
        cipher->SetKey(example.Bytes("key"));
        EXPECT_EQ(ToHex(Encrypt(*cipher, example.Bytes("plaintext"))), ToHex(example.Bytes("ciphertext")));
        EXPECT_EQ(ToHex(Decrypt(*cipher, example.Bytes("ciphertext"))), ToHex(example.Bytes("plaintext")));

        // Input and output are the same memory here, so a cipher must have read a block completely
        // before it writes any of it.
        ByteVector inPlace = example.Bytes("plaintext");
        cipher->EncryptBlocks(inPlace, inPlace);
        EXPECT_EQ(ToHex(inPlace), ToHex(example.Bytes("ciphertext")));
        cipher->DecryptBlocks(inPlace, inPlace);
        EXPECT_EQ(ToHex(inPlace), ToHex(example.Bytes("plaintext")));
    }
}

TEST(BlockCiphers, AgreeWithOpenSSLOnRandomKeysAndBlocks)
{
    RandomData random;
    for (const Shape& shape : Shapes) {
        // One object for all keys, so that each key must replace the whole schedule of the one before.
        const std::unique_ptr<BlockCipher> cipher = GetBlockCipher(shape.name);
        for (size_t keyLength = shape.keyLengths.minimum; keyLength <= shape.keyLengths.maximum;
             keyLength += shape.keyLengths.multiple) {
            const std::string reference = OpenSSLCipherName(shape.name, keyLength) + "-ECB";
            // A cipher this OpenSSL does not provide is reported and skipped, not failed, and the
            // next key length is still tried.
            if (!OpenSSLHas(reference)) {
                std::cout << "OpenSSL lacks " << reference
                          << " (no legacy provider); its published blocks test it alone\n";
                continue;
            }
            for (int round = 0; round < 50; ++round) {
                SCOPED_TRACE(reference + " round " + std::to_string(round));
                const ByteVector key = random.Bytes(keyLength);
                // One to eight blocks, so that the step from block to block is tested too.
                const ByteVector blocks = random.Bytes(shape.blockSize * (1 + random.Below(8)));
                cipher->SetKey(key);
                const ByteVector ciphertext = Encrypt(*cipher, blocks);
                EXPECT_EQ(ToHex(ciphertext), ToHex(OpenSSLCrypt(reference, key, {}, blocks, true)));
                EXPECT_EQ(ToHex(Decrypt(*cipher, ciphertext)), ToHex(blocks));
            }
        }
    }
}

TEST(BlockCiphers, HaveTheirNamesSizesAndKeyLengths)
{
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        const std::unique_ptr<BlockCipher> cipher = GetBlockCipher(shape.name);
        EXPECT_EQ(cipher->Name(), shape.name);
        EXPECT_EQ(cipher->Clone()->Name(), shape.name);
        EXPECT_EQ(cipher->BlockSize(), shape.blockSize);
        EXPECT_EQ(cipher->ParallelBlocks(), 1u);
        const KeyLengthSpecification lengths = cipher->KeyLengthSpecification();
        EXPECT_EQ(lengths.minimum, shape.keyLengths.minimum);
        EXPECT_EQ(lengths.maximum, shape.keyLengths.maximum);
        EXPECT_EQ(lengths.multiple, shape.keyLengths.multiple);
    }
}

TEST(BlockCiphers, RefuseEveryOtherKeyLength)
{
    for (const Shape& shape : Shapes) {
        const std::unique_ptr<BlockCipher> cipher = GetBlockCipher(shape.name);
        for (size_t length = 0; length <= 40; ++length) {
            SCOPED_TRACE(std::string(shape.name) + " with " + std::to_string(length) + " bytes");
            // Every byte is the same, so TDEA gets equal part keys; it must accept them, since the
            // length alone decides.
            const ByteVector key(length, 0x5A);
            // For TDEA, 20 lies between 16 and 24 but leaves 4 when divided by 8, so it is
            // refused.
            const bool accepted = length >= shape.keyLengths.minimum && length <= shape.keyLengths.maximum &&
                                  length % shape.keyLengths.multiple == 0;
            if (accepted) {
                EXPECT_NO_THROW(cipher->SetKey(key));
            } else {
                EXPECT_THROW_TEXT(cipher->SetKey(key), InvalidKeyLength,
                                  std::string(shape.name) + " can't accept a key of length " + std::to_string(length));
            }
        }
    }
}

TEST(BlockCiphers, AClearedCipherOrACloneKnowsNothingOfTheKey)
{
    RandomData random(2);
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        // This cipher never gets a key. What it makes of the block is the measure for having
        // forgotten one.
        const std::unique_ptr<BlockCipher> fresh = GetBlockCipher(shape.name);
        const std::unique_ptr<BlockCipher> cipher = GetBlockCipher(shape.name);
        const ByteVector block = random.Bytes(shape.blockSize);
        cipher->SetKey(random.Bytes(shape.keyLengths.maximum));
        const ByteVector keyed = Encrypt(*cipher, block);

        const std::unique_ptr<BlockCipher> clone = cipher->Clone();
        EXPECT_EQ(ToHex(Encrypt(*clone, block)), ToHex(Encrypt(*fresh, block)));
        // Cloning must leave the key of the original in place.
        EXPECT_EQ(ToHex(Encrypt(*cipher, block)), ToHex(keyed));
        cipher->Clear();
        EXPECT_EQ(ToHex(Encrypt(*cipher, block)), ToHex(Encrypt(*fresh, block)));
        // Without this difference the equalities above would prove nothing about the key.
        EXPECT_NE(ToHex(Encrypt(*fresh, block)), ToHex(keyed));
    }
}

TEST(BlockCiphers, LeaveTheOutputAloneForNoBlocks)
{
    for (const Shape& shape : Shapes) {
        const std::unique_ptr<BlockCipher> cipher = GetBlockCipher(shape.name);
        ByteVector out(shape.blockSize, 0xA5);
        // The input is empty while the output has room for a block, so the number of blocks has to
        // come from the input.
        cipher->EncryptBlocks({}, out);
        cipher->DecryptBlocks({}, out);
        EXPECT_EQ(out, ByteVector(shape.blockSize, 0xA5)) << shape.name;
    }
}

TEST(TDEA, WithTwoKeysOrThreeEqualOnesIsWhatItsKeysMake)
{
    RandomData random(3);
    TDEA triple;
    DES single;
    for (int round = 0; round < 20; ++round) {
        const ByteVector k1 = random.Bytes(8);
        const ByteVector k2 = random.Bytes(8);
        const ByteVector blocks = random.Bytes(24);

        triple.SetKey(Concatenate({k1, k2, k1}));
        const ByteVector threeKeys = Encrypt(triple, blocks);
        // Two keys mean that the first is used again as the third.
        triple.SetKey(Concatenate({k1, k2}));
        EXPECT_EQ(ToHex(Encrypt(triple, blocks)), ToHex(threeKeys));

        // Triple DES encrypts, decrypts and encrypts again. With equal keys the first two steps
        // cancel out and single DES remains.
        triple.SetKey(Concatenate({k1, k1, k1}));
        single.SetKey(k1);
        EXPECT_EQ(ToHex(Encrypt(triple, blocks)), ToHex(Encrypt(single, blocks)));
        EXPECT_EQ(ToHex(Decrypt(triple, blocks)), ToHex(Decrypt(single, blocks)));
    }
}

TEST(DES, IgnoresTheParityBits)
{
    RandomData random(4);
    DES cipher;
    for (int round = 0; round < 20; ++round) {
        ByteVector key = random.Bytes(8);
        const ByteVector block = random.Bytes(8);
        cipher.SetKey(key);
        const ByteVector expected = Encrypt(cipher, block);
        // Flips the lowest bit of a byte or leaves it, at random. DES keeps parity in that bit and
        // takes only the other seven into its key schedule, so the result must not change.
        for (uint8_t& byte : key) byte ^= static_cast<uint8_t>(random.Below(2));
        cipher.SetKey(key);
        EXPECT_EQ(ToHex(Encrypt(cipher, block)), ToHex(expected));
    }
}
