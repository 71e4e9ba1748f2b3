#pragma once

#include "Common/Algorithms/BufferedComputation.h"
#include "Common/Algorithms/SymmetricAlgorithm.h"

#include <memory>

namespace ZARNBase {

class MessageAuthenticationCode : public BufferedComputation, public SymmetricAlgorithm {
public:
    /// Ends the message as Final does, and compares the whole MAC in constant time.
    bool VerifyMAC(ByteSpan mac) { return BuffersEqual(Final(), mac); }

    /// The same MAC without a key.
    virtual std::unique_ptr<MessageAuthenticationCode> Clone() const = 0;
};

} // namespace ZARNBase
