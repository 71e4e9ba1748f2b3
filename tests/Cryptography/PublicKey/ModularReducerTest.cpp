/*
 * Checks modular reduction and blinding. A ModularReducer is compared with OpenSSL, through the
 * Expected class, on values of both signs and many sizes, and must answer in the range from 0 up
 * to the modulus. The Blinder is checked on a small RSA key: a blinded message is raised to the
 * private exponent and unblinded, and must equal the plain power. Both types are also tried in
 * their default-built state, where the reducer throws and the blinder passes values through.
 */
#include "Cryptography/PublicKey/ModularReducer.h"

#include "Common/BigInteger/Oracle.h"
#include "Cryptography/PublicKey/Blinder.h"
#include "Cryptography/PublicKey/NumberTheory.h"
#include "Support/Throws.h"

using namespace ZARNBase;
using OpenSSL::Own;
using OpenSSL::Ptr;
using Oracle::FromOpenSSL;
using Oracle::ToOpenSSL;

namespace {

/// x mod m in [0, m), and the products, by OpenSSL.
class Expected {
public:
    explicit Expected(const BigInteger& modulus) : m_modulus(ToOpenSSL(modulus)) {}

    BigInteger Reduce(const BigInteger& x) const
    {
        const Oracle::Number result = Oracle::NewNumber();
        // BN_nnmod is used because BN_mod keeps the sign of its input: for -1 modulo 7 it would
        // give -1 and not 6.
        OpenSSL::Check(BN_nnmod(result.get(), ToOpenSSL(x).get(), m_modulus.get(), m_context.get()));
        return FromOpenSSL(result.get());
    }

    BigInteger Multiply(const BigInteger& x, const BigInteger& y) const
    {
        const Oracle::Number result = Oracle::NewNumber();
        OpenSSL::Check(
            BN_mod_mul(result.get(), ToOpenSSL(x).get(), ToOpenSSL(y).get(), m_modulus.get(), m_context.get()));
        return FromOpenSSL(result.get());
    }

private:
    Oracle::Number m_modulus;
    Ptr<BN_CTX> m_context = Own(BN_CTX_new());
};

std::vector<BigInteger> Moduli()
{
    std::vector<BigInteger> moduli{1, 2, 7, 0xFFFFFFFF, BigInteger(0x100000000ULL)};
    // A modulus whose buffer has high zero words counts only its significant ones.
    moduli.push_back(BigInteger::FromWords(std::vector<uint32_t>{0x12345677, 0x9ABCDEF0, 0, 0, 0}));
    RandomData random(29);
    for (const size_t bytes : {5, 16, 32, 33, 64, 128, 256}) {
        ByteVector value = random.Bytes(bytes);
        // The bytes are read with the highest first, so this keeps the leading byte from being
        // zero and the modulus at its full byte length; it does not make the modulus odd.
        value.front() |= 1;
        moduli.emplace_back(value);
    }
    return moduli;
}

} // namespace

TEST(ModularReducer, ReducesValuesOfEverySignAndSize)
{
    EXPECT_EQ(ModularReducer(7).Reduce(-BigInteger(1)), 6);
    // A multiple of the modulus must give a plain zero: subtracting a remainder of 0 from 7 would
    // give 7, and a sign kept from the input would give a negative zero.
    const BigInteger zero = ModularReducer(7).Reduce(-BigInteger(7));
    EXPECT_TRUE(zero.IsZero());
    EXPECT_FALSE(zero.IsNegative());

    const std::vector<BigInteger> operands = Oracle::Operands(31, 40);
    for (const BigInteger& modulus : Moduli()) {
        SCOPED_TRACE(Oracle::Text(modulus));
        const ModularReducer reducer(modulus);
        const Expected expected(modulus);
        // The edges of the Barrett step: just below and at m^2, and far above it.
        std::vector<BigInteger> values = operands;
        for (const BigInteger& near : {modulus - 1, modulus, modulus + 1, Square(modulus) - 1, Square(modulus),
                                       Square(modulus) + 1, Square(Square(modulus)) + 3}) {
            values.push_back(near);
            values.push_back(-near);
        }
        for (const BigInteger& x : values) {
            const BigInteger reduced = reducer.Reduce(x);
            ASSERT_EQ(reduced, expected.Reduce(x)) << Oracle::Text(x);
            ASSERT_FALSE(reduced.IsNegative());
        }
        for (size_t i = 0; i + 1 < operands.size(); i += 3) {
            const BigInteger& x = operands[i];
            const BigInteger& y = operands[i + 1];
            ASSERT_EQ(reducer.Multiply(x, y), expected.Multiply(x, y));
            ASSERT_EQ(reducer.Square(x), expected.Multiply(x, x));
            ASSERT_EQ(reducer.Cube(x), expected.Multiply(x, expected.Multiply(x, x)));
        }
    }
}

