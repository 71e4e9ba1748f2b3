#pragma once

#include <string_view>

namespace ZARNBase {

class AlgorithmFactory;

/// Known-answer tests over the algorithms that a new state's factory offers. \throws SelftestFailure
using Selftests = void (*)(AlgorithmFactory& factory);

/// What every start runs: all symmetric tests, then the short set of public-key ones.
void RunPowerOnSelftests(AlgorithmFactory& factory);

/// Replaces the global state with a new, initialised one. If initialising fails, there is no global state afterwards.
/// \param options  Separated by blanks. "ThreadSafe=On" selects real mutexes; other keys are ignored.
/// \throws SelftestFailure; std::invalid_argument for a text that cannot be split, with the old state left in place.
void InitializeLibrary(std::string_view options);

/// The same with other self tests in place of the power-on ones, so that a failing one can be seen to keep the
/// library down.
void InitializeLibrary(std::string_view options, Selftests selftests);

/// Brings the library up while it is being loaded, generator included, and has it taken down at unloading.
/// \return False if that failed; the library must then not be used.
bool InitializeLibraryAtLoad() noexcept;

} // namespace ZARNBase
