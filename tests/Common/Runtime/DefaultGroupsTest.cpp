/*
 * Checks the built-in Diffie-Hellman groups and elliptic curves against values obtained
 * independently. The fixture loads the groups into the global state as one-line PEM options; the
 * tests decode them and compare the bytes with encodings built from OpenSSL's own constants.
 * Further tests check the arithmetic: the order of the generator, the size of the curve, and the
 * primes rebuilt from the digits of pi. The two tables also fix the names and the order of
 * loading.
 */
#include "Common/Runtime/DefaultGroups.h"

#include "Common/Codecs/PEM.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/DefaultGroupTexts.h"
#include "Common/Runtime/LibraryState.h"
#include "Support/OpenSSL.h"

#include <gtest/gtest.h>
#include <openssl/asn1.h>
#include <openssl/core_names.h>
#include <openssl/obj_mac.h>

#include <functional>

using namespace ZARNBase;

namespace {

using OpenSSL::Own;
using OpenSSL::Ptr;

// Frees the items along with the stack; sk_ASN1_TYPE_free alone would leave them allocated.
struct AsnTypeStackFree {
    void operator()(STACK_OF(ASN1_TYPE) * stack) const { sk_ASN1_TYPE_pop_free(stack, ASN1_TYPE_free); }
};
using AsnSequence = std::unique_ptr<STACK_OF(ASN1_TYPE), AsnTypeStackFree>;

// The numbers come from a function, so OpenSSL is called when a test asks for a group and not
// while the table is being initialized.
struct Group {
    const char* name;
    /// p, g and q as the standard gives them.
    std::function<std::array<Ptr<BIGNUM>, 3>()> numbers;
};

// Builds the group of a safe prime p = 2q + 1 with generator 2. As p is odd, shifting it right by
// one bit gives q: 23 becomes 11.
std::array<Ptr<BIGNUM>, 3> SafePrimeGroup(BIGNUM* (*prime)(BIGNUM*))
{
    // Given null, OpenSSL's prime functions allocate the number, and the caller owns it.
    Ptr<BIGNUM> p = Own(prime(nullptr));
    Ptr<BIGNUM> q = Own(BN_new());
    OpenSSL::Check(BN_rshift1(q.get(), p.get()));
    Ptr<BIGNUM> g = Own(BN_new());
    OpenSSL::Check(BN_set_word(g.get(), 2));
    // The order is p, g, q, which is also the order of the encoded integers; swapping two would
    // change the expected bytes.
    return {std::move(p), std::move(g), std::move(q)};
}

// Gets a group whose q is not (p - 1) / 2 and so cannot come from SafePrimeGroup. The DHX key type
// is the one that carries a separate q.
std::array<Ptr<BIGNUM>, 3> NamedOpenSSLGroup(const char* name)
{
    const Ptr<EVP_PKEY_CTX> context = Own(EVP_PKEY_CTX_new_from_name(nullptr, "DHX", nullptr));
    OpenSSL::Check(EVP_PKEY_paramgen_init(context.get()));
    OpenSSL::Check(EVP_PKEY_CTX_set_group_name(context.get(), name));
    EVP_PKEY* made = nullptr;
    OpenSSL::Check(EVP_PKEY_paramgen(context.get(), &made));
    const Ptr<EVP_PKEY> parameters(made);
    std::array<Ptr<BIGNUM>, 3> numbers;
    // Listed as p, g, q to match the array that SafePrimeGroup returns.
    const char* names[] = {OSSL_PKEY_PARAM_FFC_P, OSSL_PKEY_PARAM_FFC_G, OSSL_PKEY_PARAM_FFC_Q};
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Starting from null makes OpenSSL allocate a new number, which the array then owns.
        BIGNUM* number = nullptr;
        OpenSSL::Check(EVP_PKEY_get_bn_param(parameters.get(), names[i], &number));
        numbers[i].reset(number);
    }
    return numbers;
}

// In the order of loading.
const Group Groups[] = {
    {"MODP/IETF/768", [] { return SafePrimeGroup(BN_get_rfc2409_prime_768); }},
    {"MODP/IETF/1024", [] { return SafePrimeGroup(BN_get_rfc2409_prime_1024); }},
    {"MODP/BSI/1024", [] { return NamedOpenSSLGroup("dh_1024_160"); }},
    {"MODP/IETF/1536", [] { return SafePrimeGroup(BN_get_rfc3526_prime_1536); }},
    {"MODP/IETF/2048", [] { return SafePrimeGroup(BN_get_rfc3526_prime_2048); }},
    {"MODP/IETF/3072", [] { return SafePrimeGroup(BN_get_rfc3526_prime_3072); }},
    {"MODP/IETF/4096", [] { return SafePrimeGroup(BN_get_rfc3526_prime_4096); }},
    {"MODP/IETF/6144", [] { return SafePrimeGroup(BN_get_rfc3526_prime_6144); }},
    {"MODP/IETF/8192", [] { return SafePrimeGroup(BN_get_rfc3526_prime_8192); }},
};

