#include "Certificates/StandardizedDomains.h"

#include <algorithm>
#include <utility>

namespace ZARNBase {

namespace {

// 1 and 2 are MODP groups of RFC 5114 with a subgroup order that the library does not hold.
constexpr std::pair<int32_t, std::string_view> Domains[] = {
    {0, "MODP/BSI/1024"},   {8, "secp192r1"},       {9, "Brainpool192r1"},  {10, "secp224r1"},
    {11, "Brainpool224r1"}, {12, "secp256r1"},      {13, "Brainpool256r1"}, {14, "Brainpool320r1"},
    {15, "secp384r1"},      {16, "Brainpool384r1"}, {17, "Brainpool512r1"}, {18, "secp521r1"},
};

} // namespace

std::string_view StandardizedDomainName(int32_t parameterID)
{
    const auto* row = std::ranges::find(Domains, parameterID, &std::pair<int32_t, std::string_view>::first);
    return row == std::end(Domains) ? std::string_view() : row->second;
}

} // namespace ZARNBase
