/*
 * Writes and removes the padding of a message's last block and picks a method by name. PaddingFor
 * lets the method write into a full block and then cuts it to the length the method reports. On
 * the way back, Unpad returns how many bytes of the block belong to the message, or throws
 * DecodingError if the padding is malformed.
 */
#include "Cryptography/Cipher/ModePadding.h"

namespace ZARNBase {

namespace {

constexpr uint8_t OneBit = 0x80;
// Logs of the check in PKCS7Padding::PaddingMethod have always shown these texts, and its line.
constexpr const char* PadValueCheck = "PadValue equals to BytesRemaining";
constexpr const char* PadOverflow = "Overflow in PKCS7-padding";

} // namespace

SecureBuffer BlockCipherModePaddingMethod::PaddingFor(size_t messageLength, size_t blockSize) const
{
    const size_t bytesInLast = messageLength % blockSize;
    SecureBuffer padding(blockSize);
    PaddingMethod(padding, bytesInLast);
    // For 13 bytes and a block size of 8, bytesInLast is 5 and 3 bytes remain. A 16-byte message
    // gets a whole block of 8, except with NoPadding, which adds nothing.
    padding.Resize(PaddingLength(blockSize, bytesInLast));
    return padding;
}

void PKCS7Padding::PaddingMethod(MutableByteSpan out, size_t bytesInLast) const
{
    const size_t count = PaddingLength(out.size(), bytesInLast);
    // The count is stored in a single byte, so it must not exceed 255.
    if (count > UINT8_MAX) AssertionFailureAt(PadValueCheck, PadOverflow, __PRETTY_FUNCTION__, __FILE__, __LINE__);
    // Fills the whole block, beyond `count` too; PaddingFor cuts off the surplus.
    std::ranges::fill(out, static_cast<uint8_t>(count));
}

namespace {

/// For the paddings that end in their own length, with `filler` in the bytes before it.
size_t UnpadWithCount(ByteSpan block, uint8_t filler, std::string_view name)
{
    const size_t count = block.empty() ? 0 : block.back();
    // No early exit: the time must not tell which byte was wrong.
    const auto bit = [](bool condition) { return static_cast<unsigned>(condition); };
    // An empty block has count 0 and fails here.
    unsigned valid = bit(count != 0) & bit(count <= block.size());
    // Bytes before the padding pass whatever they hold; the rest must equal the filler. With 8
    // bytes and a count of 3, only indexes 5 and 6 are compared, the last byte being the count
    // itself. The bitwise operators, unlike && and ||, evaluate both sides.
    for (size_t i = 0; i + 1 < block.size(); ++i) valid &= bit(i + count < block.size()) | bit(block[i] == filler);
    if (valid == 0) throw DecodingError(name);
    return block.size() - count;
}

} // namespace

size_t PKCS7Padding::Unpad(ByteSpan block) const
{
    return UnpadWithCount(block, block.empty() ? 0 : block.back(), Name());
}

void X923Padding::PaddingMethod(MutableByteSpan out, size_t bytesInLast) const
{
    const MutableByteSpan padding = out.first(PaddingLength(out.size(), bytesInLast));
    std::ranges::fill(padding, 0);
    // Overwrites the last zero with the length, so three bytes of padding are 00 00 03.
    padding.back() = static_cast<uint8_t>(padding.size());
}

size_t X923Padding::Unpad(ByteSpan block) const
{
    return UnpadWithCount(block, 0, Name());
}

void OneAndZerosPadding::PaddingMethod(MutableByteSpan out, size_t) const
{
    ZARN_ASSERT(!out.empty(), "One-and-zeros padding writes at least the one bit");
    std::ranges::fill(out, 0);
    out.front() = OneBit;
}

size_t OneAndZerosPadding::Unpad(ByteSpan block) const
{
    size_t end = block.size();
    while (end > 0 && block[end - 1] == 0) --end;
    // Only the last marker and the zeros after it are removed, so 41 80 80 00 yields two message
    // bytes. An empty or all-zero block has no marker and throws.
    if (end == 0 || block[end - 1] != OneBit) throw DecodingError(Name());
    return end - 1;
}

std::unique_ptr<BlockCipherModePaddingMethod> GetPaddingMethod(std::string_view name, std::string_view defaultName)
{
    const std::string_view nameOrDefault = name.empty() ? defaultName : name;
    if (nameOrDefault == "NoPadding") return std::make_unique<NoPadding>();
    if (nameOrDefault == "PKCS7") return std::make_unique<PKCS7Padding>();
    // Compares `name` itself, so these two must be asked for explicitly and cannot serve as the
    // default.
    if (name == "OneAndZeros") return std::make_unique<OneAndZerosPadding>();
    if (name == "X923") return std::make_unique<X923Padding>();
    throw AlgorithmNotFound(name);
}

} // namespace ZARNBase
