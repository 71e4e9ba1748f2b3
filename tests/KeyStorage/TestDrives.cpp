/*
 * Gives the tests a performer for a drive and a crypto provider such as a host registers with the
 * library. The provider is a table of function pointers: calls through it land in the free
 * functions below, which share the static fields of TestHostTransform as switches and counters.
 * The constructor resets those fields before it registers the table, so a test sets failProtectAt
 * or unprotectEmpty once the object stands.
 */
#include "TestDrives.h"

#include "Support/TemporaryFolder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

Handle<ICPPerformer> PerformerFor(const char* drive, const char* password)
{
    Handle<ICPPerformer> performer;
    Require(Library().CreatePerformer(drive, performer.Out()));
    if (*password) Require(performer->Login(password));
    return performer;
}

namespace {

constexpr uint8_t Mask = 0x5A;
constexpr std::string_view Mark = "HOST";

int32_t ZARN_CALL Protect(const char*, const uint8_t* data, uint32_t length, uint8_t** outData, uint32_t* outLength)
{
    if (++TestHostTransform::protectCalls == TestHostTransform::failProtectAt) return 1;
    const ByteVector bytes = TestHostTransform::Protect({data, length});
    *outData = static_cast<uint8_t*>(std::malloc(bytes.size()));
    std::memcpy(*outData, bytes.data(), bytes.size());
    *outLength = static_cast<uint32_t>(bytes.size());
    return 0;
}

int32_t ZARN_CALL Unprotect(const char*, const uint8_t* data, uint32_t length, uint8_t** outData, uint32_t* outLength)
{
    const ByteView bytes(data, length);
    // Refusing data shorter than the four bytes of the mark also keeps the subtraction of its size
    // below from wrapping round.
    if (bytes.size() < Mark.size() || !std::equal(Mark.begin(), Mark.end(), bytes.begin())) return 1;
    *outData = static_cast<uint8_t*>(std::malloc(bytes.size()));
    *outLength = TestHostTransform::unprotectEmpty ? 0 : static_cast<uint32_t>(bytes.size() - Mark.size());
    // The XOR undoes itself: 0x41 is stored as 0x1B, and 0x1B ^ 0x5A gives 0x41 again.
    std::transform(bytes.begin() + Mark.size(), bytes.end(), *outData, [](uint8_t byte) { return byte ^ Mask; });
    return 0;
}

int32_t ZARN_CALL FreeMemory(void* memory)
{
    ++TestHostTransform::freed;
    std::free(memory);
    return 0;
}

int32_t ZARN_CALL NoRandom()
{
    return 0;
}

void* table[77];

} // namespace

ByteVector TestHostTransform::Protect(ByteView bytes)
{
    ByteVector result(Mark.begin(), Mark.end());
    for (uint8_t byte : bytes) result.push_back(byte ^ Mask);
    return result;
}

TestHostTransform::TestHostTransform()
{
    failProtectAt = 0;
    unprotectEmpty = false;
    protectCalls = 0;
    freed = 0;
    // The :: picks the free function; a plain Protect would name the static member here.
    table[47] = reinterpret_cast<void*>(::Protect);
    table[48] = reinterpret_cast<void*>(Unprotect);
    table[64] = reinterpret_cast<void*>(FreeMemory);
    table[75] = reinterpret_cast<void*>(NoRandom);
    Library();
    Require(EXPORT(ZARNSetHostCryptoProvider)(reinterpret_cast<const HostCryptoProvider*>(table), 1));
}

TestHostTransform::~TestHostTransform()
{
    // A handle of 0 turns the transforms off.
    EXPORT(ZARNSetHostCryptoProvider)(reinterpret_cast<const HostCryptoProvider*>(table), 0);
}
