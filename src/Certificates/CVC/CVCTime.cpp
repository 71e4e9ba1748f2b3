#include "Certificates/CVC/CVCTime.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/Runtime/Clock.h"
#include "Common/Runtime/Text.h"

#include <array>
#include <vector>

namespace ZARNBase {

namespace {

constexpr size_t DateLength = 6;

/// Whether the date is a day of the Gregorian calendar.
bool IsCalendarDate(uint32_t year, uint32_t month, uint32_t day)
{
    constexpr std::array<uint32_t, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

} // namespace

CVCTime::CVCTime(int64_t seconds, uint32_t tag) : m_tag(tag)
{
    const CalendarTime date = ToCalendarTime(seconds);
    m_year = date.year;
    m_month = date.month;
    m_day = date.day;
}

CVCTime::CVCTime(std::string_view text, uint32_t tag) : m_tag(tag)
{
    SetFromText(text);
}

int64_t CVCTime::ToTime() const
{
    return ToSeconds({m_year, static_cast<uint8_t>(m_month), static_cast<uint8_t>(m_day), 0, 0, 0});
}

void CVCTime::SetFromText(std::string_view text)
{
    if (text.empty()) {
        m_year = m_month = m_day = 0;
        return;
    }
    const std::vector<std::string_view> runs = DigitRuns(text);
    const std::string quoted(text);
    if (runs.size() != 3) throw std::invalid_argument("CVC - invalid time specification " + quoted);
    const uint32_t year = ToU32Bit(runs[0]);
    const uint32_t month = ToU32Bit(runs[1]);
    const uint32_t day = ToU32Bit(runs[2]);
    if (year < 2000 || year > 2099 || month < 1 || month > 12 || day < 1 || day > 31) {
        throw std::invalid_argument("Invalid time specification " + quoted);
    }
    m_year = year;
    m_month = month;
    m_day = day;
}

void CVCTime::Encode(DEREncoder& encoder) const
{
    const std::array<uint32_t, 3> fields = {m_year % 100, m_month % 100, m_day % 100};
    std::array<uint8_t, DateLength> octets{};
    for (size_t i = 0; i < fields.size(); ++i) {
        octets[2 * i] = static_cast<uint8_t>(fields[i] / 10);
        octets[2 * i + 1] = static_cast<uint8_t>(fields[i] % 10);
    }
    encoder.AddObject(m_tag, ASN1Class::Application, ByteSpan(octets));
}

void CVCTime::Decode(BERDecoder& decoder)
{
    const BERObject object = decoder.NextObject();
    if (!object.Exists() || object.type != m_tag) throw BERDecodingError("Tag mismatch when decoding");
    const ByteSpan octets = object.value;
    if (octets.size() != DateLength || std::ranges::any_of(octets, [](uint8_t octet) { return octet > 9; })) {
        throw DecodingError("CVC time decoding failed");
    }
    const uint32_t year = 2000 + 10 * octets[0] + octets[1];
    const uint32_t month = 10u * octets[2] + octets[3];
    const uint32_t day = 10u * octets[4] + octets[5];
    // A chip compares the digits: a date that rolled over to another day would be read otherwise than it reads it.
    if (!IsCalendarDate(year, month, day)) throw DecodingError("CVC time decoding failed");
    m_year = year;
    m_month = month;
    m_day = day;
}

} // namespace ZARNBase
