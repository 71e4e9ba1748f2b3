/*
 * Checks how ECParameters reads, writes and refuses curve domains. For each curve of NamedCurves
 * its encodings are exchanged with OpenSSL in both directions. The refusal tests mostly start from
 * a valid domain and change one part of it, through Replaced, Content or ExplicitDomain, so that
 * the exception can be put down to that change. Expected messages are written out literally, so
 * rewording one in the library means changing it here too.
 */
#include "Common/ASN1/OID.h"
#include "Common/BigInteger/Oracle.h"
#include "Common/Codecs/PEM.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Cryptography/PublicKey/KeyFactory.h"
#include "ECOracle.h"
#include "Support/Hex.h"
#include "Support/Throws.h"

#include <openssl/ec.h>

using namespace ZARNBase;

namespace {

// The OID is left out on purpose: a domain read from explicit parameters has the same numbers as
// the named one but an empty OIDText. EXPECT rather than ASSERT reports each number that differs.
void ExpectSameDomain(const ECParameters& actual, const ECParameters& expected)
{
    EXPECT_TRUE(actual.Curve() == expected.Curve());
    EXPECT_EQ(actual.BasePoint(), expected.BasePoint());
    EXPECT_EQ(actual.Order(), expected.Order());
    EXPECT_EQ(actual.Cofactor(), expected.Cofactor());
}

ByteVector OpenSSLExplicitEncoding(const ECOracle& oracle)
{
    // The flag decides whether i2d_ECPKParameters writes an OID or the full parameters. It is set
    // on a duplicate because the oracle's own group must go on writing the OID form, which a later
    // comparison needs.
    const OpenSSL::Ptr<EC_GROUP> group = OpenSSL::Own(EC_GROUP_dup(oracle.Group()));
    EC_GROUP_set_asn1_flag(group.get(), OPENSSL_EC_EXPLICIT_CURVE);
    return OpenSSL::Encode(i2d_ECPKParameters, group.get());
}

/// The content of the outer SEQUENCE of a DER element.
ByteVector Content(ByteView der)
{
    // A short length takes one byte. In the long form the low seven bits count the length bytes
    // that follow, so 81 makes the header 3 bytes and 82 makes it 4.
    const size_t header = der[1] < 0x80 ? 2 : 2 + (der[1] & 0x7F);
    return {der.begin() + static_cast<std::ptrdiff_t>(header), der.end()};
}

/// Replaces the first occurrence of `from` in `bytes`, which has the same length as `to`.
ByteVector Replaced(ByteVector bytes, const ByteVector& from, const ByteVector& to)
{
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    // A pattern that is missing is recorded as a failure, and the copy is then skipped because it
    // would write past the end.
    EXPECT_NE(at, bytes.end());
    if (at != bytes.end()) std::copy(to.begin(), to.end(), at);
    return bytes;
}

} // namespace

// For each curve, OpenSSL's explicit form goes into the library, the library's explicit form into
// OpenSSL, and the OID forms are compared byte for byte.
TEST(ECParameters, ExchangesExplicitParametersWithOpenSSL)
{
    for (const NamedCurve& named : NamedCurves) {
        SCOPED_TRACE(named.name);
        const ECOracle oracle(named);
        const ECParameters& domain = oracle.Domain();
        EXPECT_EQ(domain.OIDText(), named.oid);

        // OpenSSL writes the seed of the curves that have one, and the cofactor.
        const ECParameters decoded(SecureBuffer(OpenSSLExplicitEncoding(oracle)));
        ExpectSameDomain(decoded, domain);
        // Explicit parameters are not matched back to a known curve, even when they equal one.
        EXPECT_EQ(decoded.OIDText(), "");

        const SecureBuffer explicitForm = domain.DEREncode(ECDomainEncoding::Explicit);
        const OpenSSL::Ptr<EC_GROUP> group = OpenSSL::Decode(d2i_ECPKParameters, ToVector(explicitForm));
        // The comparison below needs a group, so a failed decode ends the whole test, not just
        // this curve.
        ASSERT_TRUE(group);
        const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
        // EC_GROUP_cmp returns 0 for equal groups, 1 for different ones and -1 for an error, so
        // comparing with 0 catches both of the others.
        EXPECT_EQ(EC_GROUP_cmp(group.get(), oracle.Group(), context.get()), 0);
        // ICAO Doc 9303-12 has the cofactor written.
        const ByteVector cofactor = OpenSSL::BytesOf(EC_GROUP_get0_cofactor(oracle.Group()));
        // The cofactor is the last field and fits one byte on these curves, so its INTEGER is the
        // final three bytes: 020101, or 020104 for secp112r2.
        EXPECT_EQ(ToHex(ByteView(explicitForm).last(3)), "0201" + ToHex(cofactor));
        ExpectSameDomain(ECParameters(explicitForm), domain);

        EXPECT_EQ(ToVector(domain.DEREncode(ECDomainEncoding::OID)),
                  OpenSSL::Encode(i2d_ECPKParameters, const_cast<EC_GROUP*>(oracle.Group())));
        ExpectSameDomain(ECParameters(domain.DEREncode(ECDomainEncoding::OID)), domain);
    }
}

