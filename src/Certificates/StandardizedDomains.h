#pragma once

#include <cstdint>
#include <string_view>

namespace ZARNBase {

/// The name of a standardised domain parameter identifier of ICAO Doc 9303-11, 9.5.1, under which the library keeps
/// the group or curve; empty for an identifier that it has no row for.
std::string_view StandardizedDomainName(int32_t parameterID);

} // namespace ZARNBase