TEST(ModularReducer, RefusesToWorkWithoutAPositiveModulus)
{
    for (const BigInteger& modulus : {BigInteger(0), -BigInteger(5)}) {
        EXPECT_THROW_TEXT(ModularReducer{modulus}, std::invalid_argument,
                          "Big integer - modulus must be positive to reduce");
    }
    const ModularReducer empty;
    EXPECT_THROW_TEXT(empty.Reduce(5), InvalidState, "Big integer - modular reducer not initalized");
    EXPECT_THROW_TEXT(empty.Multiply(5, 6), InvalidState, "Big integer - modular reducer not initalized");
    EXPECT_THROW_TEXT(empty.Square(5), InvalidState, "Big integer - modular reducer not initalized");

    // A copy keeps the modulus.
    ModularReducer copy;
    copy = ModularReducer(11);
    EXPECT_EQ(copy.Reduce(-BigInteger(1)), 10);
}

TEST(Blinder, UndoesItsFactorsWhileTheyChange)
{
    // RSA with n = 61 * 53 and e = 17 (d = 2753): blind with k^e, unblind with 1 / k.
    const BigInteger n = 3233;
    const BigInteger k = 1234;
    const BigInteger e = 17;
    const BigInteger d = 2753;
    // The private power of m * k^e is m^d * k, since k^(e * d) is k modulo n, and the factor 1 / k
    // removes the k. The exponents fit because 17 * 2753 = 46801 = 15 * 3120 + 1, where 3120 = 60
    // * 52.
    Blinder blinder(PowerMod(k, e, n), InverseMod(k, n), n);
    const Expected expected(n);

    std::vector<BigInteger> blinded;
    // The message 65 comes twice so that its two blinded forms can be compared. The factors move
    // on between messages, so each Unblind here follows its own Blind.
    for (const BigInteger& message : {BigInteger(65), BigInteger(65), BigInteger(3000)}) {
        blinded.push_back(blinder.Blind(message));
        const BigInteger signature = blinder.Unblind(PowerMod(blinded.back(), d, n));
        EXPECT_EQ(signature, PowerMod(message, d, n));
    }
    // The same message is hidden differently each time.
    EXPECT_NE(blinded[0], blinded[1]);
    // The factor k^e is already squared for the first message, and Unblind must then remove k^2,
    // so both factors have to change in step.
    EXPECT_EQ(blinded[0], expected.Multiply(65, PowerMod(PowerMod(k, e, n), 2, n)));

    // A default-built blinder changes nothing and reduces nothing, so even -3 comes back with its
    // sign.
    Blinder none;
    EXPECT_EQ(none.Blind(3000), 3000);
    EXPECT_EQ(none.Unblind(-BigInteger(3)), -BigInteger(3));
    EXPECT_EQ(none.Blind(3000), 3000);

    // Each triple has one zero, which is enough for a refusal.
    for (const auto& [a, b, modulus] : {std::tuple<int, int, int>{0, 1, 7}, {1, 0, 7}, {1, 1, 0}}) {
        EXPECT_THROW_TEXT(Blinder(a, b, modulus), std::invalid_argument, "Big integer - arguments too small to fill");
    }
}
