/*
 * Compares the RSA private and public operations with plain modular exponentiation by OpenSSL on
 * the same keys. Inputs supplies numbers from empty up to n - 1, Power computes the expected
 * result, and the tests check value and length together: signing and encryption fill the modulus
 * size, decryption and message recovery drop leading zeros. Inputs from n upwards must be refused.
 */
#include "Cryptography/Signature/RSAOperations.h"

#include "Common/Runtime/PseudoRNG.h"
#include "RSATestKeys.h"
#include "Support/Hex.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

#include <openssl/core_names.h>

using namespace ZARNBase;

namespace {

/// x^exponent mod n, in `size` bytes, by OpenSSL and without the Chinese remainder theorem.
ByteVector Power(ByteView x, ByteView exponent, ByteView n, size_t size = 0)
{
    const OpenSSL::Ptr<BIGNUM> result = OpenSSL::Own(BN_new());
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    OpenSSL::Check(BN_mod_exp(result.get(), OpenSSL::Number(x).get(), OpenSSL::Number(exponent).get(),
                              OpenSSL::Number(n).get(), context.get()));
    return OpenSSL::BytesOf(result.get(), size);
}

/// n - 1, n and a few values of every size below n.
std::vector<ByteVector> Inputs(ByteView n)
{
    RandomData random(static_cast<uint32_t>(n.size()));
    std::vector<ByteVector> inputs{{}, {1}, {0, 0, 2}};
    // For a 128-byte modulus this gives sizes 1, 38, 75 and 112; for 256 bytes it goes on to 149,
    // 186 and 223.
    for (size_t size = 1; size < n.size(); size += 37) inputs.push_back(random.Bytes(size));
    ByteVector nearTop = random.Bytes(n.size());
    // A first byte one below that of n keeps the number below n whatever random bytes follow. A
    // modulus of 1024 or 2048 bits has its top bit set, so n[0] is at least 0x80 and can't wrap.
    nearTop[0] = static_cast<uint8_t>(n[0] - 1);
    inputs.push_back(nearTop);
    ByteVector nMinus1(n.begin(), n.end());
    // An odd number ends in a byte of at least 1, so the subtraction needs no borrow from the byte
    // before.
    --nMinus1.back(); // n is odd.
    inputs.push_back(nMinus1);
    return inputs;
}

} // namespace

TEST(RSAPrivateOperation, SignsAsThePrivateExponentDoesModuloN)
{
    for (const unsigned bits : {1024u, 2048u}) {
        SCOPED_TRACE(bits);
        const EVP_PKEY* theirs = OpenSSLRSAKey(bits);
        const ByteVector n = KeyValue(theirs, OSSL_PKEY_PARAM_RSA_N);
        const ByteVector d = KeyValue(theirs, OSSL_PKEY_PARAM_RSA_D);
        const auto key = OurRSAKey(theirs);
        RSAPrivateOperation operation(*key);
        // One bit less than the modulus: every number of 1023 bits is below a 1024-bit n, while
        // one of 1024 bits may not be.
        EXPECT_EQ(operation.MaxInputBits(), bits - 1);

        for (const ByteVector& x : Inputs(n)) {
            SCOPED_TRACE(ToHex(x));
            // Padded to the size of n, since a signature keeps its leading zeros. The empty input
            // counts as 0 and gives a result of zeros.
            const ByteVector expected = Power(x, d, n, n.size());
            EXPECT_EQ(ToHex(ToVector(operation.Sign(x, GlobalPseudoRNG))), ToHex(expected));
            // Blinding changes with every call, the result must not.
            EXPECT_EQ(ToHex(ToVector(operation.Sign(x, GlobalPseudoRNG))), ToHex(expected));
        }
    }
}

