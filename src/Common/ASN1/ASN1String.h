#pragma once

#include "Common/ASN1/ASN1Object.h"
#include "Common/ASN1/ASN1Tag.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZARNBase {

/// A character string and its universal type.
///
/// Text from the host is taken as Latin-1 and held as it is. A decoded UTF8String is held converted: its content, read
/// as Latin-1, in UTF-8. A decoded BMPString is held as a UTF8String of the same characters would be, so the two
/// compare equal. Whatever was decoded is written back with the content that it had.
class ASN1String final : public ASN1Object {
public:
    ASN1String() = default;
    /// \throws std::invalid_argument if the type is neither DirectoryString nor one that IsStringType accepts.
    explicit ASN1String(std::string_view text, uint32_t type = ASN1Tag::DirectoryString);

    const std::string& Value() const { return m_value; }
    /// The same, because the local character set is taken as Latin-1.
    const std::string& LocalValue() const { return m_value; }
    uint32_t Type() const { return m_type; }

    /// \throws DecodingError for a UTF8String whose value is not the UTF-8 of Latin-1 text.
    void Encode(DEREncoder& encoder) const override;
    /// Accepts a string type in any class. A failure leaves the string as it was.
    /// \throws std::invalid_argument "Unknown ASN1 string type " and the type for any other object;
    ///     DecodingError for a BMPString of an odd number of bytes or with a surrogate that is not paired.
    void Decode(BERDecoder& decoder) override;

private:
    std::string m_value;
    uint32_t m_type = ASN1Tag::PrintableString;
    std::optional<std::string> m_decodedBMP; // The content of a decoded BMPString.
};

/// UTF8String, NumericString, PrintableString, T61String, IA5String, VisibleString or BMPString.
bool IsStringType(uint32_t type);

/// PrintableString if it can hold the value; else UTF8String for the charset "UTF8" and T61String for "Latin1".
uint32_t ChooseStringType(std::string_view value, std::string_view charset);

} // namespace ZARNBase
