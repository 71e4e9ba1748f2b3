#pragma once

#include "Common/ASN1/ASN1Object.h"

#include <cstdint>
#include <string_view>

namespace ZARNBase {

/// A date of a card-verifiable certificate (BSI TR-03110-3, appendix D): six octets, one decimal digit each, YYMMDD
/// with the years 2000 to 2099. All dates are UTC dates.
class CVCTime : public ASN1Object {
public:
    /// The UTC date of the moment; a year outside 2000 to 2099 is kept, and written modulo 100.
    /// \throws EncodingError as ToCalendarTime does.
    CVCTime(int64_t seconds, uint32_t tag);
    /// See SetFromText.
    CVCTime(std::string_view text, uint32_t tag);

    uint32_t Year() const { return m_year; }
    uint32_t Month() const { return m_month; }
    uint32_t Day() const { return m_day; }
    /// Year, month and day 0, as from the empty text.
    bool IsSet() const { return m_year != 0 || m_month != 0 || m_day != 0; }

    /// 00:00:00 UTC of the date.
    int64_t ToTime() const;
    /// Three runs of digits, year first, between any other characters, as "2012-05-31"; the empty text sets 0/0/0.
    /// \throws std::invalid_argument "CVC - invalid time specification " + text for another number of runs,
    ///     "Invalid time specification " + text for a year outside 2000-2099, a month outside 1-12 or a day outside
    ///     1-31.
    void SetFromText(std::string_view text);

    void Encode(DEREncoder& encoder) const override;
    /// \throws BERDecodingError "Tag mismatch when decoding" for another tag number (the class is not compared);
    ///     DecodingError "CVC time decoding failed" unless there are six octets of at most 9 that give a day of the
    ///     calendar (no month 13, no 30 February, no 29 February of a common year).
    void Decode(BERDecoder& decoder) override;

private:
    uint32_t m_year = 0;
    uint32_t m_month = 0;
    uint32_t m_day = 0;
    uint32_t m_tag;
};

/// Data object 5F25.
class CVCEffectiveDate final : public CVCTime {
public:
    static constexpr uint32_t ApplicationTag = 37;
    CVCEffectiveDate() : CVCTime(std::string_view(), ApplicationTag) {}
    explicit CVCEffectiveDate(int64_t seconds) : CVCTime(seconds, ApplicationTag) {}
    explicit CVCEffectiveDate(std::string_view text) : CVCTime(text, ApplicationTag) {}
};

/// Data object 5F24.
class CVCExpirationDate final : public CVCTime {
public:
    static constexpr uint32_t ApplicationTag = 36;
    CVCExpirationDate() : CVCTime(std::string_view(), ApplicationTag) {}
    explicit CVCExpirationDate(int64_t seconds) : CVCTime(seconds, ApplicationTag) {}
    explicit CVCExpirationDate(std::string_view text) : CVCTime(text, ApplicationTag) {}
};

} // namespace ZARNBase
