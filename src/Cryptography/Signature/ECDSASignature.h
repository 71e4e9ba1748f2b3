#pragma once

#include "Common/BigInteger/BigInteger.h"

namespace ZARNBase {

/// Turns the plain signature r || s (BSI TR-03111) into the DER form of ANSI X9.62.
class ECDSASignature {
public:
    /// \throws std::invalid_argument for an odd length
    explicit ECDSASignature(ByteSpan plainSignature);

    const BigInteger& R() const { return m_r; }
    const BigInteger& S() const { return m_s; }
    PlainBuffer DEREncode() const;

private:
    BigInteger m_r;
    BigInteger m_s;
};

} // namespace ZARNBase
