/*
 * Checks FFGroup, the numbers p, g and an optional q, in its DER and PEM forms, its checks on
 * construction and its Verify. Much is done with tiny groups that can be worked by hand: modulo 23
 * the generator 4 has order 11, and 11 divides 22. Sequence writes any list of integers, so
 * layouts that DEREncode would not produce can be fed to BERDecode. Named groups serve where real
 * sizes matter, and OpenSSL is the outside reader for the X9.57 layout.
 */
#include "Cryptography/PublicKey/FFGroup.h"

#include "Common/ASN1/DEREncoder.h"
#include "Common/BigInteger/Oracle.h"
#include "Common/Codecs/PEM.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/FixedPRNG.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/KeyFactory.h"
#include "Support/Throws.h"

#include <openssl/core_names.h>

using namespace ZARNBase;
using OpenSSL::Own;
using OpenSSL::Ptr;
using Oracle::FromOpenSSL;

namespace {

/// The DSA domain {p, q, g} that OpenSSL reads from a DER encoding, in the X9.57 layout.
std::array<BigInteger, 3> OpenSSLReads(ByteView x957)
{
    // d2i_KeyParams advances the pointer it is given, so it gets a copy.
    const uint8_t* in = x957.data();
    const Ptr<EVP_PKEY> key(d2i_KeyParams(EVP_PKEY_DSA, nullptr, &in, static_cast<long>(x957.size())));
    OpenSSL::Check(key != nullptr);
    std::array<BigInteger, 3> numbers;
    const char* names[] = {OSSL_PKEY_PARAM_FFC_P, OSSL_PKEY_PARAM_FFC_Q, OSSL_PKEY_PARAM_FFC_G};
    for (size_t i = 0; i < 3; ++i) {
        // Starting from null makes OpenSSL allocate the number. The temporary Ptr below takes it
        // over and frees it once it has been converted.
        BIGNUM* number = nullptr;
        OpenSSL::Check(EVP_PKEY_get_bn_param(key.get(), names[i], &number));
        numbers[i] = FromOpenSSL(Ptr<BIGNUM>(number).get());
    }
    return numbers;
}

SecureBuffer Sequence(std::initializer_list<BigInteger> integers)
{
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence);
    for (const BigInteger& integer : integers) encoder.EncodeInteger(integer);
    return encoder.EndConstructed().TakeContents();
}

// Starts from an empty group on each call, so no number can be left over from an earlier decode.
FFGroup Decoded(ByteSpan encoding, FFGroupFormat format)
{
    FFGroup group;
    group.BERDecode(encoding, format);
    return group;
}

} // namespace

TEST(FFGroup, EncodesItsThreeLayoutsAsOpenSSLReadsThem)
{
    const FFGroup group("MODP/BSI/1024");
    const SecureBuffer x957 = group.DEREncode(FFGroupFormat::X957);
    const auto [p, q, g] = OpenSSLReads(x957);
    EXPECT_EQ(p, group.P());
    EXPECT_EQ(q, group.Q());
    EXPECT_EQ(g, group.G());

    // The layouts differ in order: X9.57 has p, q, g, X9.42 has p, g, q, and PKCS #3 has p, g.
    // Swapping q and g would still be well-formed DER, so the order needs its own check.
    EXPECT_EQ(ToHex(group.DEREncode(FFGroupFormat::X942)), ToHex(Sequence({p, g, q})));
    EXPECT_EQ(ToHex(group.DEREncode(FFGroupFormat::PKCS3)), ToHex(Sequence({p, g})));
    for (const FFGroupFormat format : {FFGroupFormat::X942, FFGroupFormat::X957, FFGroupFormat::PKCS3}) {
        const FFGroup again = Decoded(group.DEREncode(format), format);
        EXPECT_EQ(again.P(), p);
        EXPECT_EQ(again.G(), g);
        // PKCS #3 has no place for q, so a group loses it on this round trip.
        EXPECT_EQ(again.HasQ(), format != FFGroupFormat::PKCS3);
    }
}

