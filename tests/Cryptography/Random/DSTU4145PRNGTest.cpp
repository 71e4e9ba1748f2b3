/*
 * Compares the generator with a plain model of the algorithm that is computed apart from it.
 * TestCipher notes each key and block that it is given in a CipherLog, and ScriptedSource deals
 * out known bytes and counts the polls. From the log and the entropy a test works out the key, the
 * seed and the time block, builds a Model from them and expects the same stream. The cipher holds
 * a reference to the log, so a test declares the log before the generator.
 */
#include "Cryptography/Random/DSTU4145PRNG.h"

#include "Common/Runtime/Clock.h"
#include "Cryptography/Random/EntropyAccumulator.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

constexpr size_t BlockSize = 8; // The shape of GOST 28147-89.
constexpr size_t KeySize = 32;

/// Stands for the block cipher: the first bytes of SHA-256(key || block). The generator never decrypts.
ByteVector TestEncrypt(ByteView key, ByteView block)
{
    ByteVector input(key.begin(), key.end());
    input.insert(input.end(), block.begin(), block.end());
    ByteVector digest = OpenSSL::Digest("SHA-256", input);
    // Cuts the 32 bytes of the digest down to the block's length, here 8. A block longer than the
    // digest would get zeros at its end instead.
    digest.resize(block.size());
    return digest;
}

/// What the generator does to its cipher, as the test sees it.
struct CipherLog {
    // Gains one entry for each key schedule, so its size tells how often the generator was keyed.
    std::vector<ByteVector> keys;
    // Blocks in the order of encryption. After a seeding the first one is the time block, which is
    // how the tests learn the time that the generator used.
    std::vector<ByteVector> inputs;
};

// Encrypts with TestEncrypt and records what it was asked to do. Copies made by Clone write to the
// same log but start without a key.
class TestCipher final : public BlockCipher {
public:
    explicit TestCipher(CipherLog& log) : m_log(log) {}

    std::string Name() const override { return "Test"; }
    void Clear() override { m_key.clear(); }
    // Inside the class the method hides the type of the same name, hence the qualified return
    // type.
    ZARNBase::KeyLengthSpecification KeyLengthSpecification() const override { return {16, KeySize, 16}; }
    // The leading :: is needed: a bare BlockSize would name this method, not the constant.
    size_t BlockSize() const override { return ::BlockSize; }
    void EncryptBlocks(ByteSpan in, MutableByteSpan out) const override
    {
        m_log.inputs.emplace_back(in.begin(), in.end());
        // The result is built in a vector of its own before the copy, so in and out may be the
        // same memory.
        const ByteVector encrypted = TestEncrypt(m_key, in);
        std::ranges::copy(encrypted, out.begin());
    }
    void DecryptBlocks(ByteSpan, MutableByteSpan) const override { ADD_FAILURE() << "The generator decrypts"; }
    std::unique_ptr<BlockCipher> Clone() const override { return std::make_unique<TestCipher>(m_log); }

private:
    void KeySchedule(ByteSpan key) override
    {
        m_key.assign(key.begin(), key.end());
        m_log.keys.push_back(m_key);
    }

    CipherLog& m_log;
    ByteVector m_key;
};

/// Hands out given bytes, one a poll, credited with 8 bits; throws when they run out.
class ScriptedSource final : public EntropySource {
public:
    explicit ScriptedSource(ByteVector bytes) : m_bytes(std::move(bytes)) {}

    std::string Name() const override { return "Scripted"; }
    void Poll(EntropyAccumulator& accumulator) override
    {
        // Tested before the count goes up, so a poll that fails is not counted and m_polls stays
        // within the bytes.
        if (m_polls == m_bytes.size()) throw std::runtime_error("Out of entropy");
        accumulator.Add({&m_bytes[m_polls++], 1});
        accumulator.Credit(8.0);
    }
    size_t Polls() const { return m_polls; }

private:
    ByteVector m_bytes;
    size_t m_polls = 0;
};

/// DSTU 4145-2002, the pseudo-random bit generator, written out plainly.
class Model {
public:
    // The time block is encrypted once here and then stays fixed; only the state changes from bit
    // to bit.
    Model(ByteView key, ByteView seed, ByteView timeBlock)
        : m_key(key.begin(), key.end()), m_state(seed.begin(), seed.end()), m_time(TestEncrypt(key, timeBlock))
    {
    }

