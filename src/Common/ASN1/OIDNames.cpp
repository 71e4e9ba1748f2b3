#include "Common/ASN1/OIDNames.h"

#include "Common/Runtime/Exceptions.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/Text.h"

namespace ZARNBase {
namespace {

constexpr std::string_view NamesOfOIDs = "OIDToString";
constexpr std::string_view OIDsOfNames = "StringToOID";

} // namespace

std::string OIDToString(const OID& oid)
{
    const std::string dotted = oid.AsString();
    std::string name = GlobalState().GetOption(NamesOfOIDs, dotted);
    return name.empty() ? dotted : name;
}

OID StringToOID(std::string_view name)
{
    const std::string registered = GlobalState().GetOption(OIDsOfNames, name);
    try {
        return OID(registered.empty() ? name : std::string_view(registered));
    } catch (const std::exception&) {
        throw SearchError(Join({"No OID found for ", name}));
    }
}

bool HaveOID(std::string_view name)
{
    return GlobalState().IsSetOption(OIDsOfNames, name);
}

bool OIDEqualsName(const OID& oid, std::string_view name)
{
    return oid == StringToOID(name);
}

void AddOID(LibraryState& state, std::string_view dotted, std::string_view name)
{
    if (!state.IsSetOption(NamesOfOIDs, dotted)) state.SetOption(NamesOfOIDs, dotted, name);
    if (!state.IsSetOption(OIDsOfNames, name)) state.SetOption(OIDsOfNames, name, dotted);
}

} // namespace ZARNBase
