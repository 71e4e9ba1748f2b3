/*
 * Turns a parsed algorithm name into a new hash object by a linear search of a constant table,
 * which pairs each name with a maker function. A name that is not in the table gives null.
 */
#include "Cryptography/Hash/HashLookup.h"

#include "Common/Algorithms/SCANName.h"
#include "Cryptography/Hash/CRC24.h"
#include "Cryptography/Hash/CRC32.h"
#include "Cryptography/Hash/GOST34311.h"
#include "Cryptography/Hash/MD5.h"
#include "Cryptography/Hash/SHA1.h"
#include "Cryptography/Hash/SHA256.h"
#include "Cryptography/Hash/SHA512.h"

namespace ZARNBase {

namespace {

// The request goes unused, but taking it gives this maker the signature that Offer::make needs.
template <class Hash>
std::unique_ptr<HashFunction> Make(const SCANName&)
{
    return std::make_unique<Hash>();
}

std::unique_ptr<HashFunction> MakeGOST34311(const SCANName& request)
{
    // The constructor throws for an unknown s-box name, so a lookup can throw as well as return
    // null.
    return std::make_unique<GOST34311>(request.ArgOr(0, ""));
}

struct Offer {
    std::string_view name;
    std::unique_ptr<HashFunction> (*make)(const SCANName& request);
};

// Only GOST 34.311 reads an argument.
constexpr Offer Offers[] = {
    {"CRC24", Make<CRC24>},    {"CRC32", Make<CRC32>},    {"GOST34311", MakeGOST34311},
    {"MD5", Make<MD5>},        {"SHA-1", Make<SHA1>},     {"SHA-224", Make<SHA224>},
    {"SHA-256", Make<SHA256>}, {"SHA-384", Make<SHA384>}, {"SHA-512", Make<SHA512>},
};

} // namespace

std::unique_ptr<HashFunction> FindBaseHashFunction(const SCANName& request)
{
    for (const Offer& offer : Offers) {
        if (offer.name == request.AlgorithmName()) return offer.make(request);
    }
    return nullptr;
}

} // namespace ZARNBase
