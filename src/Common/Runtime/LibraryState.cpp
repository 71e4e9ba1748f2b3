#include "Common/Runtime/LibraryState.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Runtime/SerializedPRNG.h"
#include "Common/Runtime/Text.h"

namespace ZARNBase {
namespace {

constexpr std::string_view DefaultAllocatorName = "Malloc";

// No owning pointer, because the order of static destructors must not decide when the state goes.
constinit LibraryState* globalState = nullptr;

template <class T>
T& Initialized(const std::unique_ptr<T>& part)
{
    if (!part) throw InvalidState("Library not initialized");
    return *part;
}

std::string OptionKey(std::string_view section, std::string_view key)
{
    return Join({section, "/", key});
}

template <class Value>
Value SearchMap(const std::map<std::string, Value, std::less<>>& map, std::string_view key)
{
    const auto found = map.find(key);
    return found == map.end() ? Value{} : found->second;
}

} // namespace

LibraryState::LibraryState() = default;

LibraryState::~LibraryState()
{
    m_factory.reset();
    m_generator.reset();
    for (const auto& allocator : m_ownedAllocators) allocator->Destroy();
}

void LibraryState::InitializeCore(bool threadSafe)
{
    if (m_mutexProducer) throw InvalidState("Library has already been initialized");
    if (threadSafe) {
        m_mutexProducer = std::make_unique<CSMutexProducer>();
    } else {
        m_mutexProducer = std::make_unique<NoMutexProducer>();
    }
    m_allocatorMutex = m_mutexProducer->Make();
    m_optionMutex = m_mutexProducer->Make();
    m_generatorMutex = m_mutexProducer->Make();

    m_allocators.emplace(DefaultAllocatorName, &MallocAllocator::Instance());
}

AlgorithmFactory& LibraryState::AlgorithmFactory()
{
    return Initialized(m_factory);
}

SerializedPRNG& LibraryState::GlobalRNG()
{
    const MutexHolder lock(Initialized(m_generatorMutex));
    if (!m_generator) m_generator = MakeSerializedPRNG(AlgorithmFactory(), *m_generatorMutex);
    return *m_generator;
}

Allocator* LibraryState::GetAllocator(std::string_view name)
{
    if (name.empty()) {
        if (Allocator* cached = m_defaultAllocator) return cached;
    }
    const MutexHolder lock(Initialized(m_allocatorMutex));
    if (name.empty()) return m_defaultAllocator = SearchMap(m_allocators, DefaultAllocatorName);
    return SearchMap(m_allocators, name);
}

void LibraryState::AddAllocator(std::unique_ptr<Allocator> allocator)
{
    const MutexHolder lock(Initialized(m_allocatorMutex));
    allocator->Init();
    Allocator& added = *m_ownedAllocators.emplace_back(std::move(allocator));
    m_allocators[added.TypeName()] = &added;
}

std::string LibraryState::GetOption(std::string_view section, std::string_view key) const
{
    const std::string optionKey = OptionKey(section, key);
    const MutexHolder lock(Initialized(m_optionMutex));
    return SearchMap(m_options, optionKey);
}

bool LibraryState::IsSetOption(std::string_view section, std::string_view key) const
{
    const std::string optionKey = OptionKey(section, key);
    const MutexHolder lock(Initialized(m_optionMutex));
    return m_options.contains(optionKey);
}

void LibraryState::SetOption(std::string_view section, std::string_view key, std::string_view value, bool overwrite)
{
    const MutexHolder lock(Initialized(m_optionMutex));
    std::string& stored = m_options[OptionKey(section, key)];
    if (overwrite || stored.empty()) stored = value;
}

std::string LibraryState::DereferenceAlias(std::string_view name) const
{
    std::string resolved(name);
    while (IsSetOption("Alias", resolved)) resolved = GetOption("Alias", resolved);
    return resolved;
}

LibraryState& GlobalState()
{
    if (!globalState) {
        // Installed first, because initialising it makes buffers and parses names.
        ReplaceGlobalState(std::make_unique<LibraryState>());
        try {
            globalState->Initialize(true);
        } catch (...) {
            // A state whose self tests failed must not serve the next caller.
            DeinitializeLibrary();
            throw;
        }
    }
    return *globalState;
}

void ReplaceGlobalState(std::unique_ptr<LibraryState> state) noexcept
{
    const std::unique_ptr<LibraryState> previous(std::exchange(globalState, state.release()));
}

void DeinitializeLibrary() noexcept
{
    ReplaceGlobalState(nullptr);
}

} // namespace ZARNBase