struct Curve {
    const char* name;
    int nid;
};

// The order is compared with the loaded one, so a new curve has to go in at its place. Some curves
// have a different name in OpenSSL: secp256r1 is its X9.62 prime256v1.
const Curve Curves[] = {
    {"secp112r1", NID_secp112r1},
    {"secp112r2", NID_secp112r2},
    {"secp128r1", NID_secp128r1},
    {"secp128r2", NID_secp128r2},
    {"secp160k1", NID_secp160k1},
    {"secp160r1", NID_secp160r1},
    {"secp160r2", NID_secp160r2},
    {"secp192k1", NID_secp192k1},
    {"secp192r1", NID_X9_62_prime192v1},
    {"secp224k1", NID_secp224k1},
    {"secp224r1", NID_secp224r1},
    {"secp256k1", NID_secp256k1},
    {"secp256r1", NID_X9_62_prime256v1},
    {"secp384r1", NID_secp384r1},
    {"secp521r1", NID_secp521r1},
    {"Brainpool160r1", NID_brainpoolP160r1},
    {"Brainpool192r1", NID_brainpoolP192r1},
    {"Brainpool224r1", NID_brainpoolP224r1},
    {"Brainpool256r1", NID_brainpoolP256r1},
    {"Brainpool320r1", NID_brainpoolP320r1},
    {"Brainpool384r1", NID_brainpoolP384r1},
    {"Brainpool512r1", NID_brainpoolP512r1},
    {"X962p192v2", NID_X9_62_prime192v2},
    {"X962p192v3", NID_X9_62_prime192v3},
    {"X962p239v1", NID_X9_62_prime239v1},
    {"X962p239v2", NID_X9_62_prime239v2},
    {"X962p239v3", NID_X9_62_prime239v3},
};

// Encodes the numbers as a DER SEQUENCE of INTEGERs in array order, the form expected under the
// X942 PARAMETERS label.
ByteVector EncodeIntegers(const std::array<Ptr<BIGNUM>, 3>& numbers)
{
    AsnSequence sequence(sk_ASN1_TYPE_new_null());
    OpenSSL::Check(sequence != nullptr);
    for (const Ptr<BIGNUM>& number : numbers) {
        // The item joins the stack before it gets its value, so the stack frees it from then on.
        // ASN1_TYPE_set in turn takes over the integer.
        ASN1_TYPE* item = ASN1_TYPE_new();
        OpenSSL::Check(item != nullptr && sk_ASN1_TYPE_push(sequence.get(), item) > 0);
        ASN1_TYPE_set(item, V_ASN1_INTEGER, BN_to_ASN1_INTEGER(number.get(), nullptr));
    }
    return OpenSSL::Encode(i2d_ASN1_SEQUENCE_ANY, sequence.get());
}

/// The explicit form of a named curve, as SEC 1 encodes it without the optional seed.
ByteVector ExplicitParameters(int nid)
{
    const Ptr<EC_GROUP> group = Own(EC_GROUP_new_by_curve_name(nid));
    // Without this flag the encoder may write only the curve's object identifier instead of its
    // field, coefficients, base point and order.
    EC_GROUP_set_asn1_flag(group.get(), OPENSSL_EC_EXPLICIT_CURVE);
    EC_GROUP_set_point_conversion_form(group.get(), POINT_CONVERSION_UNCOMPRESSED);
    // OpenSSL's built-in curves may carry a seed, which would be written too and make the bytes
    // differ.
    EC_GROUP_set_seed(group.get(), nullptr, 0);
    return OpenSSL::Encode(i2d_ECPKParameters, group.get());
}

