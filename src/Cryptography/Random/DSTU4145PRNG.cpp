/*
 * Produces random bytes one bit at a time from a block cipher, a running state and an encrypted
 * time block. The state and key come either from the entropy source through Reseed or from the
 * caller, and both ways end in Seed. Randomize refuses to run before that or after Clear. The
 * state carries on from call to call, while the time block stays fixed until the next Seed.
 */
#include "Cryptography/Random/DSTU4145PRNG.h"

#include "Common/Runtime/Clock.h"
#include "Cryptography/Random/EntropyAccumulator.h"

#include <stdexcept>

namespace ZARNBase {
namespace {

/// Keeps every byte that it is fed, for one reseeding.
class TSCRandomGeneratorEntropy final : public BufferedComputation {
public:
    size_t OutputLength() const override { return m_collected.size(); }
    void Update(ByteSpan bytes) override { m_collected.Append(bytes); }
    ByteSpan Collected() const { return m_collected; }

private:
    void WriteResult(MutableByteSpan out) override
    {
        CopyWhatFits(out, m_collected);
        m_collected.Resize(0);
    }

    SecureBuffer m_collected;
};

void CheckParts(const BlockCipher* cipher, const EntropySource* source)
{
    if (!cipher || !source) throw std::invalid_argument("PRNG - no entropy source");
}

} // namespace

DSTU4145PRNG::DSTU4145PRNG(std::unique_ptr<BlockCipher> cipher, std::unique_ptr<EntropySource> source)
    : m_cipher(std::move(cipher)), m_source(std::move(source))
{
    CheckParts(m_cipher.get(), m_source.get());
    // A request of 0 bits is raised to the minimum in Reseed.
    Reseed(0);
}

DSTU4145PRNG::DSTU4145PRNG(std::unique_ptr<BlockCipher> cipher, std::unique_ptr<EntropySource> source, ByteSpan key,
                           ByteSpan seed, uint64_t time)
    : m_cipher(std::move(cipher)), m_source(std::move(source))
{
    CheckParts(m_cipher.get(), m_source.get());
    if (key.size() < KeyLength() || seed.size() < BlockSize()) {
        throw std::invalid_argument("PRNG - key or seed too short for " + m_cipher->Name());
    }
    // Bytes beyond the needed lengths are ignored. The same key, seed and time give the same
    // output.
    Seed(key.first(KeyLength()), seed.first(BlockSize()), time);
}

void DSTU4145PRNG::Randomize(MutableByteSpan out)
{
    if (!m_seeded) throw PRNGUnseeded(Name());
    for (uint8_t& byte : out) {
        uint8_t bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
            // With time block t, x = E(state ^ t) gives one output bit, the lowest of its first
            // byte, and E(x ^ t) is the next state. A byte therefore costs 16 encryptions, and its
            // lowest bit comes first.
            m_work.CopyFrom(m_state);
            XorBuffers(m_work, m_timeBlock);
            Encrypt(m_work);
            bits = static_cast<uint8_t>(bits | (m_work[0] & 1) << bit);
            m_state.CopyFrom(m_work);
            XorBuffers(m_state, m_timeBlock);
            Encrypt(m_state);
        }
        byte = bits;
    }
    // The last x led directly to the current state, so it is not left in memory.
    m_work.Zeroize();
}

void DSTU4145PRNG::Clear()
{
    m_cipher->Clear();
    m_timeBlock.Resize(0);
    m_state.Resize(0);
    m_work.Resize(0);
    m_seeded = false;
}

void DSTU4145PRNG::Reseed(size_t bits)
{
    if (!m_source) throw std::invalid_argument("PRNG - no entropy source");
    const size_t blockSize = BlockSize();
    const size_t keyLength = KeyLength();
    // Two blocks and a key, at 8 bits a byte.
    const size_t minimum = 16 * blockSize + 8 * keyLength;
    bits = std::max(bits, minimum);
    // With a block of 16 bytes and a key of 32, the minimum is 512 bits; a request for 1024 passes
    // over the first 64 bytes.
    const size_t skipped = (bits - minimum) / 8;

    TSCRandomGeneratorEntropy collector;
    EntropyAccumulatorBufferedComputation accumulator(collector);
    while (accumulator.Estimate() < static_cast<double>(bits)) m_source->Poll(accumulator);

    const ByteSpan collected = collector.Collected();
    ZARN_ASSERT(collected.size() >= skipped + 2 * blockSize + keyLength, "A source credits at most 8 bits a byte");
    const ByteSpan used = collected.subspan(skipped);
    // The used bytes are a block, the key and another block, at 0, 16 and 48 for those sizes. The
    // two blocks are combined into the state.
    SecureBuffer state(used.first(blockSize));
    XorBuffers(state, used.subspan(blockSize + keyLength, blockSize));
    Seed(used.subspan(blockSize, keyLength), state, SystemTimeNanoseconds());
}

void DSTU4145PRNG::Seed(ByteSpan key, ByteSpan state, uint64_t time)
{
    // The key must be in place before the time block is encrypted below.
    m_cipher->SetKey(key);
    m_state.Set(state);
    m_work.Resize(BlockSize());
    // Emptied first, so that on a reseed no bytes of the old block remain behind the eight of the
    // time.
    m_timeBlock.Resize(0);
    m_timeBlock.Resize(BlockSize());
    std::array<uint8_t, sizeof time> timeBytes{};
    StoreLittleEndian(time, timeBytes.data());
    m_timeBlock.CopyFrom(timeBytes);
    Encrypt(m_timeBlock);
    m_seeded = true;
}

} // namespace ZARNBase
