#pragma once

#include <string>

namespace ZARNBase {

class Algorithm {
public:
    virtual ~Algorithm() = default;

    /// Forgets keys and buffered input.
    virtual void Clear() = 0;
    /// The name under which the factory knows the algorithm, such as "HMAC(SHA-1)".
    virtual std::string Name() const = 0;
};

} // namespace ZARNBase
