// Wires the algorithms into the library state. Unlike the rest of this layer, it may include from any other.

#include "Common/Startup.h"

#include "Common/ASN1/OIDNames.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/DefaultAliases.h"
#include "Common/Runtime/DefaultGroups.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/SerializedPRNG.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/BaseProvider.h"
#include "Cryptography/Random/DSTU4145PRNG.h"
#include "Cryptography/Random/TSCPRNG.h"
#include "Cryptography/SelfTest/PublicKeySelftests.h"
#include "Cryptography/SelfTest/SymmetricSelftests.h"

#include <cstdlib>
#include <utility>

namespace ZARNBase {
namespace {

// A state is initialised while the library loads, when nothing else of it runs, so this needs no lock.
Selftests activeSelftests = RunPowerOnSelftests;

bool AsksForThreadSafety(std::string_view options)
{
    bool threadSafe = false;
    for (const std::string& option : SplitOn(options, ' ')) {
        const std::vector<std::string> parts = SplitOn(option, '=');
        if (parts.front() == "ThreadSafe") threadSafe = parts.size() > 1 && parts[1] == "On";
    }
    return threadSafe;
}

void ConstructGlobalRNG()
{
    GlobalState().GlobalRNG();
}

} // namespace

void LibraryState::Initialize(bool threadSafe)
{
    InitializeCore(threadSafe);

    LoadDefaultAliases(*this);
    LoadDefaultOIDs(*this);
    LoadDefaultGroups(*this);

    m_factory = std::make_unique<ZARNBase::AlgorithmFactory>(*m_mutexProducer);
    m_factory->AddProvider(std::make_unique<BaseProvider>());
    activeSelftests(*m_factory);
}

void RunPowerOnSelftests(AlgorithmFactory& factory)
{
    RunSymmetricSelftests(factory);
    RunPublicKeySelftests(factory, false);
}

std::unique_ptr<SerializedPRNG> MakeSerializedPRNG(AlgorithmFactory& factory, Mutex& mutex)
{
    return std::make_unique<SerializedPRNG>(
        mutex, std::make_unique<DSTU4145PRNG>(factory.MakeBlockCipher("GOST28147"), std::make_unique<TSCPRNG>()));
}

void InitializeLibrary(std::string_view options, Selftests selftests)
{
    struct Restore {
        Selftests previous;
        ~Restore() { activeSelftests = previous; }
    } const restore{std::exchange(activeSelftests, selftests)};
    InitializeLibrary(options);
}

void InitializeLibrary(std::string_view options)
{
    const bool threadSafe = AsksForThreadSafety(options);
    try {
        ReplaceGlobalState(std::make_unique<LibraryState>());
        GlobalState().Initialize(threadSafe);
    } catch (...) {
        DeinitializeLibrary();
        throw;
    }
}

bool InitializeLibraryAtLoad() noexcept
{
    try {
        InitializeLibrary("ThreadSafe=On");
        ConstructGlobalRNG();
    } catch (...) {
        DeinitializeLibrary();
        return false;
    }
    // In a shared library this runs at unloading. If it cannot be registered, the state merely stays to the end.
    static_cast<void>(std::atexit(DeinitializeLibrary));
    return true;
}

} // namespace ZARNBase
