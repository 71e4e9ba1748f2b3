#pragma once

#include "Common/Codecs/DecoderChecking.h"
#include "Common/Codecs/TextEncoder.h"

// White space here is tab, line feed and space, but not carriage return. Decoding throws std::invalid_argument.

namespace ZARNBase {

enum class HexCase { Uppercase, Lowercase };

/// `out` has room for two digits a byte.
void HexEncode(MutableByteSpan out, ByteSpan bytes, bool upperCase = true);
std::string HexEncodeBytes(ByteSpan bytes, bool upperCase = true);
inline std::string HexEncodeBuffer(const SecureBuffer& bytes, bool upperCase = true)
{
    return HexEncodeBytes(bytes, upperCase);
}

/// \param out  Has room for half as many bytes as the text has characters.
/// \param consumed  The position of a last digit that has no partner, or else the length of the text.
/// \return  The number of bytes written.
size_t HexDecodeInto(MutableByteSpan out, std::string_view text, size_t& consumed, bool ignoreWhitespace = true);
/// The same, but an odd number of digits is an error.
size_t HexDecodeStringInto(MutableByteSpan out, std::string_view text, bool ignoreWhitespace = true);
SecureBuffer HexDecodeString(std::string_view text, bool ignoreWhitespace = true);
inline SecureBuffer HexDecodeBytes(std::string_view text, bool ignoreWhitespace = true)
{
    return HexDecodeString(text, ignoreWhitespace);
}

class HexEncoder final : public TextEncoder {
public:
    /// `lineLength` counts only with `breakLines`. Every line then ends in a line feed.
    explicit HexEncoder(bool breakLines = false, size_t lineLength = 0, HexCase hexCase = HexCase::Uppercase);

    std::string Name() const override { return "HexEncoder"; }
    void Write(ByteSpan bytes) override;
    void EndMessage() override { EndLine(); }

private:
    HexCase m_case;
    SecureArray<uint8_t, 512> m_text;
};

class HexDecoder final : public Processor {
public:
    explicit HexDecoder(DecoderChecking checking = DecoderChecking::None) : m_checking(checking) {}

    std::string Name() const override { return "HexDecoder"; }
    void Write(ByteSpan text) override;
    void EndMessage() override;

private:
    DecoderChecking m_checking;
    SecureArray<uint8_t, 256> m_text;
    SecureArray<uint8_t, 128> m_bytes;
    size_t m_position = 0; // 1 while a digit waits for its partner.
};

} // namespace ZARNBase
