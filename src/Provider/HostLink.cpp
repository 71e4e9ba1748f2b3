#include "Provider/HostLink.h"

#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/Random/EntropyAccumulator.h"
#include "Cryptography/Random/TSCPRNG.h"
#include "Provider/Boundary.h"

#include <cstddef>

static_assert(offsetof(HostCryptoProvider, ProtectKeyData) == 47 * sizeof(void*));
static_assert(offsetof(HostCryptoProvider, FreeMemory) == 64 * sizeof(void*));
static_assert(offsetof(HostCryptoProvider, IsRandomAvailable) == 75 * sizeof(void*));

namespace {

constinit const HostCryptoProvider* hostTable = nullptr;
constinit uint32_t hostHandle = 0;

} // namespace

namespace ZARNBase {
namespace {

/// Entropy from the key medium of whichever table is registered.
class KMRNG final : public EntropySource {
public:
    std::string Name() const override { return "KMRNG"; }

    void Poll(EntropyAccumulator& accumulator) override
    {
        SecureArray<uint8_t, 1> byte;
        if (hostTable->GenerateRandom(byte.data(), 1) != 0) throw InternalError("Key media RN generation failed");
        accumulator.Add(byte);
        accumulator.Credit(8.0);
    }
};

} // namespace
} // namespace ZARNBase

using namespace ZARNBase;

StatusCode RegisterHostCryptoProvider(const HostCryptoProvider& table, uint32_t handle) noexcept
{
    hostTable = &table;
    hostHandle = handle;

    return Guarded(Status::TransformationFailed, [&] {
        if (table.IsRandomAvailable() == 0) return Status::Ok;
        GlobalPseudoRNG.SetEntropySource(std::make_unique<KMRNG>());
        GlobalPseudoRNG.Reseed(0);
        // The generator has its new seed whether or not the usual source can be put back.
        return Guarded(Status::Ok, [] {
            GlobalPseudoRNG.SetEntropySource(std::make_unique<TSCPRNG>());
            return Status::Ok;
        });
    });
}

const HostCryptoProvider* HostKeyTransforms() noexcept
{
    return hostHandle != 0 ? hostTable : nullptr;
}
