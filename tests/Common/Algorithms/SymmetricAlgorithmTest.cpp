/*
 * Checks that SetKey passes a key on to KeySchedule only if its length fits the algorithm's
 * specification. The recorder stores the length that reached it, so a refused key can be told from
 * one that was scheduled.
 */
#include "Common/Algorithms/SymmetricAlgorithm.h"

#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

/// Remembers the length of the last key it was given.
class KeyLengthRecorder final : public SymmetricAlgorithm {
public:
    explicit KeyLengthRecorder(ZARNBase::KeyLengthSpecification lengths) : m_lengths(lengths) {}

    std::string Name() const override { return "Recorder"; }
    // -1 stands for no key, because 0 is a length that some specifications accept.
    void Clear() override { scheduled = -1; }
    ZARNBase::KeyLengthSpecification KeyLengthSpecification() const override { return m_lengths; }

    int scheduled = -1;

private:
    void KeySchedule(ByteSpan key) override { scheduled = static_cast<int>(key.size()); }

    ZARNBase::KeyLengthSpecification m_lengths;
};

} // namespace

TEST(SymmetricAlgorithm, TakesOnlyKeysOfAnAcceptedLength)
{
    // The three numbers act as minimum, maximum and step: {16, 24, 8} takes 16 and 24, refuses 20
    // as off the step, and 8 and 32 as out of range.
    const struct {
        ZARNBase::KeyLengthSpecification lengths;
        size_t length;
        bool accepted;
    } cases[] = {
        {{16, 24, 8}, 16, true},  {{16, 24, 8}, 24, true}, {{16, 24, 8}, 8, false},  {{16, 24, 8}, 20, false},
        {{16, 24, 8}, 32, false}, {{0, 128, 1}, 0, true},  {{0, 128, 1}, 128, true}, {{0, 128, 1}, 129, false},
    };
    // One byte longer than the largest accepted key, so that length 129 can be tried.
    const std::vector<uint8_t> key(129, 0x5A);
    for (const auto& [lengths, length, accepted] : cases) {
        KeyLengthRecorder algorithm(lengths);
        const ByteSpan given = ByteSpan(key).first(length);
        if (accepted) {
            algorithm.SetKey(given);
            EXPECT_EQ(algorithm.scheduled, static_cast<int>(length));
        } else {
            EXPECT_THROW_TEXT(algorithm.SetKey(given), InvalidKeyLength,
                              "Recorder can't accept a key of length " + std::to_string(length));
            // A refused key must not have reached KeySchedule.
            EXPECT_EQ(algorithm.scheduled, -1) << length;
        }
    }
}