    // Each bit takes two encryptions: x = E(state ^ time) gives the bit, then E(x ^ time) becomes
    // the next state. A byte thus costs 16 encryptions. Calls carry on from the state that the
    // last one left, so ten bytes and ten more equal twenty at once.
    ByteVector Bytes(size_t count)
    {
        ByteVector bytes(count);
        for (uint8_t& byte : bytes) {
            for (int bit = 0; bit < 8; ++bit) {
                const ByteVector x = TestEncrypt(m_key, Xor(m_state, m_time));
                m_state = TestEncrypt(m_key, Xor(x, m_time));
                // The lowest bit of x is the output, and the first bit drawn lands lowest in the
                // byte: 1, 0, 1 and then zeros give 0x05.
                byte |= static_cast<uint8_t>((x[0] & 1) << bit);
            }
        }
        return bytes;
    }

    // The length is that of a; b must be at least as long.
    static ByteVector Xor(ByteVector a, ByteView b)
    {
        for (size_t i = 0; i < a.size(); ++i) a[i] ^= b[i];
        return a;
    }

private:
    ByteVector m_key;
    ByteVector m_state;
    ByteVector m_time;
};

// Lowest byte first: 0x01D9123456789ABC becomes BC 9A 78 56 34 12 D9 01.
ByteVector TimeBlock(uint64_t time)
{
    ByteVector block(BlockSize);
    for (size_t i = 0; i < 8; ++i) block[i] = static_cast<uint8_t>(time >> 8 * i);
    return block;
}

ByteVector Drawn(RandomNumberGenerator& generator, size_t count)
{
    ByteVector bytes(count);
    generator.Randomize(bytes);
    return bytes;
}

// Copies the range without checking it, so offset + count must not pass the end of bytes.
ByteVector Slice(ByteView bytes, size_t offset, size_t count)
{
    return {bytes.begin() + static_cast<ptrdiff_t>(offset), bytes.begin() + static_cast<ptrdiff_t>(offset + count)};
}

} // namespace

