/*
 * Does RSA's modular arithmetic, and the inversion of a secret number, with OpenSSL. Values come
 * in as BigInteger, are computed on as owned BIGNUMs and go back as BigInteger, while Own and
 * Check turn OpenSSL's failure results into exceptions. The public function is one Power, the
 * private one two, joined at the end. A Power stores its Montgomery context at first use without a
 * lock, so calls to Apply on one object must not overlap.
 */
#include "Cryptography/Signature/RSAArithmetic.h"

#include "Cryptography/PublicKey/IFKey.h"

#include <openssl/bn.h>
#include <openssl/err.h>

namespace ZARNBase {
namespace {

struct Free {
    // Wipes the digits before releasing them, as they may belong to a key.
    void operator()(BIGNUM* number) const { BN_clear_free(number); }
    void operator()(BN_CTX* context) const { BN_CTX_free(context); }
    void operator()(BN_MONT_CTX* context) const { BN_MONT_CTX_free(context); }
};

template <class T>
using Owned = std::unique_ptr<T, Free>;
using Number = Owned<BIGNUM>;

void Check(bool succeeded)
{
    if (!succeeded) throw InternalError("RSA - big number operation failed");
}

template <class T>
Owned<T> Own(T* object)
{
    if (!object) throw MemoryExhaustion();
    return Owned<T>(object);
}

// BN_bin2bn reads an unsigned number, so the value must not be negative.
Number ToNumber(const BigInteger& value)
{
    const SecureBuffer bytes = BigInteger::Encode(value);
    return Own(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
}

/// With this flag OpenSSL takes its constant-time paths for powers, divisions and inverses.
Number ToSecret(const BigInteger& value)
{
    Number number = ToNumber(value);
    // Results are created by ToSecret(0) as well, so that they carry the flag into the next
    // operation.
    BN_set_flags(number.get(), BN_FLG_CONSTTIME);
    return number;
}

BigInteger ToBigInteger(const Number& number)
{
    SecureBuffer bytes(static_cast<size_t>(BN_num_bytes(number.get())));
    BN_bn2bin(number.get(), bytes.data());
    return BigInteger(bytes);
}

/// Raises numbers to one exponent under one modulus.
class Power {
public:
    Power(Number exponent, Number modulus) : m_exponent(std::move(exponent)), m_modulus(std::move(modulus)) {}

    const BIGNUM* Modulus() const { return m_modulus.get(); }

    void Compute(const Number& result, const Number& base, BN_CTX* context)
    {
        // Montgomery's method needs an odd modulus, and nobody has checked a public key.
        if (!BN_is_odd(Modulus()))
            return Check(BN_mod_exp(result.get(), base.get(), m_exponent.get(), Modulus(), context));

        if (!m_montgomery) {
            // Kept in a local until it is set up; if that fails, m_montgomery stays null and no
            // later call meets a half-made context.
            Owned<BN_MONT_CTX> montgomery = Own(BN_MONT_CTX_new());
            Check(BN_MONT_CTX_set(montgomery.get(), Modulus(), context));
            m_montgomery = std::move(montgomery);
        }
        Check(BN_mod_exp_mont(result.get(), base.get(), m_exponent.get(), Modulus(), context, m_montgomery.get()));
    }

private:
    Number m_exponent;
    Number m_modulus;
    Owned<BN_MONT_CTX> m_montgomery; // Made at the first use.
};

} // namespace

struct RSAPublicFunction::Numbers {
    Power power;
};

// Power takes the exponent first, the reverse of the parameters here.
RSAPublicFunction::RSAPublicFunction(const BigInteger& n, const BigInteger& e)
    : m_numbers(std::make_unique<Numbers>(Numbers{{ToNumber(e), ToNumber(n)}}))
{
}

// Defined where Numbers is complete, which unique_ptr needs in order to delete it.
RSAPublicFunction::~RSAPublicFunction() = default;

BigInteger RSAPublicFunction::Apply(const BigInteger& x)
{
    const Number y = Own(BN_new());
    // The temporary context lives to the end of the full expression, and so through Compute.
    m_numbers->power.Compute(y, ToNumber(x), Own(BN_CTX_new()).get());
    return ToBigInteger(y);
}

struct RSAPrivateFunction::Numbers {
    Power moduloP;
    Power moduloQ;
    Number c;
};

RSAPrivateFunction::RSAPrivateFunction(const IFPrivateKey& key)
    : m_numbers(std::make_unique<Numbers>(
          Numbers{{ToSecret(key.D1()), ToSecret(key.P())}, {ToSecret(key.D2()), ToSecret(key.Q())}, ToSecret(key.C())}))
{
}

RSAPrivateFunction::~RSAPrivateFunction() = default;

BigInteger RSAPrivateFunction::Apply(const BigInteger& x)
{
    // Bound by reference, so that the Montgomery contexts made in Compute remain for the next
    // call.
    auto& [moduloP, moduloQ, c] = *m_numbers;
    const Owned<BN_CTX> context = Own(BN_CTX_new());
    const Number base = ToSecret(x);
    const Number j1 = ToSecret(0);
    const Number j2 = ToSecret(0);
    moduloP.Compute(j1, base, context.get());
    moduloQ.Compute(j2, base, context.get());

    // Garner's formula: ((j1 - j2) c mod p) q + j2.
    const Number h = ToSecret(0);
    // The difference may be negative; BN_mod_mul brings the product into the range 0 to p - 1.
    // With p = 5, q = 3, c = 2, j1 = 1 and j2 = 2: -1 * 2 mod 5 = 3, and 3 * 3 + 2 = 11, which is
    // 1 modulo 5 and 2 modulo 3.
    Check(BN_sub(h.get(), j1.get(), j2.get()));
    Check(BN_mod_mul(h.get(), h.get(), c.get(), moduloP.Modulus(), context.get()));
    Check(BN_mul(h.get(), h.get(), moduloQ.Modulus(), context.get()));
    Check(BN_add(h.get(), h.get(), j2.get()));
    return ToBigInteger(h);
}

std::optional<BigInteger> InvertSecret(const BigInteger& k, const BigInteger& n)
{
    const Number inverse = ToSecret(0);
    // The flag on k is enough for the constant-time path, so n goes in as an ordinary number.
    if (BN_mod_inverse(inverse.get(), ToSecret(k).get(), ToNumber(n).get(), Own(BN_CTX_new()).get())) {
        return ToBigInteger(inverse);
    }
    // Null means either that k has no inverse, which is an answer, or that the operation failed.
    // The reason of the latest error tells them apart, and Check throws for a failure.
    Check(ERR_GET_REASON(ERR_peek_last_error()) == BN_R_NO_INVERSE);
    ERR_clear_error(); // The host may use the same OpenSSL, and would find our error.
    return std::nullopt;
}

} // namespace ZARNBase
