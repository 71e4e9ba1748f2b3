#pragma once

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/Text.h"

namespace ZARNBase {

/// The operation for a key from the first provider whose `slot` has one.
/// \throws SearchError in the name of `frontEnd`.
template <class Operation, class SlotKey, class Key>
std::unique_ptr<Operation> FindOperation(std::unique_ptr<Operation> (Provider::*slot)(const SlotKey&) const,
                                         const Key& key, std::string_view frontEnd)
{
    const auto ask = [&](const Provider& provider) { return (provider.*slot)(key); };
    if (auto operation = GlobalState().AlgorithmFactory().AskProviders(ask)) return operation;
    throw SearchError(Join({frontEnd, " - no working provider for ", key.AlgorithmName()}));
}

} // namespace ZARNBase
