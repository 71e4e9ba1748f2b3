/*
 * Tests how processors cut, hold back and pass on data, and how cipher, MAC and hash processors
 * treat lengths and message ends. Small stand-alone classes record what reaches them: Gatherer
 * sees the calls of BufferedProcessor, Recorder the writes of the processor before it, and
 * CountingMAC gives a result that can be predicted by hand. Counter mode and digests are compared
 * with OpenSSL. Several tests send two messages through one object to show that state starts
 * afresh.
 */
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Pipes/Channel.h"
#include "Cryptography/Cipher/BufferedProcessor.h"
#include "Cryptography/Cipher/CFB.h"
#include "Cryptography/Cipher/CTRBE.h"
#include "Cryptography/Cipher/CipherFactory.h"
#include "Cryptography/Cipher/DigestProcessors.h"
#include "Cryptography/Cipher/StreamCipherProcessor.h"
#include "OpenSSLCiphers.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

using namespace ZARNBase;
using testing::ElementsAre;

namespace {

/// What a BufferedProcessor hands on, call by call.
class Gatherer final : public BufferedProcessor {
public:
    Gatherer(size_t mainBlock, size_t finalMinimum) : BufferedProcessor(mainBlock, finalMinimum) {}

    std::vector<size_t> blockCalls;
    std::vector<size_t> finalCalls;
    ByteVector received;

private:
    void ProcessBlocks(ByteSpan blocks) override { Receive(blockCalls, blocks); }
    void ProcessFinal(ByteSpan rest) override { Receive(finalCalls, rest); }

    // Notes the size of each call in the given list and appends the bytes to one shared buffer, so
    // a test can check the cuts and the order of the data separately.
    void Receive(std::vector<size_t>& calls, ByteSpan bytes)
    {
        calls.push_back(bytes.size());
        received.insert(received.end(), bytes.begin(), bytes.end());
    }
};

// Lets a test check the total handed on without fixing how it was split into calls.
size_t Sum(const std::vector<size_t>& sizes)
{
    size_t sum = 0;
    for (const size_t size : sizes) sum += size;
    return sum;
}

/// Keeps the sizes of the writes that reach it.
class Recorder final : public Processor {
public:
    explicit Recorder(std::vector<size_t>& sizes) : m_sizes(sizes) {}

    std::string Name() const override { return "Recorder"; }
    void Write(ByteSpan bytes) override { m_sizes.push_back(bytes.size()); }

private:
    // Held by reference, so the vector must outlive the processor, which the channel of processors
    // owns after attaching.
    std::vector<size_t>& m_sizes;
};

/// A MAC whose result is the count of bytes given, then the key, then zeros.
class CountingMAC final : public MessageAuthenticationCode {
public:
    size_t OutputLength() const override { return 8; }
    void Update(ByteSpan bytes) override { m_count += bytes.size(); }
    std::string Name() const override { return "Counting"; }
    void Clear() override { m_count = 0; }
    ZARNBase::KeyLengthSpecification KeyLengthSpecification() const override { return {1, 4, 1}; }
    std::unique_ptr<MessageAuthenticationCode> Clone() const override { return std::make_unique<CountingMAC>(); }

private:
    void KeySchedule(ByteSpan key) override { m_key.assign(key.begin(), key.end()); }
    // For the key AABB and the message "abc" this writes 03 AA BB and five zeros. The key has at
    // most 4 bytes, so it fits behind the count in the 8 bytes of output.
    void WriteResult(MutableByteSpan out) override
    {
        std::ranges::fill(out, 0);
        out[0] = static_cast<uint8_t>(m_count);
        std::ranges::copy(m_key, out.begin() + 1);
        // Ends the message; without the reset a second message of 3 bytes would report 6.
        m_count = 0;
    }

    size_t m_count = 0;
    ByteVector m_key;
};

} // namespace

TEST(BufferedProcessor, HoldsBackTheFinalMinimum)
{
    Gatherer first(64, 16);
    // Of 100 bytes one block of 64 can go, since 36 remain and cover the minimum of 16. The rest
    // is short of another main block and waits for Final.
    first.Write(ByteVector(100));
    EXPECT_THAT(first.blockCalls, ElementsAre(64));
    first.Final();
    EXPECT_THAT(first.finalCalls, ElementsAre(36));

    Gatherer second(16, 0);
    second.Write(ByteVector(5));
    second.Write(ByteVector(20));
    // 5 and 20 bytes make 25: 16 are passed on and 9 wait. Only the sum is checked, as the number
    // of calls is left open.
    EXPECT_EQ(Sum(second.blockCalls), 16u);
    second.Final();
    EXPECT_THAT(second.finalCalls, ElementsAre(9));

    Gatherer third(16, 0);
    third.Write(ByteVector(5));
    // 5 and 27 bytes make exactly two blocks, and with a minimum of zero nothing is held back.
    // Final must still make its one call, with an empty rest.
    third.Write(ByteVector(27));
    third.Write({});
    EXPECT_EQ(Sum(third.blockCalls), 32u);
    third.Final();
    EXPECT_THAT(third.finalCalls, ElementsAre(0));
}

