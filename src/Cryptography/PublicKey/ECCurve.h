#pragma once

#include "Cryptography/PublicKey/MontgomeryModulus.h"

#include <memory>

namespace ZARNBase {

/// Curves come from certificates and chips, so their size is bounded. The largest standard field has 521 bits.
constexpr size_t MaxECFieldBits = 768;

/// A residue of a curve's field, in the form of MontgomeryModulus and an operand of it as it stands.
/// Zero when made, wiped when it goes.
struct ECFieldElement : SecureArray<Limb, LimbsForBits(MaxECFieldBits)> {
    operator Limb*() { return data(); }             // NOLINT(google-explicit-constructor)
    operator const Limb*() const { return data(); } // NOLINT(google-explicit-constructor)
};

/// The curve y^2 = x^3 + ax + b over GF(p). Copies share one unchanging record, also between threads.
class ECCurve {
public:
    /// A placeholder: p, a and b read as zero, and asking for its field throws InvalidState.
    ECCurve() = default;
    /// Does not test that p is prime or that the curve is smooth.
    /// \throws std::invalid_argument if p is even, below 5 or longer than MaxECFieldBits
    ECCurve(const BigInteger& p, const BigInteger& a, const BigInteger& b);

    bool IsEmpty() const { return !m_record; }
    const BigInteger& P() const;
    const BigInteger& A() const;
    const BigInteger& B() const;
    bool operator==(const ECCurve& other) const;

    const MontgomeryModulus& Field() const;
    const ECFieldElement& MontgomeryA() const;
    const ECFieldElement& MontgomeryB() const;

private:
    struct Record;

    const Record& Contents() const;

    std::shared_ptr<const Record> m_record;
    BigInteger m_zero; // What the placeholder answers; it holds no storage.
};

} // namespace ZARNBase
