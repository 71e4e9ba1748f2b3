// The provider object's slots that read the code tables.

#include "Provider/Boundary.h"
#include "Provider/CodeTables.h"
#include "Provider/ZARNImplementation.h"

namespace {

template <class Row>
bool GetId(std::span<const Row> table, uint32_t index, int32_t* id)
{
    if (!id || index >= table.size()) return false;
    *id = table[index].id;
    return true;
}

template <class Row>
bool GetText(std::span<const Row> table, int32_t id, char* out)
{
    const Row* row = FindRow(table, id);
    if (!row || !out) return false;
    CopyText(row->text, out);
    return true;
}

/// The texts of the bits that are set, as one phrase: "First, second, third".
bool JoinTexts(std::span<const TextRow> table, uint32_t bits, char* out)
{
    constexpr char ToSmallLetter = 32; // Of a Cyrillic capital in Windows-1251.
    constexpr std::string_view Separator = ", ";
    if (!out) return false;

    char* end = out;
    for (const auto& [bit, text] : table) {
        if ((bits & static_cast<uint32_t>(bit)) == 0) continue;
        const bool isFirst = end == out;
        char* start = isFirst ? end : std::ranges::copy(Separator, end).out;
        end = std::ranges::copy(text, start).out;
        if (!isFirst) *start = static_cast<char>(*start + ToSmallLetter);
    }
    *end = '\0';
    return end != out;
}

} // namespace

HostBool ZARNImplementation::GetKeyParametersId(uint32_t index, int32_t* id)
{
    return GetId(CodeTables::KeyParameters, index, id);
}

HostBool ZARNImplementation::GetKeyParameters(int32_t id, char* algorithm, char* domain, int32_t* bits)
{
    const KeyParametersRow* row = FindRow(CodeTables::KeyParameters, id);
    if (!row) return false;
    if (algorithm) CopyText(row->family, algorithm);
    if (domain) CopyText(row->domain, domain);
    if (bits) *bits = row->bits;
    return true;
}

HostBool ZARNImplementation::GetHashAlgorithmId(uint32_t index, int32_t* id)
{
    return GetId(CodeTables::HashAlgorithms, index, id);
}

HostBool ZARNImplementation::GetHashAlgorithm(int32_t id, char* name, int32_t* bits)
{
    const HashAlgorithmRow* row = FindRow(CodeTables::HashAlgorithms, id);
    if (!row) return false;
    if (name) CopyText(row->name, name);
    if (bits) *bits = row->bits;
    return true;
}

HostBool ZARNImplementation::KeyUsageToText(uint32_t bits, char* out)
{
    return bits == 0 ? GetText(CodeTables::KeyUsages, 0, out) : JoinTexts(CodeTables::KeyUsages, bits, out);
}

HostBool ZARNImplementation::GetRevocationReasonId(uint32_t index, int32_t* code)
{
    return GetId(CodeTables::RevocationReasons, index, code);
}

HostBool ZARNImplementation::GetRevocationReason(int32_t code, char* out)
{
    return GetText(CodeTables::RevocationReasons, code, out);
}

HostBool ZARNImplementation::GetCertificateType(int32_t type, char* out)
{
    return GetText(CodeTables::CertificateTypes, type, out);
}

HostBool ZARNImplementation::GetCVCRole(int32_t role, char* out)
{
    return GetText(CodeTables::CVCRoles, role, out);
}

HostBool ZARNImplementation::GetAccessRightId(uint32_t index, int32_t* bit)
{
    return GetId(CodeTables::AccessRights, index, bit);
}

HostBool ZARNImplementation::AccessRightsToText(uint32_t bits, char* out)
{
    return JoinTexts(CodeTables::AccessRights, bits, out);
}

HostBool ZARNImplementation::GetErrorText(StatusCode code, char* out)
{
    if (GetText(CodeTables::Statuses, static_cast<int32_t>(code), out)) return true;
    GetText(CodeTables::Statuses, Status::UnknownError, out);
    return false;
}

HostBool ZARNImplementation::GetKeyDataKindId(uint32_t index, int32_t* kind)
{
    return GetId(CodeTables::KeyDataKinds, index, kind);
}

HostBool ZARNImplementation::GetKeyDataKind(int32_t kind, char* out)
{
    if (out) *out = '\0';
    return GetText(CodeTables::KeyDataKinds, kind, out);
}

HostBool ZARNImplementation::AppendKeyDataSuffix(int32_t kind, const char* name, char* out)
{
    if (!name || !out) return false;
    const std::string_view stem = name;
    CopyText(stem, out);

    const KeyDataKindRow* row = FindRow(CodeTables::KeyDataKinds, kind);
    if (row) CopyText(row->suffix, out + stem.size());
    return row != nullptr;
}