TEST(BufferedProcessor, RefusesToEndShortOfTheFinalMinimumAndKeepsWhatItHeld)
{
    Gatherer gatherer(64, 16);
    gatherer.Write(ByteVector(10, 1));
    // The failed end must leave the 10 bytes in place, so that 6 more reach the minimum of 16 and
    // a second Final succeeds with all of them in order.
    EXPECT_THROW_TEXT(gatherer.Final(), std::runtime_error, "Not enough final input");
    gatherer.Write(ByteVector(6, 2));
    gatherer.Final();
    EXPECT_THAT(gatherer.finalCalls, ElementsAre(16));
    EXPECT_EQ(ToHex(gatherer.received), "01010101010101010101020202020202");
}

TEST(BufferedProcessor, RefusesAnEmptyMainBlockOrOneShorterThanTheFinal)
{
    EXPECT_THROW_TEXT(Gatherer(0, 0), std::invalid_argument, "Zero length main block");
    EXPECT_THROW_TEXT(Gatherer(8, 9), std::invalid_argument, "Final block more then main block");
    // Equal lengths are the limit that is still allowed.
    EXPECT_NO_THROW(Gatherer(8, 8));
}

TEST(BufferedProcessor, PassesEveryByteOnInOrderInWholeMainBlocks)
{
    RandomData random;
    for (int round = 0; round < 300; ++round) {
        const size_t mainBlock = 1 + random.Below(40);
        // The minimum must not exceed the main block, or the constructor would throw.
        const size_t finalMinimum = random.Below(mainBlock + 1);
        SCOPED_TRACE("M = " + std::to_string(mainBlock) + ", F = " + std::to_string(finalMinimum));
        Gatherer gatherer(mainBlock, finalMinimum);
        const ByteVector message = random.Bytes(random.Below(10 * mainBlock));
        size_t written = 0;
        random.InPieces(message, 3 * mainBlock, [&](ByteView piece) {
            gatherer.Write(piece);
            written += piece.size();
            // Written bytes that haven't been passed on are still held. They must cover the
            // minimum, or be everything while less than that has arrived, and one byte more than
            // the upper bound would have released another main block. For 64 and 16 the range is
            // 16 to 79.
            const size_t held = written - Sum(gatherer.blockCalls);
            EXPECT_GE(held, std::min(written, finalMinimum));
            EXPECT_LE(held, finalMinimum + mainBlock - 1);
        });
        for (const size_t size : gatherer.blockCalls) EXPECT_EQ(size % mainBlock, 0u);
        // A message below the minimum can't be ended, so this round stops at the exception.
        if (message.size() < finalMinimum) {
            EXPECT_THROW(gatherer.Final(), std::runtime_error);
            continue;
        }
        gatherer.Final();
        // The rest comes in a single call, however many writes came before it.
        ASSERT_EQ(gatherer.finalCalls.size(), 1u);
        EXPECT_GE(gatherer.finalCalls[0], finalMinimum);
        EXPECT_EQ(ToHex(gatherer.received), ToHex(message));
    }
}

TEST(StreamCipherProcessor, SendsInPiecesOfAtMost4096Bytes)
{
    std::vector<size_t> sizes;
    std::unique_ptr<KeyedProcessor> processor =
        GetKeyedCipherProcessor("AES-128/CTR-BE", ByteVector(16), {}, CipherDirection::Encrypt);
    processor->AttachAtEnd(std::make_unique<Recorder>(sizes));
    // An empty write must not reach the next processor, not even as a write of zero bytes.
    processor->Write({});
    EXPECT_TRUE(sizes.empty());
    // 10000 is twice 4096 plus 1808, and the short remainder goes out at once because a stream
    // cipher has no block to fill.
    processor->Write(ByteVector(10000));
    EXPECT_THAT(sizes, ElementsAre(4096, 4096, 1808));
}

TEST(CTRBE, CarriesThroughTheWholeCounterAndWrapsRound)
{
    const ByteVector key(16, 0x3C);
    const ByteVector allOnes(16, 0xFF);
    // Encrypting zeros returns the keystream itself, which can then be compared with encrypted
    // counter blocks.
    const SecureBuffer keystream = RunThroughChannel(
        GetKeyedCipherProcessor("AES-128/CTR-BE", key, allOnes, CipherDirection::Encrypt), ByteVector(32));
    // Plain ECB over the two expected counter values, all FF and then all zeros, shows that the
    // carry runs through all 16 bytes and drops off the top.
    const ByteVector expected = OpenSSLCrypt("AES-128-ECB", key, {}, Concatenate({allOnes, ByteVector(16)}), true);
    EXPECT_EQ(ToHex(keystream), ToHex(expected));

    // The counter of an 8-byte IV grows in the zero bytes after it.
    const ByteVector shortIV = FromHex("0011223344556677");
    const SecureBuffer second = RunThroughChannel(
        GetKeyedCipherProcessor("AES-128/CTR-BE", key, shortIV, CipherDirection::Encrypt), ByteVector(32));
    EXPECT_EQ(ToHex(second),
              ToHex(OpenSSLCrypt("AES-128-ECB", key, {},
                                 FromHex("00112233445566770000000000000000 00112233445566770000000000000001"), true)));
}

