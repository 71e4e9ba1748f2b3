#include "Cryptography/PublicKey/SmallPrimes.h"

namespace ZARNBase {
namespace {

consteval std::array<uint16_t, SmallPrimeCount> SieveOfEratosthenes()
{
    constexpr uint32_t Limit = 1 << 16;
    bool composite[Limit / 2] = {}; // Of the odd numbers.
    std::array<uint16_t, SmallPrimeCount> primes{};
    size_t count = 0;
    for (uint32_t n = 3; n < Limit; n += 2) {
        if (composite[n / 2]) continue;
        primes[count++] = static_cast<uint16_t>(n);
        for (uint32_t multiple = n * n; multiple < Limit; multiple += 2 * n) composite[multiple / 2] = true;
    }
    return primes;
}

} // namespace

// Evaluated by the compiler: nothing runs, or can throw, at start-up.
constinit const std::array<uint16_t, SmallPrimeCount> SmallPrimes = SieveOfEratosthenes(); // NOLINT(cert-err58-cpp)

} // namespace ZARNBase
