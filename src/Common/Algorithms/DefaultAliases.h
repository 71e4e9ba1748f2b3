#pragma once

namespace ZARNBase {

class LibraryState;

/// Fills the option section "Alias" with the other names that algorithms go by.
void LoadDefaultAliases(LibraryState& state);

} // namespace ZARNBase