TEST(RSAPrivateOperation, DecryptsWhatOpenSSLEncryptedWithoutLeadingZeros)
{
    const EVP_PKEY* theirs = OpenSSLRSAKey(2048);
    const ByteVector n = KeyValue(theirs, OSSL_PKEY_PARAM_RSA_N);
    const ByteVector e = KeyValue(theirs, OSSL_PKEY_PARAM_RSA_E);
    const auto key = OurRSAKey(theirs);
    RSAPrivateOperation operation(*key);

    for (const ByteVector& m : Inputs(n)) {
        // The empty input stands for zero, which Decrypt refuses, as the last check of this test
        // shows.
        if (m.empty()) continue;
        SCOPED_TRACE(ToHex(m));
        const ByteVector c = Power(m, e, n);
        // What Decrypt must return: the same number without leading zeros, so {0, 0, 2} comes back
        // as {2}.
        const ByteVector minimal = OpenSSL::BytesOf(OpenSSL::Number(m).get());
        EXPECT_EQ(ToHex(ToVector(operation.Decrypt(c))), ToHex(minimal));
    }
    // 1 to any power is 1, so the leading zeros of the input must not appear in the output.
    EXPECT_EQ(ToVector(operation.Decrypt(ByteVector{0, 0, 1})), ByteVector{1});
    EXPECT_THROW_TEXT(operation.Decrypt(ByteVector{0, 0}), std::invalid_argument,
                      "To modular powering argument must be more then 0");
}

TEST(RSAPrivateOperation, RefusesInputsFromTheModulusUp)
{
    const EVP_PKEY* theirs = OpenSSLRSAKey(1024);
    ByteVector n = KeyValue(theirs, OSSL_PKEY_PARAM_RSA_N);
    const auto key = OurRSAKey(theirs);
    RSAPrivateOperation operation(*key);

    ByteVector withZero = n;
    withZero.insert(withZero.begin(), 0);
    // n itself is the first value refused, while n - 1 is accepted in the tests above. The second
    // case is n again with a zero in front, so the value counts and not the length; the last two
    // are larger numbers of equal and of greater length.
    for (const ByteVector& x : {n, withZero, ByteVector(n.size(), 0xFF), ByteVector(n.size() + 1, 0x01)}) {
        EXPECT_THROW_TEXT(operation.Sign(x, GlobalPseudoRNG), std::invalid_argument,
                          "RSA private operation - input is too large");
        EXPECT_THROW_TEXT(operation.Decrypt(x), std::invalid_argument, "RSA private operation - input is too large");
    }
}

TEST(RSAPublicOperation, RaisesToThePublicExponentBelowTheModulusOnly)
{
    const EVP_PKEY* theirs = OpenSSLRSAKey(2048);
    const ByteVector n = KeyValue(theirs, OSSL_PKEY_PARAM_RSA_N);
    const ByteVector e = KeyValue(theirs, OSSL_PKEY_PARAM_RSA_E);
    const RSAPublicKey key{BigInteger(n), BigInteger(e)};
    RSAPublicOperation operation(key);
    EXPECT_TRUE(operation.WithRecovery());
    EXPECT_EQ(operation.MaxInputBits(), 2047u);

    for (const ByteVector& x : Inputs(n)) {
        SCOPED_TRACE(ToHex(x));
        const ByteVector expected = Power(x, e, n);
        // Recovery gives the number without leading zeros, so the expected value passes through a
        // BIGNUM once more; Encrypt gives the same number at the full size of n.
        EXPECT_EQ(ToHex(ToVector(operation.VerifyMessageRecovery(x))),
                  ToHex(OpenSSL::BytesOf(OpenSSL::Number(expected).get())));
        EXPECT_EQ(ToHex(ToVector(operation.Encrypt(x, GlobalPseudoRNG))), ToHex(Power(x, e, n, n.size())));
    }
    // The signature is checked by recovering the message from it, so the call that takes a message
    // and a signature has nothing to do here and throws.
    EXPECT_THROW_TEXT(operation.Verify(n, n), InvalidState, "Message recovery required");
    EXPECT_THROW_TEXT(operation.VerifyMessageRecovery(n), std::invalid_argument,
                      "RSA public operation - input is too large");
    EXPECT_THROW_TEXT(operation.Encrypt(n, GlobalPseudoRNG), std::invalid_argument,
                      "RSA public operation - input is too large");
}