/// floor(2^bits pi), by Machin's formula pi = 16 atan(1/5) - 4 atan(1/239).
Ptr<BIGNUM> ScaledPi(int bits)
{
    // Each division rounds down and loses less than one unit. The 64 extra low bits absorb these
    // errors, even multiplied by 16, before the last shift drops them. For bits = 2 the result is
    // floor(12.56) = 12.
    constexpr int GuardBits = 64;
    const auto scaledArctangentOfInverse = [&](BN_ULONG x) {
        Ptr<BIGNUM> sum = Own(BN_new());
        Ptr<BIGNUM> power = Own(BN_new()); // 2^(bits + guard) / x^(2k + 1)
        OpenSSL::Check(BN_set_bit(power.get(), bits + GuardBits));
        OpenSSL::Check(BN_div_word(power.get(), x) != static_cast<BN_ULONG>(-1));
        const Ptr<BIGNUM> term = Own(BN_new());
        // Sums 1/x - 1/(3x^3) + 1/(5x^5) and so on in scaled integers. Each pass divides the power
        // by x squared, so it reaches zero and the loop ends.
        for (BN_ULONG k = 0; !BN_is_zero(power.get()); ++k) {
            // The division by 2k + 1 is done on a copy, because the next power must follow from
            // the undivided one.
            OpenSSL::Check(BN_copy(term.get(), power.get()) != nullptr);
            OpenSSL::Check(BN_div_word(term.get(), 2 * k + 1) != static_cast<BN_ULONG>(-1));
            OpenSSL::Check(k % 2 == 0 ? BN_add(sum.get(), sum.get(), term.get())
                                      : BN_sub(sum.get(), sum.get(), term.get()));
            OpenSSL::Check(BN_div_word(power.get(), x * x) != static_cast<BN_ULONG>(-1));
        }
        return sum;
    };
    const Ptr<BIGNUM> first = scaledArctangentOfInverse(5);
    const Ptr<BIGNUM> second = scaledArctangentOfInverse(239);
    // Shifts by 4 and 2 multiply by the 16 and 4 of the formula.
    OpenSSL::Check(BN_lshift(first.get(), first.get(), 4));
    OpenSSL::Check(BN_lshift(second.get(), second.get(), 2));
    Ptr<BIGNUM> pi = Own(BN_new());
    OpenSSL::Check(BN_sub(pi.get(), first.get(), second.get()));
    OpenSSL::Check(BN_rshift(pi.get(), pi.get(), GuardBits));
    return pi;
}

class DefaultGroups : public testing::Test {
protected:
    // Runs before each test, so none of them depends on another having loaded the groups.
    void SetUp() override { LoadDefaultGroups(GlobalState()); }

    static ByteVector Decoded(std::string_view section, std::string_view name, std::string_view label)
    {
        const std::string text = GlobalState().GetOption(section, name);
        // EXPECT is used because ASSERT returns without a value and would not compile in a
        // function returning bytes.
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << "one line";
        MemoryDataSource source(text);
        return ToVector(PEMDecodeWithLabel(source, label));
    }
};

} // namespace

TEST_F(DefaultGroups, HoldTheGroupsOfTheirStandards)
{
    for (const Group& group : Groups) {
        SCOPED_TRACE(group.name);
        const std::array<Ptr<BIGNUM>, 3> numbers = group.numbers();
        // Comparing hex text instead of raw bytes makes a mismatch readable in the test output.
        EXPECT_EQ(ToHex(Decoded("FF", group.name, "X942 PARAMETERS")), ToHex(EncodeIntegers(numbers)));

        const auto& [p, g, q] = numbers;
        const Ptr<BN_CTX> context = Own(BN_CTX_new());
        const Ptr<BIGNUM> power = Own(BN_new());
        // A result of 1 means the order of g divides q, so for a prime q and g other than 1 it is
        // q itself. With p = 23, q = 11 and g = 2: 2^11 = 2048 = 89 * 23 + 1.
        OpenSSL::Check(BN_mod_exp(power.get(), g.get(), q.get(), p.get(), context.get()));
        EXPECT_TRUE(BN_is_one(power.get())) << "g generates a subgroup of order q";
    }
}

TEST_F(DefaultGroups, TheGroupOfRFC5114HasASubgroupOf160Bits)
{
    const std::array<Ptr<BIGNUM>, 3> numbers = NamedOpenSSLGroup("dh_1024_160");
    EXPECT_EQ(BN_num_bits(numbers[0].get()), 1024);
    // For a safe prime of 1024 bits q would have 1023 bits, so 160 shows that this group is of the
    // other kind.
    EXPECT_EQ(BN_num_bits(numbers[2].get()), 160);
    EXPECT_LT(BN_cmp(numbers[1].get(), numbers[0].get()), 0);
}

