#pragma once

#include "Common/Runtime/Allocator.h"
#include "Common/Runtime/Mutex.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ZARNBase {

class AlgorithmFactory;
class SerializedPRNG;

/// All the mutable state that the threads of a process share. Before Initialize, every operation that needs a part of
/// it throws InvalidState.
///
/// Order of locking: the generator's mutex, an algorithm cache's, then the options' or the allocators'.
class LibraryState {
public:
    LibraryState();
    ~LibraryState();

    /// Loads the built-in tables, registers the default provider and runs the self tests.
    /// \throws SelftestFailure; InvalidState when called again.
    void Initialize(bool threadSafe);

    ZARNBase::AlgorithmFactory& AlgorithmFactory();

    /// Made and seeded at the first request.
    SerializedPRNG& GlobalRNG();

    /// The default for the empty name; null for an unknown one.
    Allocator* GetAllocator(std::string_view name);
    /// Takes the place of an earlier allocator of its type name. Buffers that use it must not outlive the state.
    void AddAllocator(std::unique_ptr<Allocator> allocator);

    /// The empty text for a key that is not set.
    std::string GetOption(std::string_view section, std::string_view key) const;
    bool IsSetOption(std::string_view section, std::string_view key) const;
    /// Without `overwrite`, a value that is not empty stays.
    void SetOption(std::string_view section, std::string_view key, std::string_view value, bool overwrite = true);

    /// Follows the section "Alias"; a name without an alias comes back as it is.
    std::string DereferenceAlias(std::string_view name) const;

private:
    /// The first steps of Initialize: the mutexes and the default allocator.
    void InitializeCore(bool threadSafe);

    // In the reverse order of teardown: what holds buffers goes before the allocators, and those before the mutexes.
    std::unique_ptr<MutexProducer> m_mutexProducer;
    std::unique_ptr<Mutex> m_allocatorMutex;
    std::unique_ptr<Mutex> m_optionMutex;
    std::unique_ptr<Mutex> m_generatorMutex;

    std::map<std::string, std::string, std::less<>> m_options;

    std::vector<std::unique_ptr<Allocator>> m_ownedAllocators;
    std::map<std::string, Allocator*, std::less<>> m_allocators;
    std::atomic<Allocator*> m_defaultAllocator = nullptr; // Read without the mutex: every buffer asks for it.

    std::unique_ptr<SerializedPRNG> m_generator;
    std::unique_ptr<ZARNBase::AlgorithmFactory> m_factory;
};

// The global state is made and replaced without a lock: that happens only while the library is loaded or unloaded.

/// If there is none, makes and initialises a thread-safe one first; if that fails, there is none afterwards.
LibraryState& GlobalState();
/// Destroys the global state and puts `state`, which may be null, in its place.
void ReplaceGlobalState(std::unique_ptr<LibraryState> state) noexcept;
void DeinitializeLibrary() noexcept;

} // namespace ZARNBase
