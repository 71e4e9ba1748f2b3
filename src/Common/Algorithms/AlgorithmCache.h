#pragma once

#include "Common/Runtime/Mutex.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ZARNBase {

/// The prototypes of one kind of algorithm, by name and provider. Safe to use from several threads.
template <class T>
class AlgorithmCache {
public:
    explicit AlgorithmCache(std::unique_ptr<Mutex> mutex) : m_mutex(std::move(mutex)) {}

    /// For an empty `provider`, the prototype of "Base", or else that of the provider whose name sorts first.
    /// \return Null if there is none; otherwise valid until ClearAlgorithms.
    const T* Get(std::string_view name, std::string_view provider) const
    {
        const MutexHolder lock(*m_mutex);
        const Prototypes* prototypes = FindAlgorithm(name);
        if (!prototypes) return nullptr;
        const auto found = prototypes->find(provider.empty() ? "Base" : provider);
        if (found != prototypes->end()) return found->second.get();
        return provider.empty() ? prototypes->begin()->second.get() : nullptr;
    }

    /// One provider's answer to a search.
    struct Answer {
        std::string provider;
        std::unique_ptr<T> prototype;
    };

    /// Files the prototypes of one search under their own names, and makes `requestedName` an alias of those names.
    /// They are filed together, so that no reader finds one provider's prototype while the preferred one is still on
    /// its way. A prototype that is there already stays, because another thread may be about to clone it.
    void AddAlgorithms(std::vector<Answer> answers, std::string_view requestedName)
    {
        std::map<std::string, Prototypes, std::less<>> added;
        for (Answer& answer : answers) {
            if (answer.prototype) added[answer.prototype->Name()].emplace(answer.provider, std::move(answer.prototype));
        }

        const MutexHolder lock(*m_mutex);
        for (auto& [name, prototypes] : added) {
            m_algorithms[name].merge(prototypes);
            if (name != requestedName) m_aliases.emplace(requestedName, name);
        }
    }

    /// In ascending order.
    std::vector<std::string> ProvidersOf(std::string_view name) const
    {
        const MutexHolder lock(*m_mutex);
        std::vector<std::string> providers;
        if (const Prototypes* prototypes = FindAlgorithm(name)) {
            for (const auto& [provider, prototype] : *prototypes) providers.push_back(provider);
        }
        return providers;
    }

    void ClearAlgorithms()
    {
        const MutexHolder lock(*m_mutex);
        m_algorithms.clear();
    }

private:
    using Prototypes = std::map<std::string, std::unique_ptr<T>, std::less<>>; // By provider; never empty.

    const Prototypes* FindAlgorithm(std::string_view name) const
    {
        auto found = m_algorithms.find(name);
        if (found == m_algorithms.end()) {
            if (const auto alias = m_aliases.find(name); alias != m_aliases.end())
                found = m_algorithms.find(alias->second);
        }
        return found == m_algorithms.end() ? nullptr : &found->second;
    }

    std::unique_ptr<Mutex> m_mutex;
    std::map<std::string, std::string, std::less<>> m_aliases;
    std::map<std::string, Prototypes, std::less<>> m_algorithms;
};

} // namespace ZARNBase