TEST(FFGroup, ReadsTheOptionalFieldsOfX942AndNothingAfterX957)
{
    // DomainParameters may carry j and the validation parameters after q (ANSI X9.42).
    const FFGroup group(23, 11, 4);
    // After q = 11 come j = (23 - 1) / 11 = 2 and one further integer, and both are passed over.
    const FFGroup x942 = Decoded(Sequence({23, 4, 11, 2, 7}), FFGroupFormat::X942);
    EXPECT_EQ(x942.Q(), 11);
    // The third integer of PKCS #3 is the optional length of the private value. It must not be
    // taken for q.
    const FFGroup pkcs3 = Decoded(Sequence({23, 4, 9}), FFGroupFormat::PKCS3);
    EXPECT_FALSE(pkcs3.HasQ());
    EXPECT_THROW_TEXT(Decoded(Sequence({23, 11, 4, 1}), FFGroupFormat::X957), InvalidState,
                      "BER decoder - but data remains");
    EXPECT_THROW_TEXT(Decoded(Sequence({23, 11, 4}), static_cast<FFGroupFormat>(3)), std::invalid_argument,
                      "Unknown FF group encoding 3");

    // A failed decode leaves the group as it was.
    FFGroup kept = group;
    // In this layout the numbers are p = 23, g = 1, q = 11. They parse, and the generator is then
    // refused, so the failure comes after the reading. The next case fails earlier, because g is
    // missing.
    EXPECT_THROW(kept.BERDecode(Sequence({23, 1, 11}), FFGroupFormat::X942), std::invalid_argument);
    EXPECT_THROW(kept.BERDecode(Sequence({23, 11}), FFGroupFormat::X957), DecodingError);
    EXPECT_EQ(kept.P(), 23);
    EXPECT_EQ(kept.G(), 4);
}

TEST(FFGroup, ChecksItsNumbersAsItIsFilled)
{
    EXPECT_THROW_TEXT(FFGroup(2, 0, 1), std::invalid_argument, "FF group prime is invalid");
    // A generator must lie in 2 to p - 1, and these are the values just outside both ends. The 22
    // further down is the largest allowed.
    for (const int g : {0, 1, 23, 24}) {
        EXPECT_THROW_TEXT(FFGroup(23, 11, g), std::invalid_argument, "FF group generator is invalid");
    }
    // A subgroup order must be below p and not negative. Zero is allowed and means that there is
    // no q.
    EXPECT_THROW_TEXT(FFGroup(23, 23, 4), std::invalid_argument, "FF subgroup is invalid");
    EXPECT_THROW_TEXT(FFGroup(23, -BigInteger(1), 4), std::invalid_argument, "FF subgroup is invalid");
    EXPECT_EQ(FFGroup(23, 0, 22).G(), 22);

    // The largest built-in group has 8192 bits; a larger prime from a certificate or a chip would cost minutes.
    const FFGroup largest("MODP/IETF/8192");
    // 8192 bits is the limit itself and passes. Below, 2^8192 + 1 has 8193 bits and is the
    // smallest odd number above the limit with that length.
    EXPECT_EQ(FFGroup(largest.P(), largest.Q(), largest.G()).P().Bits(), 8192u);
    const BigInteger larger = (BigInteger(1) << 65535) + 1;
    EXPECT_THROW_TEXT(FFGroup(larger, 2), std::invalid_argument, "FF group prime is invalid");
    EXPECT_THROW_TEXT(FFGroup((BigInteger(1) << 8192) + 1, 2), std::invalid_argument, "FF group prime is invalid");
    // The same oversized prime arrives as the parameters of a DSA key, in the order p, q, g, to
    // show that the key reader meets the limit as well.
    const SecureBuffer dsaKey =
        WrapInSequence(DEREncoder().EncodeInteger(larger).EncodeInteger(larger - 2).EncodeInteger(2).TakeContents());
    EXPECT_THROW_TEXT(MakePublicKey(AlgorithmIdentifier(OID("1.2.840.10040.4.1"), dsaKey),
                                    DEREncoder().EncodeInteger(4).TakeContents()),
                      std::invalid_argument, "FF group prime is invalid");

    // An empty group can be declared and filled later, but reading, encoding or verifying it
    // before that throws.
    const FFGroup empty;
    EXPECT_THROW_TEXT(empty.P(), InvalidState, "FF group not unInitialized");
    EXPECT_THROW_TEXT(empty.DEREncode(FFGroupFormat::PKCS3), InvalidState, "FF group not unInitialized");
    EXPECT_THROW_TEXT(empty.Verify(GlobalPseudoRNG, false), InvalidState, "FF group not unInitialized");

    const FFGroup withoutQ(23, 4);
    EXPECT_THROW_TEXT(withoutQ.Q(), InvalidState, "FF group has no q prime specification");
    // The missing q is noticed before the format is looked at, so the undefined value 7 gives the
    // same error as the two ANSI layouts. With a q present, 7 is reported as unknown.
    for (const FFGroupFormat format : {FFGroupFormat::X942, FFGroupFormat::X957, static_cast<FFGroupFormat>(7)}) {
        EXPECT_THROW_TEXT(withoutQ.DEREncode(format), EncodingError,
                          "Encoding error - ANSI FF Parametereter formats require a subgroup");
    }
    EXPECT_THROW_TEXT(FFGroup(23, 11, 4).DEREncode(static_cast<FFGroupFormat>(7)), std::invalid_argument,
                      "Unknown FFGroup Encoding 7");
}

