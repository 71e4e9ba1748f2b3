/*
 * Tests the GOST 34.311 hash against stored digests, against itself with different cuts of the
 * input, and through lookup by an s-box name. Where a test reuses an object, it relies on Final,
 * Process or Clear to bring back the initial state, and so checks that as well.
 */
#include "Cryptography/Hash/GOST34311.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/SCANName.h"
#include "Cryptography/Hash/HashLookup.h"
#include "Support/Cases.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

using namespace ZARNBase;

TEST(GOST34311, GivesThePublishedDigests)
{
    for (const Case& example : ReadCases("gost34311.txt")) {
        SCOPED_TRACE(example.Name());
        // The case names the hash, so one file can cover several s-boxes.
        const std::unique_ptr<HashFunction> hash = GetHashFunction(example.Text("hash"));
        EXPECT_EQ(ToHex(hash->Process(example.Bytes("message"))), example.Text("digest"));
    }
}

TEST(GOST34311, GivesOneDigestHoweverTheMessageIsCut)
{
    // GOST 34.311 has no independent implementation at hand: a message in one piece is the reference for the same
    // message cut at and around the 32-byte blocks, where the padding and the control sum differ.
    RandomData random(34311);
    // Both objects serve all lengths and cuts, so a state left over from one message would spoil
    // the next comparison.
    GOST34311 pieces("SBox1");
    GOST34311 whole("SBox1");
    std::string previous;
    for (const size_t length : {1, 31, 32, 33, 63, 64, 65, 100, 257}) {
        SCOPED_TRACE(length);
        const ByteVector message = random.Bytes(length);
        const std::string expected = ToHex(whole.Process(message));
        for (const size_t largest : {1, 7, 31, 32, 33, 96}) {
            random.InPieces(message, largest, [&](ByteView piece) { pieces.Update(piece); });
            ASSERT_EQ(ToHex(pieces.Final()), expected) << "in pieces of up to " << largest;
        }
        // Guards against a hash that ignores its input, which would pass the comparison of cuts.
        EXPECT_NE(expected, previous);
        previous = expected;
    }
}

TEST(GOST34311, TakesItsSBoxByName)
{
    const struct {
        const char* request;
        const char* name;
    } rows[] = {{"GOST34311", "GOST34311"},
                {"GOST34311(SBox1)", "GOST34311(SBox1)"},
                {"GOST34311(PRNGSBox1)", "GOST34311(PRNGSBox1)"},
                {"GOST34311(PRNGSBox2)", "GOST34311(PRNGSBox2)"}};
    std::vector<std::string> digests;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.request);
        const std::unique_ptr<HashFunction> hash = FindBaseHashFunction(SCANName(row.request));
        ASSERT_TRUE(hash);
        EXPECT_EQ(hash->Name(), row.name);
        EXPECT_EQ(hash->Clone()->Name(), row.name);
        EXPECT_EQ(hash->OutputLength(), 32u);
        EXPECT_EQ(hash->HashBlockSize(), 32u);
        digests.push_back(ToHex(hash->Process(ToBytes("abc"))));
    }
    // Each s-box gives its own hash.
    std::ranges::sort(digests);
    // After sorting, equal digests would be neighbours, and unique returns the surplus ones; a
    // range starting at the end means that all four differ, the one without an argument included.
    EXPECT_EQ(std::ranges::unique(digests).begin(), digests.end());

    // Near misses in case, a trailing space or a missing digit must be refused rather than
    // replaced by a default s-box.
    for (const char* unknown : {"sbox1", "SBox1 ", "PRNGSBox"}) {
        EXPECT_THROW_TEXT(FindBaseHashFunction(SCANName(std::string("GOST34311(") + unknown + ")")),
                          std::invalid_argument, std::string("GOST 28147 - unknown s-box - ") + unknown);
    }
}

TEST(GOST34311, StartsANewMessageAfterFinalAndClear)
{
    GOST34311 hash("SBox1");
    const ByteVector message = ToBytes("message digest");
    hash.Update(ToBytes("an earlier message"));
    // The digest itself doesn't matter here; the call just ends the earlier message.
    static_cast<void>(hash.Final());
    EXPECT_EQ(ToHex(hash.Process(message)), "AD4434ECB18F2C99B60CBE59EC3D2469582B65273F48DE72DB2FDE16A4889A4D");
    hash.Update(ToBytes("pending input"));
    // Clear has to drop input that was never finished, or the digest below would cover it too.
    hash.Clear();
    EXPECT_EQ(ToHex(hash.Process(message)), "AD4434ECB18F2C99B60CBE59EC3D2469582B65273F48DE72DB2FDE16A4889A4D");
}
