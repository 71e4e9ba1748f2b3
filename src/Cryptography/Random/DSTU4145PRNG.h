#pragma once

#include "Common/Algorithms/BlockCipher.h"
#include "Common/Runtime/RandomNumberGenerator.h"

namespace ZARNBase {

/// The pseudo-random bit generator of DSTU 4145-2002 over a block cipher E with key K: with D the encrypted time of
/// seeding and S the state, each bit is the lowest bit of X = E(S ^ D), after which S = E(X ^ D). Bytes are built
/// lowest bit first, at two encryptions a bit. It takes no lock: share it only through a SerializedPRNG.
class DSTU4145PRNG final : public RandomNumberGenerator {
public:
    /// Seeds from the source at once with the generator's minimum, the bits of two blocks and a key (384 for
    /// GOST 28147-89). The time-stamp source takes 10 ms a byte for that.
    /// \throws std::invalid_argument if either is null; what the source throws.
    DSTU4145PRNG(std::unique_ptr<BlockCipher> cipher, std::unique_ptr<EntropySource> source);

    /// Seeded from given values, for known-answer tests: the first longest-key bytes of `key`, the first block of
    /// `seed`, and `time` in place of the clock.
    /// \throws std::invalid_argument if the cipher or the source is null, or if `key` or `seed` is too short.
    DSTU4145PRNG(std::unique_ptr<BlockCipher> cipher, std::unique_ptr<EntropySource> source, ByteSpan key,
                 ByteSpan seed, uint64_t time);

    /// \throws PRNGUnseeded after Clear, with `out` untouched.
    void Randomize(MutableByteSpan out) override;
    bool IsSeeded() const override { return m_seeded; }
    void Clear() override;
    std::string Name() const override { return "DSTU4145PRNG"; }

    /// Polls the source until it has credited max(bits, minimum) bits. S and the key come from the collected bytes
    /// that follow the first (bits - minimum) / 8, and D from the clock; nothing of the previous seeding stays.
    /// If the source throws, the generator is unchanged.
    void Reseed(size_t bits) override;
    void SetEntropySource(std::unique_ptr<EntropySource> source) override { m_source = std::move(source); }
    void AddEntropy(ByteSpan) override {}

private:
    size_t BlockSize() const { return m_cipher->BlockSize(); }
    size_t KeyLength() const { return m_cipher->KeyLengthSpecification().maximum; }
    /// Keys the cipher and sets S; then D from the time.
    void Seed(ByteSpan key, ByteSpan state, uint64_t time);
    void Encrypt(MutableByteSpan block) const { m_cipher->EncryptBlocks(block, block); }

    std::unique_ptr<BlockCipher> m_cipher;
    SecureBuffer m_timeBlock; // D
    SecureBuffer m_state;     // S
    SecureBuffer m_work;      // X
    std::unique_ptr<EntropySource> m_source;
    bool m_seeded = false;
};

} // namespace ZARNBase
