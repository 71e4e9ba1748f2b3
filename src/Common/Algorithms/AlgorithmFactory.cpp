#include "Common/Algorithms/AlgorithmFactory.h"

#include "Common/Algorithms/PBKDF.h"
#include "Common/Algorithms/SCANName.h"
#include "Common/Algorithms/StreamCipher.h"
#include "Common/Runtime/LibraryState.h"

namespace ZARNBase {
namespace {

template <class T>
std::unique_ptr<T> CloneOf(const T* prototype, std::string_view name)
{
    if (!prototype) throw AlgorithmNotFound(name);
    return prototype->Clone();
}

} // namespace

AlgorithmFactory::AlgorithmFactory(const MutexProducer& mutexes)
    : m_blockCiphers(mutexes.Make()), m_streamCiphers(mutexes.Make()), m_hashFunctions(mutexes.Make()),
      m_macs(mutexes.Make()), m_pbkdfs(mutexes.Make())
{
}

AlgorithmFactory::~AlgorithmFactory() = default;

void AlgorithmFactory::AddProvider(std::unique_ptr<Provider> provider)
{
    m_blockCiphers.ClearAlgorithms();
    m_streamCiphers.ClearAlgorithms();
    m_hashFunctions.ClearAlgorithms();
    m_macs.ClearAlgorithms();
    m_pbkdfs.ClearAlgorithms();
    m_providers.push_back(std::move(provider));
}

const Provider* AlgorithmFactory::ProviderAt(size_t index) const
{
    return index < m_providers.size() ? m_providers[index].get() : nullptr;
}

template <class T>
const T* AlgorithmFactory::FindPrototype(AlgorithmCache<T>& cache, Search<T> search, std::string_view name,
                                         std::string_view provider)
{
    if (const T* cached = cache.Get(name, provider)) return cached;

    const SCANName request(name);
    if (!request.CipherMode().empty()) return nullptr;
    std::vector<typename AlgorithmCache<T>::Answer> answers;
    try {
        for (const auto& candidate : m_providers) {
            if (!provider.empty() && candidate->Name() != provider) continue;
            if (std::unique_ptr<T> prototype = (*candidate.*search)(request, *this)) {
                answers.push_back({candidate->Name(), std::move(prototype)});
            }
        }
    } catch (...) {
        // What the providers before the failing one found is kept.
        cache.AddAlgorithms(std::move(answers), name);
        throw;
    }
    cache.AddAlgorithms(std::move(answers), name);
    return cache.Get(name, provider);
}

const BlockCipher* AlgorithmFactory::PrototypeBlockCipher(std::string_view name, std::string_view provider)
{
    return FindPrototype(m_blockCiphers, &Provider::FindBlockCipher, name, provider);
}

const StreamCipher* AlgorithmFactory::PrototypeStreamCipher(std::string_view name, std::string_view provider)
{
    return FindPrototype(m_streamCiphers, &Provider::FindStreamCipher, name, provider);
}

const HashFunction* AlgorithmFactory::PrototypeHashFunction(std::string_view name, std::string_view provider)
{
    return FindPrototype(m_hashFunctions, &Provider::FindHashFunction, name, provider);
}

const MessageAuthenticationCode* AlgorithmFactory::PrototypeMAC(std::string_view name, std::string_view provider)
{
    return FindPrototype(m_macs, &Provider::FindMAC, name, provider);
}

const PBKDF* AlgorithmFactory::PrototypePBKDF(std::string_view name, std::string_view provider)
{
    return FindPrototype(m_pbkdfs, &Provider::FindPBKDF, name, provider);
}

std::unique_ptr<BlockCipher> AlgorithmFactory::MakeBlockCipher(std::string_view name, std::string_view provider)
{
    return CloneOf(PrototypeBlockCipher(name, provider), name);
}

std::unique_ptr<HashFunction> AlgorithmFactory::MakeHashFunction(std::string_view name, std::string_view provider)
{
    return CloneOf(PrototypeHashFunction(name, provider), name);
}

std::unique_ptr<MessageAuthenticationCode> AlgorithmFactory::MakeMAC(std::string_view name, std::string_view provider)
{
    return CloneOf(PrototypeMAC(name, provider), name);
}

std::vector<std::string> AlgorithmFactory::ProvidersOf(std::string_view name)
{
    if (PrototypeBlockCipher(name)) return m_blockCiphers.ProvidersOf(name);
    if (PrototypeStreamCipher(name)) return m_streamCiphers.ProvidersOf(name);
    if (PrototypeHashFunction(name)) return m_hashFunctions.ProvidersOf(name);
    if (PrototypeMAC(name)) return m_macs.ProvidersOf(name);
    if (PrototypePBKDF(name)) return m_pbkdfs.ProvidersOf(name);
    return {};
}

std::unique_ptr<BlockCipher> GetBlockCipher(std::string_view name)
{
    return GlobalState().AlgorithmFactory().MakeBlockCipher(name);
}

std::unique_ptr<HashFunction> GetHashFunction(std::string_view name)
{
    return GlobalState().AlgorithmFactory().MakeHashFunction(name);
}

std::unique_ptr<MessageAuthenticationCode> GetMAC(std::string_view name)
{
    return GlobalState().AlgorithmFactory().MakeMAC(name);
}

} // namespace ZARNBase
