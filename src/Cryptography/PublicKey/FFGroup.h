#pragma once

#include "Common/BigInteger/BigInteger.h"

namespace ZARNBase {

class BERDecoder;
class DataSource;

/// The layouts of a group, each a SEQUENCE of INTEGERs.
enum class FFGroupFormat : uint32_t {
    X942 = 0,  ///< p, g, q and whatever follows (ANSI X9.42)
    X957 = 1,  ///< p, q, g (ANSI X9.57)
    PKCS3 = 2, ///< p, g and whatever follows
};

/// The domain of Diffie-Hellman and DSA: a prime p, a generator g and, where it is known, the generator's order q.
/// What reads an empty group throws InvalidState. What fills a group throws std::invalid_argument unless
/// 3 <= p < 2^8192, 2 <= g < p and 0 <= q < p, and then leaves it as it was.
class FFGroup {
public:
    FFGroup() = default;
    FFGroup(const BigInteger& p, const BigInteger& g);
    /// A q of zero is an unknown one.
    FFGroup(const BigInteger& p, const BigInteger& q, const BigInteger& g);
    /// A built-in group, such as "MODP/IETF/2048". \throws std::invalid_argument for an unknown name
    explicit FFGroup(std::string_view name);

    const BigInteger& P() const;
    const BigInteger& G() const;
    /// \throws InvalidState unless HasQ
    const BigInteger& Q() const;
    bool HasQ() const { return m_q.IsNonZero(); }

    void BERDecode(ByteSpan encoding, FFGroupFormat format);
    void BERDecode(DataSource& source, FFGroupFormat format);
    /// The label chooses the layout.
    void PEMDecode(DataSource& source);
    /// \throws EncodingError if the layout holds q and the group has none
    SecureBuffer DEREncode(FFGroupFormat format) const;

    /// Whether q divides p - 1 and, if `strong`, both are prime.
    bool Verify(RandomNumberGenerator& rng, bool strong) const;

    /// Whether a peer's Diffie-Hellman value lies in [2, p - 2] and in the subgroup (NIST SP 800-56A, 5.6.2.3.1).
    /// A group without q, such as a domain that PACE has mapped, has the order of the built-in group with its p if its
    /// generator has that order. For a safe prime, and where the order stays unknown, only the range counts.
    bool IsValidPublicValue(const BigInteger& y) const;

private:
    void Initialize(const BigInteger& p, const BigInteger& q, const BigInteger& g);
    void CheckInitialized() const;
    void Decode(BERDecoder decoder, FFGroupFormat format);

    BigInteger m_p; // Zero in an empty group.
    BigInteger m_q;
    BigInteger m_g;
};

} // namespace ZARNBase
