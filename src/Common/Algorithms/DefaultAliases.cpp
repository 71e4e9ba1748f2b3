#include "Common/Algorithms/DefaultAliases.h"

#include "Common/Runtime/LibraryState.h"

namespace ZARNBase {
namespace {

struct Alias {
    std::string_view alias;
    std::string_view name;
};

// No name is itself an alias, so resolving one cannot loop.
constexpr Alias Aliases[] = {
    {"SHA-160", "SHA-1"}, {"EME-PKCS1v15", "PKCS1v15"}, {"OAEP-MGF1", "EME1"}, {"EME-OAEP", "EME1"},
    {"X931", "EMSA2"},    {"EMSA-PKCS1v15", "EMSA3"},   {"PSS-MGF1", "EMSA4"}, {"EMSA-PSS", "EMSA4"},
};

} // namespace

void LoadDefaultAliases(LibraryState& state)
{
    for (const auto& [alias, name] : Aliases) state.SetOption("Alias", alias, name);
}

} // namespace ZARNBase
