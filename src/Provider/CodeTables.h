#pragma once

#include <ZARN/Codes.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

// The tables of what a host offers and shows its users, in the order in which it enumerates them.
// Texts for people are in Windows-1251.

struct TextRow {
    int32_t id;
    std::string_view text;
};

struct KeyParametersRow {
    int32_t id;
    std::string_view family; ///< "RSA", "ECDSA/ECDH" or "DSA/DH".
    std::string_view domain; ///< The name of the curve or group; empty for RSA.
    int32_t bits;
};

struct HashAlgorithmRow {
    int32_t id;
    std::string_view name;
    int32_t bits;
};

struct KeyDataKindRow {
    int32_t id;
    std::string_view text;
    std::string_view suffix;
};

namespace CodeTables {

extern const std::span<const TextRow> Statuses;
extern const std::span<const KeyParametersRow> KeyParameters;
extern const std::span<const HashAlgorithmRow> HashAlgorithms;
/// The row of the id 0 stands for no bit at all.
extern const std::span<const TextRow> KeyUsages;
extern const std::span<const TextRow> RevocationReasons;
extern const std::span<const TextRow> CertificateTypes;
extern const std::span<const TextRow> CVCRoles;
extern const std::span<const TextRow> AccessRights;
extern const std::span<const KeyDataKindRow> KeyDataKinds;

} // namespace CodeTables

/// The first row with an id, or null.
template <class Row>
const Row* FindRow(std::span<const Row> table, int32_t id)
{
    const auto row = std::ranges::find(table, id, &Row::id);
    return row == table.end() ? nullptr : &*row;
}

bool IsHashAlgorithmId(int32_t id);
/// Empty for an unknown id.
std::string_view HashAlgorithmName(int32_t id);
std::optional<int32_t> HashAlgorithmIdByName(std::string_view name);