// The text constructor takes a dotted OID or PEM text. Each path must end in the same numbers, but
// the PEM text leaves the domain without an OID.
TEST(ECParameters, ComesFromAnOIDOrText)
{
    const ECParameters byOID(OID("1.2.840.10045.3.1.1"));
    const ECParameters byText("1.2.840.10045.3.1.1");
    ExpectSameDomain(byText, byOID);
    EXPECT_EQ(byText.OIDText(), "1.2.840.10045.3.1.1");

    const ECParameters byPEM(GlobalState().GetOption("EC", "secp192r1"));
    ExpectSameDomain(byPEM, byOID);
    EXPECT_EQ(byPEM.OIDText(), "");

    const ECParameters empty("");
    EXPECT_TRUE(empty.Curve().IsEmpty());
    EXPECT_EQ(empty.Order(), 0);
    EXPECT_EQ(empty.Cofactor(), 0);

    EXPECT_THROW_TEXT(ECParameters(OID("1.2.3.4")), SearchError, "No EC parameters for 1.2.3.4");
    EXPECT_THROW_TEXT(ECParameters("1.2.3.4"), SearchError, "No EC parameters for 1.2.3.4");
    // A well-formed OID without an entry is a failed search, while text that is neither PEM nor an
    // OID fails as an OID.
    EXPECT_THROW(ECParameters("not a curve"), InvalidOID);
}

TEST(ECParameters, WritesEachForm)
{
    const ECParameters domain(OID("1.3.36.3.3.2.8.1.1.7"));
    EXPECT_EQ(ToHex(ToVector(domain.DEREncode(ECDomainEncoding::ImplicitCA))), "0500");
    EXPECT_EQ(ToHex(ToVector(domain.DEREncode(ECDomainEncoding::OID))), "06092B2403030208010107");
    // The value 3 names no encoding, so the cast reaches the branch for unknown ones.
    EXPECT_THROW_TEXT(domain.DEREncode(static_cast<ECDomainEncoding>(3)), InternalError,
                      "Internal error. Unknown encoding for EC parameters");
    // A domain read from explicit parameters has no OID, so there is nothing to write in this
    // form.
    EXPECT_ANY_THROW(
        ECParameters(SecureBuffer(OpenSSLExplicitEncoding(ECOracle(NamedCurves[8])))).DEREncode(ECDomainEncoding::OID));
}

TEST(ECParameters, ReadsExplicitParametersWithoutCofactorAsCofactorOne)
{
    const ECParameters domain(OID("1.2.840.10045.3.1.7"));
    const ByteVector content = Content(ToVector(domain.DEREncode(ECDomainEncoding::Explicit)));
    // The last three bytes are the cofactor INTEGER 02 01 01. Element wraps the shortened content
    // anew so that the outer length is right again, and the missing field is the one difference.
    const ECParameters decoded(SecureBuffer(Element(0x30, ByteView(content).first(content.size() - 3))));
    ExpectSameDomain(decoded, domain);
}

