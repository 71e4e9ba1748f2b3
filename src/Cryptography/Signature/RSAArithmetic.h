#pragma once

#include "Common/BigInteger/BigInteger.h"

#include <memory>
#include <optional>

// The arithmetic of RSA, done by OpenSSL's big numbers: the library's only use of OpenSSL. What is prepared for a key
// is kept between calls. A failure inside OpenSSL is an InternalError.

namespace ZARNBase {

class IFPrivateKey;

class RSAPublicFunction {
public:
    RSAPublicFunction(const BigInteger& n, const BigInteger& e);
    ~RSAPublicFunction();

    /// x^e mod n, for x in [0, n).
    BigInteger Apply(const BigInteger& x);

private:
    struct Numbers;
    std::unique_ptr<Numbers> m_numbers;
};

class RSAPrivateFunction {
public:
    explicit RSAPrivateFunction(const IFPrivateKey& key);
    ~RSAPrivateFunction();

    /// x^d mod n, for x in [0, n), by the Chinese remainder theorem and with powers that take constant time.
    BigInteger Apply(const BigInteger& x);

private:
    struct Numbers;
    std::unique_ptr<Numbers> m_numbers;
};

/// The inverse of a secret k modulo n, if it has one.
std::optional<BigInteger> InvertSecret(const BigInteger& k, const BigInteger& n);

} // namespace ZARNBase
