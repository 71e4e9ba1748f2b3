#pragma once

#include <string_view>

namespace ZARNBase {

/// Replaces the global state with a new, initialised one. If initialising fails, there is no global state afterwards.
/// \param options  Separated by blanks. "ThreadSafe=On" selects real mutexes; other keys are ignored.
/// \throws SelftestFailure; std::invalid_argument for a text that cannot be split, with the old state left in place.
void InitializeLibrary(std::string_view options);

/// Brings the library up while it is being loaded, generator included, and has it taken down at unloading.
/// \return False if that failed; the library must then not be used.
bool InitializeLibraryAtLoad() noexcept;

} // namespace ZARNBase