// The replacements keep the length, so the DER around them stays well formed and the reader gets
// as far as the changed field.
TEST(ECParameters, RefusesWhatItCannotRepresent)
{
    const ByteVector valid = ToVector(ECParameters(OID("1.2.840.10045.3.1.1")).DEREncode(ECDomainEncoding::Explicit));
    const ByteVector primeField = FromHex("06072A8648CE3D0101");
    const struct {
        const char* name;
        ByteVector encoding;
        const char* text;
    } cases[] = {
        {"implicitly CA", FromHex("0500"), "Decoding error - Can't handle implicit CA EC parameters"},
        {"octet string", FromHex("0400"), "Decoding error - Unexpected tag while decoding EC parameters"},
        {"version 2", Replaced(valid, FromHex("020101"), FromHex("020102")),
         "Decoding error - Unknown EC parameters version code"},
        {"characteristic two", Replaced(valid, primeField, FromHex("06072A8648CE3D0102")),
         "Decoding error - Only prime EC fields supported"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_THROW_TEXT(ECParameters(SecureBuffer(example.encoding)), DecodingError, example.text);
    }

    // The element itself is complete and valid here. The extra byte is noticed when the decoder
    // checks that its input is used up, hence another exception type.
    ByteVector trailing = valid;
    trailing.push_back(0x00);
    EXPECT_THROW_TEXT(ECParameters(SecureBuffer(trailing)), InvalidState, "BER decoder - but data remains");
}

TEST(ECParameters, RefusesAnExplicitFieldThatIsEvenOrTiny)
{
    // A false chip's domain must not hang a reader in an inversion or a square root modulo p.
    const ECParameters domain(OID("1.2.840.10045.3.1.1"));
    const BigInteger& p = domain.Curve().P();
    // Since p is odd, both of its neighbours are even. The 3 is an odd prime and is refused for
    // its size alone.
    for (const BigInteger& field : {p - 1, p + 1, BigInteger(3), BigInteger(2), BigInteger(1), BigInteger(0)}) {
        EXPECT_THROW_TEXT(ECParameters(ExplicitDomain(field, 1, 1, FromHex("0401"), domain.Order())),
                          std::invalid_argument, "EC - invalid field prime");
    }
    // Such a field passes, to be refused as no group.
    EXPECT_THROW_TEXT(ECParameters(ExplicitDomain(p, 1, 1, FromHex("00"), domain.Order())), DecodingError,
                      "Decoding error - EC - invalid domain parameters");
}

TEST(ECParameters, RefusesAnExplicitOrderThatIsNotTheGeneratorsWhereverItIsRead)
{
    // Keys are drawn from [1, n): with n = 2 every key is 1.
    const ECParameters named(OID("1.3.36.3.3.2.8.1.1.7"));
    const ECCurve& curve = named.Curve();
    const ByteVector G = ToVector(EncodeECPoint(named.BasePoint()));
    const char* text = "Decoding error - EC - invalid domain parameters";
    // Three ways to be wrong: 2 and n + 2 do not take G to infinity, but 3n does, so multiplying G
    // by the order is not enough to refuse it.
    for (const BigInteger& order : {BigInteger(2), named.Order() + 2, named.Order() * 3}) {
        SCOPED_TRACE(Oracle::Text(order));
        const SecureBuffer encoding = ExplicitDomain(curve.P(), curve.A(), curve.B(), G, order);
        // The same false order goes through each way in: the decoder, the factory function, and
        // the public and private key readers.
        EXPECT_THROW_TEXT(ECParameters(SecureBuffer(encoding)), DecodingError, text);
        EXPECT_THROW_TEXT(ECParameters::Explicit(curve, named.BasePoint(), order, 1), DecodingError, text);
        const AlgorithmIdentifier identifier{OID("1.2.840.10045.2.1"), encoding};
        EXPECT_THROW_TEXT(MakePublicKey(identifier, G), DecodingError, text);
        // The key is a small ECPrivateKey with version 1 and private value 7, so the domain is
        // what gets refused.
        EXPECT_THROW_TEXT(MakePrivateKey(identifier, FromHex("3006020101040107"), GlobalPseudoRNG), DecodingError,
                          text);
        // PEM text that is no sound domain is not a dotted OID either.
        EXPECT_THROW(ECParameters(PEMEncode(encoding, "EC PARAMETERS")), InvalidOID);
    }
    // The order is right this time and the cofactor wrong. The next line, with cofactor 1, is the
    // counter-check.
    EXPECT_THROW_TEXT(ECParameters::Explicit(curve, named.BasePoint(), named.Order(), 5), DecodingError, text);
    EXPECT_NO_THROW(ECParameters::Explicit(curve, named.BasePoint(), named.Order(), 1));
    // A true cofactor other than 1 must pass, so the check cannot simply demand 1.
    const ECParameters secp112r2(OID("1.3.132.0.7"));
    EXPECT_EQ(secp112r2.Cofactor(), 4);
    EXPECT_NO_THROW(ECParameters(secp112r2.DEREncode(ECDomainEncoding::Explicit)));
}
