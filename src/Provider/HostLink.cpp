#include "Provider/HostLink.h"

#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/Random/EntropyAccumulator.h"
#include "Cryptography/Random/TSCPRNG.h"
#include "Provider/Boundary.h"

#include <cstddef>
#include <utility>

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

namespace {

const HostCryptoProvider* TransformsFor(const char* password)
{
    return password && *password != '\0' ? HostKeyTransforms() : nullptr;
}

/// What the host handed out from a transform, given back to it.
class HostBytes {
public:
    HostBytes(const HostCryptoProvider& table, const uint8_t* input) : m_table(table), m_input(input) {}
    HostBytes(const HostBytes&) = delete;
    HostBytes& operator=(const HostBytes&) = delete;

    ~HostBytes()
    {
        // A host may hand back its input where it transforms in place.
        if (data && data != m_input) m_table.FreeMemory(data);
    }

    ByteSpan Bytes() const { return data ? ByteSpan(data, length) : ByteSpan(); }

    uint8_t* data = nullptr;
    uint32_t length = 0;

private:
    const HostCryptoProvider& m_table;
    const uint8_t* m_input;
};

} // namespace

StatusCode WriteKeyData(const char* password, ByteSpan bytes, const std::function<StatusCode(ByteSpan)>& write) noexcept
{
    return Guarded(Status::TransformationFailed, [&] {
        const HostCryptoProvider* table = TransformsFor(password);
        if (!table) return write(bytes);
        if (!std::in_range<uint32_t>(bytes.size())) return Status::TransformationFailed;

        HostBytes protectedBytes(*table, bytes.data());
        if (table->ProtectKeyData(password, bytes.data(), static_cast<uint32_t>(bytes.size()), &protectedBytes.data,
                                  &protectedBytes.length) != 0) {
            protectedBytes.data = nullptr; // What the host left there is not ours to free.
            return Status::TransformationFailed;
        }
        return write(protectedBytes.Bytes());
    });
}

StatusCode ReadKeyData(const char* password, HostBlob& file, HostBlob& out) noexcept
{
    const HostCryptoProvider* table = TransformsFor(password);
    if (!table) {
        out = std::exchange(file, {});
        return Status::Ok;
    }

    // The file outlives the host's result, which may be the file's own bytes.
    OwnedBlob contents;
    static_cast<HostBlob&>(contents) = std::exchange(file, {});
    HostBytes plain(*table, contents.data);
    if (table->UnprotectKeyData(password, contents.data, contents.length, &plain.data, &plain.length) != 0) {
        plain.data = nullptr;
        return Status::TransformationFailed;
    }
    if (plain.data == contents.data && plain.length > contents.length) return Status::TransformationFailed;
    // A transform that leaves nothing gives no key file, as it always has.
    if (plain.Bytes().empty()) return Status::OutOfMemory;
    return HandOut(plain.Bytes(), out);
}
