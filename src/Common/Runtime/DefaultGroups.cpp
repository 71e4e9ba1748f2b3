#include "Common/Runtime/DefaultGroups.h"

#include "Common/Runtime/DefaultGroupTexts.h"
#include "Common/Runtime/LibraryState.h"

namespace ZARNBase {

void LoadDefaultGroups(LibraryState& state)
{
    for (const auto& [section, name, text] : DefaultGroupTexts()) state.SetOption(section, name, text);
}

} // namespace ZARNBase