TEST(FFGroup, ComesByNameOrFromPEM)
{
    EXPECT_THROW_TEXT(FFGroup("MODP/IETF/1000"), std::invalid_argument, "Unknown FF group MODP/IETF/1000");

    const FFGroup named("MODP/IETF/1024");
    for (const auto& [label, format] : {std::pair{"DSA PARAMETERS", FFGroupFormat::X957},
                                        {"X942 PARAMETERS", FFGroupFormat::X942},
                                        {"DH PARAMETERS", FFGroupFormat::PKCS3}}) {
        const std::string text = PEMEncode(named.DEREncode(format), label);
        MemoryDataSource source(text);
        FFGroup group;
        // PEMDecode is told no format: the label alone selects the layout.
        group.PEMDecode(source);
        EXPECT_EQ(group.P(), named.P());
        EXPECT_EQ(group.HasQ(), format != FFGroupFormat::PKCS3);
    }
    // The body is a valid X9.57 encoding, so the label is the one thing to refuse.
    const std::string text = PEMEncode(named.DEREncode(FFGroupFormat::X957), "EC PARAMETERS");
    MemoryDataSource other(text);
    FFGroup group;
    EXPECT_THROW_TEXT(group.PEMDecode(other), DecodingError,
                      "Decoding error - Invalid FF group PEM label EC PARAMETERS");
}

TEST(FFGroup, VerifiesPlausibilityAndWithStrongChecksPrimality)
{
    // Without strong checks no random number is drawn, so no primality test runs.
    FixedPRNG none{ByteSpan{}};
    // Passes although 25 = 5 * 5, because 3 divides 24. The next group fails since 7 does not
    // divide 22, and without a q there is nothing to divide.
    EXPECT_TRUE(FFGroup(25, 3, 4).Verify(none, false));
    EXPECT_FALSE(FFGroup(23, 7, 4).Verify(none, false));
    EXPECT_TRUE(FFGroup(23, 0, 4).Verify(none, false));

    EXPECT_TRUE(FFGroup(23, 11, 4).Verify(GlobalPseudoRNG, true));
    // The group that was plausible above is refused once primality is tested.
    EXPECT_FALSE(FFGroup(25, 3, 4).Verify(GlobalPseudoRNG, true));
    EXPECT_TRUE(FFGroup(23, 0, 4).Verify(GlobalPseudoRNG, true));
    // 29 is prime, 14 divides 28 and 4^14 is 1 modulo 29, so the composite q is the one reason
    // left to refuse it.
    EXPECT_FALSE(FFGroup(29, 14, 4).Verify(GlobalPseudoRNG, true));
    for (const char* name : {"MODP/IETF/768", "MODP/BSI/1024", "MODP/IETF/2048"}) {
        EXPECT_TRUE(FFGroup(name).Verify(GlobalPseudoRNG, true)) << name;
    }
    // The prime of a named group with another q: that q is tested.
    const FFGroup named("MODP/BSI/1024");
    // Since p - 1 is even and q is odd, 2q still divides p - 1 and g^(2q) is still 1. The refusal
    // therefore has to come from the primality of q, even though p is known.
    EXPECT_FALSE(FFGroup(named.P(), named.Q() * 2, named.G()).Verify(GlobalPseudoRNG, true));
}
