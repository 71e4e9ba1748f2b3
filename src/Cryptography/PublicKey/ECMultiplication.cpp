#include "Cryptography/PublicKey/ECPoint.h"

#include <vector>

namespace ZARNBase {
namespace {

constexpr size_t WindowBits = 5;
constexpr uint32_t HalfWindow = 1U << (WindowBits - 1);

/// The multiples -16 to 16 of a point, from which a secret digit chooses without showing in time or cache.
class SecretMultiples {
public:
    SecretMultiples(ECWorkspace& workspace, const JacobianPoint& point) : m_workspace(workspace)
    {
        m_multiples[1] = point;
        for (size_t i = 2; i <= HalfWindow; i += 2) {
            m_multiples[i] = m_multiples[i / 2];
            workspace.Double(m_multiples[i]);
            if (i == HalfWindow) break;
            m_multiples[i + 1] = m_multiples[i];
            workspace.Add(m_multiples[i + 1], point);
        }
    }

    /// Booth's recoding: a window whose top bit is set counts as negative, and lends one to the window above.
    const JacobianPoint& ForWindow(const BigInteger& scalar, size_t window)
    {
        const size_t offset = window * WindowBits;
        const Limb bits = scalar.GetSubstring(offset, WindowBits);
        const Limb digit = bits + (offset == 0 ? 0 : scalar.GetSubstring(offset - 1, 1));
        const Limb isNegative = MaskOfBit(bits >> (WindowBits - 1));
        const Limb magnitude = (digit & ~isNegative) | ((2 * HalfWindow - digit) & isNegative);

        for (Limb i = 0; i <= HalfWindow; ++i) m_workspace.CopyIf(MaskIfZero(i ^ magnitude), m_chosen, m_multiples[i]);
        m_workspace.NegateIf(isNegative, m_chosen);
        return m_chosen;
    }

private:
    ECWorkspace& m_workspace;
    std::array<JacobianPoint, HalfWindow + 1> m_multiples;
    JacobianPoint m_chosen;
};

/// The bits of a scalar to work through. Leading zeros count, since a few of them for each nonce give a key away.
/// Only a scalar so short that it was not drawn from the whole range, such as the nonce of PACE, takes less.
size_t PaddedBits(const BigInteger& scalar, const ECCurve& curve)
{
    const size_t full = curve.P().Bits() + 1; // Hasse's bound on the order.
    return scalar.Bits() <= full / 2 ? full / 2 : std::max(full, scalar.Bits());
}

/// A public scalar in its non-adjacent form of width 5, with the odd multiples of the point that it multiplies.
class PublicTerm {
public:
    PublicTerm(ECWorkspace& workspace, const BigInteger& scalar, const JacobianPoint& point)
        : m_workspace(workspace), m_digits(scalar.Bits() + 1)
    {
        Recode(scalar);
        JacobianPoint twice = point;
        workspace.Double(twice);
        m_oddMultiples[0] = point;
        for (size_t i = 1; i < m_oddMultiples.size(); ++i) {
            m_oddMultiples[i] = m_oddMultiples[i - 1];
            workspace.Add(m_oddMultiples[i], twice);
        }
    }

    size_t Length() const { return m_digits.size(); }
    bool HasDigit(size_t position) const { return position < Length() && m_digits[position] != 0; }

    void AddDigit(size_t position, JacobianPoint& sum)
    {
        const int digit = m_digits[position];
        m_term = m_oddMultiples[(digit < 0 ? -digit : digit) / 2];
        m_workspace.NegateIf(MaskOfBit(digit < 0), m_term);
        m_workspace.Add(sum, m_term);
    }

private:
    void Recode(const BigInteger& scalar)
    {
        const int sign = scalar.IsNegative() ? -1 : 1;
        bool carry = false;
        for (size_t position = 0; position < Length();) {
            if (scalar.GetBit(position) == carry) {
                ++position;
                continue;
            }
            const uint32_t window = scalar.GetSubstring(position, WindowBits) + carry;
            carry = window > HalfWindow;
            m_digits[position] = sign * (static_cast<int>(window) - (carry ? 1 << WindowBits : 0));
            position += WindowBits;
        }
    }

    ECWorkspace& m_workspace;
    std::vector<int> m_digits;
    std::array<JacobianPoint, HalfWindow / 2> m_oddMultiples;
    JacobianPoint m_term;
};

} // namespace

ECPoint ScalarMultiply(const BigInteger& scalar, const ECPoint& point)
{
    ECWorkspace workspace(point.m_curve);
    SecretMultiples multiples(workspace, point.m_coordinates);
    ECPoint product(point.m_curve);

    // The top window reaches beyond the scalar, so it is not negative.
    size_t window = PaddedBits(scalar, point.m_curve) / WindowBits;
    product.m_coordinates = multiples.ForWindow(scalar, window);
    while (window-- > 0) {
        workspace.Double(product.m_coordinates, WindowBits);
        workspace.Add(product.m_coordinates, multiples.ForWindow(scalar, window));
    }
    if (scalar.IsNegative()) product.Negate();
    return product;
}

ECPoint ScalarMultiply(const ECPoint& point, const BigInteger& scalar)
{
    return ScalarMultiply(scalar, point);
}

ECPoint SumOfPublicMultiples(const BigInteger& k, const ECPoint& p, const BigInteger& l, const ECPoint& q)
{
    ECWorkspace workspace(p.m_curve);
    std::array terms{PublicTerm(workspace, k, p.m_coordinates), PublicTerm(workspace, l, q.m_coordinates)};
    ECPoint sum(p.m_curve);

    size_t doublingsDue = 0;
    for (size_t position = std::max(terms[0].Length(), terms[1].Length()); position-- > 0;) {
        ++doublingsDue;
        for (PublicTerm& term : terms) {
            if (!term.HasDigit(position)) continue;
            workspace.Double(sum.m_coordinates, std::exchange(doublingsDue, 0));
            term.AddDigit(position, sum.m_coordinates);
        }
    }
    workspace.Double(sum.m_coordinates, doublingsDue);
    return sum;
}

} // namespace ZARNBase
