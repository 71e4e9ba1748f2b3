#pragma once

#include "Common/Codecs/DecoderChecking.h"
#include "Common/Codecs/TextEncoder.h"

// RFC 4648, section 4.

namespace ZARNBase {

/// Encodes the whole groups of three bytes and, if `isFinal` is set, the rest with padding.
/// \param out  Has room for four characters a group.
/// \return  The number of characters written.
size_t Base64EncodeBlock(MutableByteSpan out, ByteSpan bytes, size_t& consumed, bool isFinal);

/// One line, with padding.
std::string Base64Encode(ByteSpan bytes);

class Base64Encoder final : public TextEncoder {
public:
    /// `lineLength` and `trailingNewline` count only with `breakLines`. Every line ends in a line feed;
    /// `trailingNewline` ends the message with one even if that makes an empty line.
    explicit Base64Encoder(bool breakLines = false, size_t lineLength = 0, bool trailingNewline = false);

    std::string Name() const override { return "Base64Encoder"; }
    void Write(ByteSpan bytes) override;
    void EndMessage() override;

private:
    void EncodeAndSend();

    bool m_trailingNewline;
    SecureArray<uint8_t, 48> m_block;
    SecureArray<uint8_t, 64> m_text;
    size_t m_position = 0;
};

/// Skips "=" wherever it stands. Write throws DecodingError for a character that the checking does not allow.
class Base64Decoder final : public Processor {
public:
    explicit Base64Decoder(DecoderChecking checking = DecoderChecking::None) : m_checking(checking) {}

    std::string Name() const override { return "Base64Decoder"; }
    void Write(ByteSpan text) override;
    void EndMessage() override { DecodeAndSend(); }

private:
    void HandleBadChar(char character) const;
    void DecodeAndSend();

    DecoderChecking m_checking;
    SecureArray<uint8_t, 48> m_sextets;
    SecureArray<uint8_t, 36> m_bytes;
    size_t m_position = 0;
};

} // namespace ZARNBase
