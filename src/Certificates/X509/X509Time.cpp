#include "Certificates/X509/X509Time.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/Codecs/Charset.h"
#include "Common/Runtime/Clock.h"
#include "Common/Runtime/Exceptions.h"
#include "Common/Runtime/Text.h"

#include <algorithm>
#include <vector>

namespace ZARNBase {
namespace {

constexpr uint32_t FirstYear = 1950;
constexpr uint32_t LastYear = 2100;
constexpr uint32_t FirstGeneralizedYear = 2050;

// The lengths of the contents with and without seconds.
constexpr size_t UTCLength = 13;
constexpr size_t ShortUTCLength = 11;
constexpr size_t GeneralizedLength = 15;
constexpr size_t ShortGeneralizedLength = 13;

std::array<uint32_t, 6> FieldsOf(int64_t seconds)
{
    const CalendarTime time = ToCalendarTime(seconds);
    return {time.year, time.month, time.day, time.hour, time.minute, time.second};
}

uint32_t TagForYear(uint32_t year)
{
    return year < FirstGeneralizedYear ? ASN1Tag::UTCTime : ASN1Tag::GeneralizedTime;
}

} // namespace

X509Time::X509Time(int64_t seconds) : m_fields(FieldsOf(seconds)), m_tag(TagForYear(Year())) {}

X509Time::X509Time(int64_t seconds, uint32_t tag) : m_fields(FieldsOf(seconds)), m_tag(tag)
{
    if (m_tag == ASN1Tag::UTCTime) RequireUTCYear();
}

void X509Time::SetFromText(std::string_view text)
{
    if (text.empty()) {
        *this = X509Time();
        return;
    }
    const std::vector<std::string_view> runs = DigitRuns(text);
    const std::string complaint = Join({"Invalid time specification ", text});
    if (runs.size() < 3 || runs.size() > m_fields.size()) throw std::invalid_argument(complaint);

    m_fields = {};
    for (size_t i = 0; i < runs.size(); ++i) m_fields[i] = ToU32Bit(runs[i]);
    m_tag = TagForYear(Year());
    if (!IsInRange()) throw std::invalid_argument(complaint);
}

void X509Time::SetFromEncoded(std::string_view text, uint32_t tag)
{
    size_t yearLength = 0;
    if (tag == ASN1Tag::GeneralizedTime) {
        if (text.size() != GeneralizedLength && text.size() != ShortGeneralizedLength) {
            throw std::invalid_argument(Join({"X.509 time - invalid generalized time - ", text}));
        }
        yearLength = 4;
    } else if (tag == ASN1Tag::UTCTime) {
        if (text.size() != UTCLength && text.size() != ShortUTCLength) {
            throw std::invalid_argument(Join({"X.509 time - invalid UTC time - ", text}));
        }
        yearLength = 2;
    } else {
        throw std::invalid_argument(Join({"X.509 time - invalid tag ", ToString(tag)}));
    }
    // The fields are decimal digits (RFC 5280, 4.1.2.5); the number reader would pass over a blank.
    const std::string_view digits = text.substr(0, text.size() - 1);
    if (text.back() != 'Z' || !std::ranges::all_of(digits, IsDigit)) {
        throw std::invalid_argument(Join({"X.509 time - invalid time encoding - ", text}));
    }

    std::array<uint32_t, 6> fields{};
    fields[0] = ToU32Bit(text.substr(0, yearLength));
    std::string_view rest = text.substr(yearLength, text.size() - yearLength - 1);
    for (size_t i = 1; !rest.empty(); ++i, rest.remove_prefix(2)) fields[i] = ToU32Bit(rest.substr(0, 2));
    if (tag == ASN1Tag::UTCTime) fields[0] += fields[0] < 50 ? 2000 : 1900;

    m_fields = fields;
    m_tag = tag;
    if (!IsInRange()) throw std::invalid_argument(Join({"X.509 time - invalid time specification ", text}));
}

bool X509Time::IsInRange() const
{
    const auto [year, month, day, hour, minute, second] = m_fields;
    return year >= FirstYear && year <= LastYear && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24 &&
           minute <= 60 && second <= 60;
}

void X509Time::RequireSet() const
{
    if (!IsSet()) throw InvalidState("X.509 time - not set");
}

void X509Time::RequireUTCYear() const
{
    if (Year() < FirstYear || Year() >= FirstGeneralizedYear) {
        throw EncodingError(Join({"X.509 time - ", Readable(), " - can't be encoded as a UTC time"}));
    }
}

int64_t X509Time::ToTime() const
{
    RequireSet();
    const auto [year, month, day, hour, minute, second] = m_fields;
    return ToSeconds({year, static_cast<uint8_t>(month), static_cast<uint8_t>(day), static_cast<uint8_t>(hour),
                      static_cast<uint8_t>(minute), static_cast<uint8_t>(second)});
}

std::string X509Time::Readable() const
{
    RequireSet();
    const auto [year, month, day, hour, minute, second] = m_fields;
    return Join({ToString(year, 4), "/", ToString(month), "/", ToString(day), " ", ToString(hour), ":",
                 ToString(minute, 2), ":", ToString(second, 2), " UTC"});
}

std::string X509Time::AsString() const
{
    RequireSet();
    std::string text;
    if (m_tag == ASN1Tag::GeneralizedTime) {
        text = ToString(Year(), 4);
    } else if (m_tag == ASN1Tag::UTCTime) {
        RequireUTCYear();
        text = ToString(Year() - (Year() >= 2000 ? 2000 : 1900), 2);
    } else {
        throw std::invalid_argument(Join({"X.509 time - invalid tag ", ToString(m_tag)}));
    }
    for (size_t i = 1; i < m_fields.size(); ++i) text += ToString(m_fields[i], 2);
    return text + "Z";
}

int X509Time::Compare(const X509Time& other) const
{
    RequireSet();
    if (m_fields < other.m_fields) return -1;
    return m_fields == other.m_fields ? 0 : 1;
}

void X509Time::Encode(DEREncoder& encoder) const
{
    if (m_tag != ASN1Tag::UTCTime && m_tag != ASN1Tag::GeneralizedTime) {
        throw std::invalid_argument("X.509 time - bad encoding tag");
    }
    encoder.AddObject(m_tag, ASN1Class::Universal, AsString());
}

void X509Time::Decode(BERDecoder& decoder)
{
    const BERObject object = decoder.NextObject();
    uint32_t tag = object.type;
    // Under an implicit tag, only the length tells the two types apart.
    if (object.Exists() && (object.tagClass & ASN1Class::ContextSpecific) != 0) {
        if (object.value.size() == UTCLength) tag = ASN1Tag::UTCTime;
        if (object.value.size() == GeneralizedLength) tag = ASN1Tag::GeneralizedTime;
    }
    SetFromEncoded(AsText(object.value), tag);
}

} // namespace ZARNBase
