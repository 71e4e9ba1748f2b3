#pragma once

#include "Common/BigInteger/BigInteger.h"

#include <memory>

namespace ZARNBase {

/// Bits that tell a provider how an exponentiator is going to be used. They never change a result.
namespace PoweringHints {
constexpr uint32_t None = 0;
constexpr uint32_t FixedBase = 0x001;
constexpr uint32_t SmallOperand = 0x002;
constexpr uint32_t LargeOperand = 0x004;
constexpr uint32_t BaseIsTwo = 0x008;
constexpr uint32_t FixedExponent = 0x100;
constexpr uint32_t WiderWindow = 0x400;
} // namespace PoweringHints

/// An engine that computes powers modulo one number. ModularPowering checks the arguments and drives it.
class ModularExponentiator {
public:
    virtual ~ModularExponentiator() = default;

    virtual void SetBase(const BigInteger& base) = 0;
    virtual void SetExponent(const BigInteger& exponent) = 0;
    virtual BigInteger Execute() const = 0;
    virtual std::unique_ptr<ModularExponentiator> Copy() const = 0;

protected:
    static constexpr const char* NoBaseText = "Big integer exponentiator - no base set";
};

} // namespace ZARNBase
