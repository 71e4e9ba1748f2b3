#pragma once

#include "Common/ASN1/ASN1Object.h"
#include "Common/ASN1/ASN1Tag.h"

#include <array>
#include <compare>
#include <string>
#include <string_view>

namespace ZARNBase {

/// A UTCTime or GeneralizedTime (RFC 5280, 4.1.2.5), or no time at all.
/// Texts and encodings are accepted for the years 1950 to 2100; seconds count from 1970-01-01 00:00:00 UTC.
class X509Time final : public ASN1Object {
public:
    /// A time that is not set.
    X509Time() = default;
    /// A UTCTime before 2050, else a GeneralizedTime. \throws EncodingError as ToCalendarTime does.
    explicit X509Time(int64_t seconds);
    /// \throws EncodingError also for a UTCTime outside 1950 to 2049.
    X509Time(int64_t seconds, uint32_t tag);
    /// From three to six numbers, the year first, between any other characters; the empty text is a time not set.
    /// \throws std::invalid_argument
    explicit X509Time(std::string_view text) { SetFromText(text); }

    bool IsSet() const { return Year() != 0; }

    // These throw InvalidState if this time is not set.

    int64_t ToTime() const;
    /// As in "2024/3/7 9:05:00 UTC".
    std::string Readable() const;
    /// The content of the encoding, as in "240307090500Z".
    std::string AsString() const;
    /// -1, 0 or 1, whatever the tags; an `other` that is not set is earlier than any time.
    int Compare(const X509Time& other) const;
    bool operator==(const X509Time& other) const { return Compare(other) == 0; }
    std::strong_ordering operator<=>(const X509Time& other) const { return Compare(other) <=> 0; }

    void Encode(DEREncoder& encoder) const override;
    /// Also reads a time under an implicit tag, telling the two types apart by their lengths.
    void Decode(BERDecoder& decoder) override;

private:
    uint32_t Year() const { return m_fields[0]; }
    void SetFromText(std::string_view text);
    void SetFromEncoded(std::string_view text, uint32_t tag);
    bool IsInRange() const;
    void RequireSet() const;
    void RequireUTCYear() const;

    std::array<uint32_t, 6> m_fields{}; // Year, month, day, hour, minute, second.
    uint32_t m_tag = ASN1Tag::NoObject;
};

} // namespace ZARNBase
