#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <map>
#include <string>
#include <vector>

namespace ZARNBase {

class BigInteger;

/// Ordered by key; the values of one key keep the order in which they were added.
using TextMultimap = std::multimap<std::string, std::string, std::less<>>;

/// The fields of a decoded object, as texts under fixed keys: integers in decimal, bytes and integers of any size in
/// upper-case hexadecimal.
class DataHolder {
public:
    /// Selects pairs for Search.
    class Matcher {
    public:
        virtual ~Matcher() = default;

        virtual bool Matches(std::string_view key, std::string_view value) const = 0;
        /// The pair to report for one that matches; the same, unless overridden.
        virtual std::pair<std::string, std::string> Transform(std::string_view key, std::string_view value) const;
    };

    void Add(std::string_view key, std::string_view value);
    void Add(std::string_view key, uint32_t value);
    /// The magnitude; zero as the empty text.
    void Add(std::string_view key, const BigInteger& value);
    /// Adds nothing for no bytes.
    void Add(std::string_view key, ByteSpan value);
    void Add(const TextMultimap& pairs);
    void Add(const DataHolder& other) { Add(other.m_pairs); }

    bool HasValue(std::string_view key) const { return m_pairs.contains(key); }
    std::vector<std::string> Get(std::string_view key) const;
    TextMultimap Search(const Matcher& matcher) const;

    // These throw InvalidState if the key has several values; the first one also if it has none.
    std::string GetSingle(std::string_view key) const;
    std::string GetSingle(std::string_view key, std::string_view defaultValue) const;
    SecureBuffer GetSingleBytes(std::string_view key) const;
    uint32_t GetSingleInteger(std::string_view key, uint32_t defaultValue = 0) const;
    /// An integer of any size; 0 without a value.
    BigInteger GetSingleNumber(std::string_view key) const;

private:
    /// Null if the key has no value.
    const std::string* FindSingle(std::string_view key, std::string_view complaintOfSeveral) const;

    TextMultimap m_pairs;
};

} // namespace ZARNBase