TEST_F(DefaultGroups, HoldTheCurvesOfTheirStandardsInExplicitForm)
{
    const Ptr<BN_CTX> context = Own(BN_CTX_new());
    for (const Curve& curve : Curves) {
        SCOPED_TRACE(curve.name);
        const ByteVector der = Decoded("EC", curve.name, "EC PARAMETERS");
        EXPECT_EQ(ToHex(der), ToHex(ExplicitParameters(curve.nid)));

        const Ptr<EC_GROUP> group = OpenSSL::Decode(d2i_ECPKParameters, der);
        // Stops the test here, as the calls below need a group.
        ASSERT_TRUE(group);
        EXPECT_EQ(EC_GROUP_check(group.get(), context.get()), 1) << "the base point lies on the curve, of the order";

        // Hasse: |h n - (p + 1)| <= 2 sqrt(p), that is (h n - p - 1)^2 <= 4 p.
        const Ptr<BIGNUM> p = Own(BN_new());
        OpenSSL::Check(EC_GROUP_get_curve(group.get(), p.get(), nullptr, nullptr, context.get()));
        const Ptr<BIGNUM> points = Own(BN_new());
        OpenSSL::Check(
            BN_mul(points.get(), EC_GROUP_get0_order(group.get()), EC_GROUP_get0_cofactor(group.get()), context.get()));
        // Squaring removes the sign and avoids a square root. For p = 23 and h n = 28 the
        // difference is 4, and 16 <= 92 holds.
        OpenSSL::Check(BN_sub(points.get(), points.get(), p.get()));
        OpenSSL::Check(BN_sub_word(points.get(), 1));
        OpenSSL::Check(BN_sqr(points.get(), points.get(), context.get()));
        // From here p holds 4p, the right-hand side of the bound.
        OpenSSL::Check(BN_lshift(p.get(), p.get(), 2));
        EXPECT_LE(BN_cmp(points.get(), p.get()), 0);
    }
}

TEST_F(DefaultGroups, AreLoadedInTheirOrderUnderTheirNamesAlone)
{
    std::vector<std::string> expected;
    for (const Group& group : Groups) expected.push_back(std::string("FF ") + group.name);
    for (const Curve& curve : Curves) expected.push_back(std::string("EC ") + curve.name);
    std::vector<std::string> loaded;
    for (const NamedDomainText& row : DefaultGroupTexts())
        loaded.push_back(std::string(row.section) + ' ' + std::string(row.name));
    EXPECT_EQ(loaded, expected);

    // OpenSSL's spelling of a curve is not a loaded name, and a name from one section gives an
    // empty text in the other.
    EXPECT_EQ(GlobalState().GetOption("EC", "brainpoolP256r1"), "");
    EXPECT_EQ(GlobalState().GetOption("EC", "MODP/IETF/2048"), "");
    EXPECT_EQ(GlobalState().GetOption("FF", "secp256r1"), "");
}

// RFC 2409, 6.1 and 6.2, and RFC 3526: p = 2^n - 2^(n - 64) - 1 + 2^64 (floor(2^(n - 130) pi) + k).
TEST_F(DefaultGroups, HoldTheMODPPrimesThatTheirStandardsDeriveFromPi)
{
    // Each row gives the name, the bit length n and the constant k of the formula above.
    const std::tuple<const char*, int, BN_ULONG> definitions[] = {
        {"MODP/IETF/768", 768, 149686},   {"MODP/IETF/1024", 1024, 129093},  {"MODP/IETF/1536", 1536, 741804},
        {"MODP/IETF/2048", 2048, 124476}, {"MODP/IETF/3072", 3072, 1690314}, {"MODP/IETF/4096", 4096, 240904},
        {"MODP/IETF/6144", 6144, 929484}, {"MODP/IETF/8192", 8192, 4743158},
    };
    for (const auto& [name, bits, offset] : definitions) {
        SCOPED_TRACE(name);
        // For n = 768 this is floor(2^638 pi).
        const Ptr<BIGNUM> p = ScaledPi(bits - 130);
        OpenSSL::Check(BN_add_word(p.get(), offset));
        OpenSSL::Check(BN_lshift(p.get(), p.get(), 64));
        OpenSSL::Check(BN_sub_word(p.get(), 1));
        const Ptr<BIGNUM> power = Own(BN_new());
        OpenSSL::Check(BN_set_bit(power.get(), bits - 64));
        // The value turns negative here: 2^(n - 66) pi is about 0.785 * 2^(n - 64), less than what
        // is subtracted. BIGNUMs are signed, so adding 2^n below restores a positive number.
        OpenSSL::Check(BN_sub(p.get(), p.get(), power.get()));
        // BN_set_bit only adds a bit, so the old power has to be cleared first.
        OpenSSL::Check(BN_set_word(power.get(), 0));
        OpenSSL::Check(BN_set_bit(power.get(), bits));
        OpenSSL::Check(BN_add(p.get(), p.get(), power.get()));

        // Filled as p, g, q again, with g = 2 and q = (p - 1) / 2, to match the encoding order.
        std::array<Ptr<BIGNUM>, 3> numbers{Own(BN_dup(p.get())), Own(BN_new()), Own(BN_new())};
        OpenSSL::Check(BN_set_word(numbers[1].get(), 2));
        OpenSSL::Check(BN_rshift1(numbers[2].get(), p.get()));
        EXPECT_EQ(ToHex(Decoded("FF", name, "X942 PARAMETERS")), ToHex(EncodeIntegers(numbers)));
    }
}
