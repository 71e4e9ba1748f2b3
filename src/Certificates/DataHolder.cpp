#include "Certificates/DataHolder.h"

#include "Common/BigInteger/BigInteger.h"
#include "Common/Codecs/Hex.h"
#include "Common/Runtime/Text.h"

namespace ZARNBase {

std::pair<std::string, std::string> DataHolder::Matcher::Transform(std::string_view key, std::string_view value) const
{
    return {std::string(key), std::string(value)};
}

void DataHolder::Add(std::string_view key, std::string_view value)
{
    m_pairs.emplace(std::string(key), std::string(value));
}

void DataHolder::Add(std::string_view key, uint32_t value)
{
    m_pairs.emplace(std::string(key), ToString(value));
}

void DataHolder::Add(std::string_view key, const BigInteger& value)
{
    // Not in decimal, whose conversion takes a time that grows with the square of the length.
    m_pairs.emplace(std::string(key), AsText(BigInteger::Encode(value, BigInteger::Base::Hexadecimal)));
}

void DataHolder::Add(std::string_view key, ByteSpan value)
{
    if (!value.empty()) m_pairs.emplace(std::string(key), HexEncodeBytes(value));
}

void DataHolder::Add(const TextMultimap& pairs)
{
    // A multimap inserts behind the equal keys that it has, so the values of a key stay in order.
    m_pairs.insert(pairs.begin(), pairs.end());
}

std::vector<std::string> DataHolder::Get(std::string_view key) const
{
    std::vector<std::string> values;
    const auto [first, last] = m_pairs.equal_range(key);
    for (auto pair = first; pair != last; ++pair) values.push_back(pair->second);
    return values;
}

TextMultimap DataHolder::Search(const Matcher& matcher) const
{
    TextMultimap found;
    for (const auto& [key, value] : m_pairs) {
        if (matcher.Matches(key, value)) found.insert(matcher.Transform(key, value));
    }
    return found;
}

const std::string* DataHolder::FindSingle(std::string_view key, std::string_view complaintOfSeveral) const
{
    // find may land on any of several equal keys; the range holds them all.
    const auto [first, end] = m_pairs.equal_range(key);
    if (first == end) return nullptr;
    if (std::next(first) != end) throw InvalidState(Join({complaintOfSeveral, key}));
    return &first->second;
}

std::string DataHolder::GetSingle(std::string_view key) const
{
    const std::string* value = FindSingle(key, "Data holder - more than one value for ");
    if (!value) throw InvalidState(Join({"Data holder - no values for ", key}));
    return *value;
}

std::string DataHolder::GetSingle(std::string_view key, std::string_view defaultValue) const
{
    const std::string* value = FindSingle(key, "Data holder - more than one value for ");
    return value ? *value : std::string(defaultValue);
}

SecureBuffer DataHolder::GetSingleBytes(std::string_view key) const
{
    const std::string* value = FindSingle(key, "Multiple values for ");
    return value ? HexDecodeString(*value) : SecureBuffer();
}

uint32_t DataHolder::GetSingleInteger(std::string_view key, uint32_t defaultValue) const
{
    const std::string* value = FindSingle(key, "Data holder - multiple values for ");
    return value ? ToU32Bit(*value) : defaultValue;
}

BigInteger DataHolder::GetSingleNumber(std::string_view key) const
{
    const std::string* value = FindSingle(key, "Data holder - multiple values for ");
    return value ? BigInteger(AsBytes(*value), BigInteger::Base::Hexadecimal) : BigInteger();
}

} // namespace ZARNBase