TEST(CFB, TakesWholeBytesUpToABlockOfFeedback)
{
    const auto aes = [] { return GetBlockCipher("AES-128"); };
    // A feedback of 128 bits is the full AES block, which is also the default. 40 bytes cover two
    // blocks and a partial one.
    EXPECT_EQ(ToHex(RunThroughChannel(
                  GetKeyedCipherProcessor("AES-128/CFB(128)", ByteVector(16), ByteVector(16), CipherDirection::Encrypt),
                  ByteVector(40))),
              ToHex(RunThroughChannel(
                  GetKeyedCipherProcessor("AES-128/CFB", ByteVector(16), ByteVector(16), CipherDirection::Encrypt),
                  ByteVector(40))));
    EXPECT_NO_THROW(CFBEncryption(aes(), 8));
    EXPECT_NO_THROW(CFBDecryption(aes(), 128));
    // 1, 7 and 12 bits aren't whole bytes, while 136 and 256 are whole bytes but exceed the
    // 128-bit block.
    for (const size_t bits : {1, 7, 12, 136, 256}) {
        EXPECT_THROW_TEXT(CFBEncryption(aes(), bits), std::invalid_argument,
                          "Invalid feedback size " + std::to_string(bits));
    }
}

TEST(MACProcessor, SendsOneResultForEachMessageCutToItsOutputLength)
{
    // An output length of 0 means the full result, and 20 is beyond the 8 bytes that the MAC
    // gives, so it yields 8.
    const std::pair<size_t, const char*> cases[] = {
        {0, "03AABB0000000000"}, {2, "03AA"}, {8, "03AABB0000000000"}, {20, "03AABB0000000000"}};
    for (const auto& [outputLength, expected] : cases) {
        Channel channel;
        auto mac = std::make_unique<MACProcessor>(std::make_unique<CountingMAC>(), outputLength);
        mac->SetKey(FromHex("AABB"));
        channel.Append(std::move(mac));
        // Both messages have 3 bytes and must give the same result, which fails if the count or
        // the key doesn't carry over correctly between them.
        channel.ProcessMessage("abc");
        channel.ProcessMessage("xyz");
        EXPECT_EQ(ToHex(channel.ReadAll(0)), expected) << outputLength;
        EXPECT_EQ(ToHex(channel.ReadAll(1)), expected) << outputLength;
    }
}

TEST(MACProcessor, TakesNoIVAndChecksTheKeyLength)
{
    MACProcessor processor(std::make_unique<CountingMAC>());
    EXPECT_EQ(processor.Name(), "Counting");
    // An empty IV counts as none and passes, while a real one of 8 bytes is refused.
    EXPECT_NO_THROW(processor.SetIV({}));
    EXPECT_FALSE(processor.ValidIVLength(8));
    EXPECT_THROW_TEXT(processor.SetIV(ByteVector(8)), InvalidIVLength, "IV length 8 is invalid for Counting");
    EXPECT_TRUE(processor.ValidKeyLength(4));
    EXPECT_FALSE(processor.ValidKeyLength(5));
    EXPECT_THROW_TEXT(processor.SetKey(ByteVector(5)), InvalidKeyLength, "Counting can't accept a key of length 5");
    EXPECT_THROW_TEXT(MACProcessor("NoSuchMAC(AES-128)", ByteVector(16)), AlgorithmNotFound,
                      "Could not find any algorithm NoSuchMAC(AES-128)");
}

TEST(HashProcessor, SendsTheDigestOfEachMessageCutToItsOutputLength)
{
    const ByteVector first = ToBytes("abc");
    const ByteVector second(1000, 0x61);
    for (const size_t outputLength : {0, 1, 20, 32, 64}) {
        SCOPED_TRACE(outputLength);
        auto processor = std::make_unique<HashProcessor>(GetHashFunction("SHA-256"), outputLength);
        EXPECT_EQ(processor->Name(), "SHA-256");
        Channel channel(std::move(processor));
        channel.ProcessMessage(first);
        channel.BeginMessage();
        // The cut at 333 falls inside a 64-byte block of SHA-256, 13 bytes after the fifth, so the
        // hash has to join the two writes.
        channel.Write(ByteView(second).first(333));
        channel.Write(ByteView(second).subspan(333));
        channel.EndMessage();
        // Zero stands for the whole digest, and 64 is limited to the 32 bytes that SHA-256 has.
        const size_t kept = outputLength == 0 ? 32 : std::min<size_t>(outputLength, 32);
        EXPECT_EQ(ToHex(channel.ReadAll(0)), ToHex(ByteView(OpenSSL::Digest("SHA-256", first)).first(kept)));
        EXPECT_EQ(ToHex(channel.ReadAll(1)), ToHex(ByteView(OpenSSL::Digest("SHA-256", second)).first(kept)));
    }
}