TEST(DSTU4145PRNG, GivesTheBitsOfTheStandardFromAGivenKeySeedAndTime)
{
    RandomData random;
    // Key and seed are longer than needed, to show that their leading 32 and 8 bytes count and the
    // rest is left out.
    const ByteVector key = random.Bytes(KeySize + 5);
    const ByteVector seed = random.Bytes(BlockSize + 3);
    const uint64_t time = 0x01D9'1234'5678'9ABC;

    CipherLog log;
    // The source is empty and would throw at the first poll, so success also shows that a given
    // key and seed need no entropy.
    DSTU4145PRNG generator(std::make_unique<TestCipher>(log), std::make_unique<ScriptedSource>(ByteVector{}), key, seed,
                           time);
    // Shares the log with the first generator, whose entries come first; that is why the log is
    // looked at through front().
    DSTU4145PRNG twin(std::make_unique<TestCipher>(log), std::make_unique<ScriptedSource>(ByteVector{}), key, seed,
                      time);
    Model model(Slice(key, 0, KeySize), Slice(seed, 0, BlockSize), TimeBlock(time));

    EXPECT_TRUE(generator.IsSeeded());
    EXPECT_EQ(generator.Name(), "DSTU4145PRNG");
    EXPECT_EQ(log.keys.front(), Slice(key, 0, KeySize));
    EXPECT_EQ(log.inputs.front(), TimeBlock(time));

    // Pieces of every length, the empty one included, read the same stream.
    ByteVector expected = model.Bytes(100);
    ByteVector drawn;
    for (const size_t length : {0, 1, 7, 0, 92}) {
        const ByteVector piece = Drawn(generator, length);
        drawn.insert(drawn.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(Drawn(twin, 100), expected);
}

TEST(DSTU4145PRNG, SeedsFromTheLastBytesOfAtLeastItsMinimumOfEntropy)
{
    // Polls round the request up to whole bytes, while the skipped bytes round it down: 385 bits
    // take 49 polls, but 385 / 8 - 48 = 0 bytes are skipped. 392 bits also take 49 and skip 1; 512
    // bits take 64 and skip 16.
    struct Reseeding {
        size_t requestedBits;
        size_t polls;
        size_t skipped;
    };
    // The minimum is two blocks and a key: 384 bits.
    const Reseeding cases[] = {{0, 48, 0}, {100, 48, 0}, {384, 48, 0}, {385, 49, 0}, {392, 49, 1}, {512, 64, 16}};
    RandomData random;
    for (const Reseeding& reseeding : cases) {
        SCOPED_TRACE(reseeding.requestedBits);
        const ByteVector entropy = random.Bytes(100);
        CipherLog log;
        auto source = std::make_unique<ScriptedSource>(entropy);
        // Taken before the move. The object stays where it is, so the reference holds as long as
        // the generator keeps the source.
        const ScriptedSource& polled = *source;
        DSTU4145PRNG generator(std::make_unique<TestCipher>(log), std::move(source), random.Bytes(KeySize),
                               random.Bytes(BlockSize), 0);
        // Forgets the key and the time block of the constructor, so that index 0 below belongs to
        // the reseed.
        log = {};

        // The generator reads the clock itself, so its time can't be known beforehand, only
        // bounded by a reading on either side.
        const uint64_t before = SystemTimeNanoseconds();
        generator.Reseed(reseeding.requestedBits);
        const uint64_t after = SystemTimeNanoseconds();
        EXPECT_EQ(polled.Polls(), reseeding.polls);

        // Bytes [e, e + 8) and [e + 40, e + 48) give S, the key lies between them.
        const size_t e = reseeding.skipped;
        ASSERT_EQ(log.keys.size(), 1u);
        EXPECT_EQ(log.keys[0], Slice(entropy, e + BlockSize, KeySize));
        const ByteVector timeBlock = log.inputs.at(0);
        const uint64_t time = LoadLittleEndian<uint64_t>(timeBlock.data());
        EXPECT_GE(time, before);
        EXPECT_LE(time, after);

        const ByteVector seed = Model::Xor(Slice(entropy, e, BlockSize), Slice(entropy, e + BlockSize + KeySize, 8));
        EXPECT_EQ(Drawn(generator, 16), Model(log.keys[0], seed, timeBlock).Bytes(16));
    }
}

TEST(DSTU4145PRNG, SeedsItselfAtOnceAndSurvivesAFailingSource)
{
    RandomData random;
    // Enough for one seeding of 48 bytes and part of a second.
    const ByteVector entropy = random.Bytes(48 + 20);
    CipherLog log;
    auto source = std::make_unique<ScriptedSource>(entropy);
    const ScriptedSource& polled = *source;
    DSTU4145PRNG generator(std::make_unique<TestCipher>(log), std::move(source));
    EXPECT_EQ(polled.Polls(), 48u);
    ASSERT_EQ(log.keys.size(), 1u);
    const ByteVector timeBlock = log.inputs.at(0);
    Model model(log.keys[0], Model::Xor(Slice(entropy, 0, 8), Slice(entropy, 40, 8)), timeBlock);
    EXPECT_EQ(Drawn(generator, 10), model.Bytes(10));

    // Twenty bytes are left, too few for another seeding: the generator goes on as before.
    EXPECT_THROW_TEXT(generator.Reseed(0), std::runtime_error, "Out of entropy");
    // No new key was set, so the failure came before the generator touched its cipher. The next
    // draw follows on from the model's first ten bytes, which shows that state and time block were
    // kept as well.
    EXPECT_EQ(log.keys.size(), 1u);
    EXPECT_EQ(Drawn(generator, 10), model.Bytes(10));

    // 47 bytes are one short of a seeding, and here the constructor itself lets the exception out.
    CipherLog unused;
    EXPECT_THROW_TEXT(
        DSTU4145PRNG(std::make_unique<TestCipher>(unused), std::make_unique<ScriptedSource>(Slice(entropy, 0, 47))),
        std::runtime_error, "Out of entropy");
}

TEST(DSTU4145PRNG, RefusesToRunUnseededOrWithoutItsParts)
{
    CipherLog log;
    // 96 bytes serve exactly two seedings: that of the constructor and the one after Clear.
    DSTU4145PRNG generator(std::make_unique<TestCipher>(log), std::make_unique<ScriptedSource>(RandomData().Bytes(96)));
    generator.Clear();
    EXPECT_FALSE(generator.IsSeeded());
    // The filler shows that a refused call leaves the caller's buffer alone.
    ByteVector out(4, 0xAA);
    EXPECT_THROW_TEXT(generator.Randomize(out), PRNGUnseeded, "PRNG not seeded - DSTU4145PRNG");
    EXPECT_EQ(out, ByteVector(4, 0xAA));
    generator.Reseed(0);
    EXPECT_TRUE(generator.IsSeeded());
    EXPECT_NO_THROW(generator.Randomize(out));

    // Taking the source away is allowed; it is the next reseed that complains.
    generator.SetEntropySource(nullptr);
    EXPECT_THROW_TEXT(generator.Reseed(0), std::invalid_argument, "PRNG - no entropy source");
    // A missing cipher is reported in the same words as a missing source.
    EXPECT_THROW_TEXT(DSTU4145PRNG(nullptr, std::make_unique<ScriptedSource>(ByteVector(48))), std::invalid_argument,
                      "PRNG - no entropy source");
    EXPECT_THROW_TEXT(DSTU4145PRNG(std::make_unique<TestCipher>(log), nullptr), std::invalid_argument,
                      "PRNG - no entropy source");
    EXPECT_THROW(DSTU4145PRNG(std::make_unique<TestCipher>(log), std::make_unique<ScriptedSource>(ByteVector{}),
                              ByteVector(KeySize - 1), ByteVector(BlockSize), 0),
                 std::invalid_argument);
}
