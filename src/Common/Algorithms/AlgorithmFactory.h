#pragma once

#include "Common/Algorithms/AlgorithmCache.h"
#include "Common/Algorithms/BlockCipher.h"
#include "Common/Algorithms/HashFunction.h"
#include "Common/Algorithms/MessageAuthenticationCode.h"
#include "Common/Algorithms/Provider.h"

namespace ZARNBase {

/// Finds algorithms by name among the providers, and keeps what it found as prototypes.
/// An empty provider name stands for any provider. All but AddProvider may be called by several threads at once.
class AlgorithmFactory {
public:
    explicit AlgorithmFactory(const MutexProducer& mutexes);
    ~AlgorithmFactory();

    /// Drops every prototype.
    void AddProvider(std::unique_ptr<Provider> provider);
    /// In the order of adding; null past the last.
    const Provider* ProviderAt(size_t index) const;

    /// The first answer of `ask(provider)` that is not null, or null. For objects that are not cached.
    template <class Ask>
    auto AskProviders(Ask ask) const -> decltype(ask(std::declval<const Provider&>()))
    {
        for (size_t i = 0; const Provider* provider = ProviderAt(i); ++i) {
            if (auto answer = ask(*provider)) return answer;
        }
        return nullptr;
    }

    // These answer null for a name that no provider offers; the factory keeps the prototype.
    const BlockCipher* PrototypeBlockCipher(std::string_view name, std::string_view provider = {});
    const StreamCipher* PrototypeStreamCipher(std::string_view name, std::string_view provider = {});
    const HashFunction* PrototypeHashFunction(std::string_view name, std::string_view provider = {});
    const MessageAuthenticationCode* PrototypeMAC(std::string_view name, std::string_view provider = {});
    const PBKDF* PrototypePBKDF(std::string_view name, std::string_view provider = {});

    // These throw AlgorithmNotFound instead.
    std::unique_ptr<BlockCipher> MakeBlockCipher(std::string_view name, std::string_view provider = {});
    std::unique_ptr<HashFunction> MakeHashFunction(std::string_view name, std::string_view provider = {});
    std::unique_ptr<MessageAuthenticationCode> MakeMAC(std::string_view name, std::string_view provider = {});

    /// The names of the providers that offer an algorithm of any kind, in ascending order.
    std::vector<std::string> ProvidersOf(std::string_view name);

private:
    template <class T>
    using Search = std::unique_ptr<T> (Provider::*)(const SCANName&, AlgorithmFactory&) const;

    template <class T>
    const T* FindPrototype(AlgorithmCache<T>& cache, Search<T> search, std::string_view name,
                           std::string_view provider);

    std::vector<std::unique_ptr<Provider>> m_providers;
    AlgorithmCache<BlockCipher> m_blockCiphers;
    AlgorithmCache<StreamCipher> m_streamCiphers;
    AlgorithmCache<HashFunction> m_hashFunctions;
    AlgorithmCache<MessageAuthenticationCode> m_macs;
    AlgorithmCache<PBKDF> m_pbkdfs;
};

// New objects from the global state's factory. These throw AlgorithmNotFound.
std::unique_ptr<BlockCipher> GetBlockCipher(std::string_view name);
std::unique_ptr<HashFunction> GetHashFunction(std::string_view name);
std::unique_ptr<MessageAuthenticationCode> GetMAC(std::string_view name);

} // namespace ZARNBase
