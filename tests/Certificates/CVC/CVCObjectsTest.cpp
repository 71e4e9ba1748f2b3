/*
 * Checks how CV certificates, requests and wrapped requests are read, written back and verified,
 * along with the reference strings, dates and public keys inside them. One source of input is
 * ForeignChains(), finished chains of root, document verifier and inspection system; the other is
 * HandMade, which assembles a certificate from replaceable parts so that a single object can be
 * spoiled. Keys below a root hold no domain, so the issuer's key is decoded first and its domain
 * handed to DecodeCVCPublicKey. Expected failures are compared by exception type and text.
 */
#include "CVCTestObjects.h"
#include "Certificates/CVC/CVCADO.h"
#include "Certificates/CVC/CVCPublicKey.h"
#include "Certificates/CVC/CVCRequest.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/ECDSAKey.h"
#include "Cryptography/PublicKey/RSAKey.h"
#include "Support/DerBuilder.h"
#include "Support/Throws.h"
#include "Support/TimeZone.h"

#include <ctime>

using namespace ZARNBase;
using testing::HasSubstr;

namespace {

// Tags are kept as octets because Tlv takes them that way, so two-octet tags and single ones such
// as 42 go through the same call.
constexpr uint8_t BodyTag[] = {0x7F, 0x4E};
constexpr uint8_t CertificateTag[] = {0x7F, 0x21};
constexpr uint8_t SignatureTag[] = {0x5F, 0x37};

ByteVector Text(std::string_view text)
{
    return ToBytes(text);
}

/// The body objects of a document verifier's certificate, each replaceable, with a signature of no value.
struct HandMade {
    ByteVector profile = FromHex("5F29 01 00");
    ByteVector authority = Tlv(FromHex("42"), Text("ZZCVCA00001"));
    ByteVector key;
    ByteVector holder = Tlv(FromHex("5F20"), Text("ZZTESTDV00001"));
    // The length 0E counts 11 octets for the OID object and 3 for 53 01 83. Rows that put two
    // octets under 53 must raise it to 0F themselves, since this object is written out in full and
    // not built by Tlv.
    ByteVector chat = FromHex("7F4C 0E 06 09 04007F0007030102 01 53 01 83");
    // A date is six octets, one decimal digit in each, as YYMMDD: 01 02 00 05 03 01 is 2012-05-31,
    // and the expiration below is a year later.
    ByteVector effective = FromHex("5F25 06 010200050301");
    ByteVector expiration = FromHex("5F24 06 010300050301");
    // Empty by default. It is placed after the last regular object of the body, for tests of
    // surplus data.
    ByteVector extra;
    // Reading a certificate does not check its signature, so 64 arbitrary octets will do.
    ByteVector signature = Tlv(SignatureTag, ByteVector(64, 0x5A));

    HandMade() : key(Tlv(FromHex("7F49"), KeyContents())) {}

    static ByteVector KeyContents()
    {
        // The document verifier's key of the first foreign chain: the scheme OID and 86 alone.
        return ToVector(CVCCertificate(ForeignChains()[0].dv).PublicKeyContents());
    }
    // The order is part of the format: objects are read one after the other, and swapping the two
    // dates is already an error.
    ByteVector Body() const { return Join({profile, authority, key, holder, chat, effective, expiration, extra}); }
    // The outer lengths are computed on each call, so a replaced, longer or cleared part still
    // gives a well-formed frame and the fault stays where the test put it.
    ByteVector Encoding() const { return Tlv(CertificateTag, Join({Tlv(BodyTag, Body()), signature})); }
};

// An error raised while the body is read comes back wrapped in an outer decoding error. The two
// spaces after the dash belong to the text that is compared.
std::string Inner(const std::string& message)
{
    return "Decoding error -  decoding failed (" + message + ")";
}

} // namespace

TEST(CVCCertificate, ReadsAndWritesBackEveryChainThatAnotherToolMade)
{
    for (const ForeignChain& chain : ForeignChains()) {
        SCOPED_TRACE(chain.name);
        const CVCCertificate cvca(chain.cvca), dv(chain.dv), system(chain.inspectionSystem);
        // Writing back must reproduce each octet, because signatures are made over these very
        // encodings.
        EXPECT_EQ(ToVector(cvca.BEREncode()), chain.cvca);
        EXPECT_EQ(ToVector(dv.BEREncode()), chain.dv);
        EXPECT_EQ(ToVector(system.BEREncode()), chain.inspectionSystem);

        EXPECT_TRUE(cvca.IsSelfIssued());
        EXPECT_EQ(cvca.AuthorityReference(), cvca.HolderReference());
        EXPECT_FALSE(dv.IsSelfIssued());
        EXPECT_EQ(dv.AuthorityReference().Value(), cvca.HolderReference().Value());
        EXPECT_EQ(system.AuthorityReference().Value(), dv.HolderReference().Value());

        // Role() gives the top two bits of the CHAT alone: C0 for the root and 80 for this
        // verifier. The inspection system has role 00, so its 01 is nothing but a right.
        EXPECT_EQ(cvca.Role(), 0xC0);
        EXPECT_EQ(dv.Role(), 0x80);
        EXPECT_EQ(system.CHAT(), 0x01);
        EXPECT_EQ(system.RoleOID().AsString(), "0.4.0.127.0.7.3.1.2.1");
        EXPECT_EQ(cvca.EffectiveDate().ToTime(), Day(2026, 1, 1));
        EXPECT_EQ(dv.EffectiveDate().ToTime(), Day(2026, 2, 1));
        EXPECT_EQ(system.EffectiveDate().ToTime(), Day(2026, 3, 1));
        EXPECT_EQ(system.ExpirationDate().ToTime(), Day(2033, 12, 31));
        // The body has no field for a signature algorithm. The one reported is the OID inside the
        // certificate's own key object, with an ASN.1 NULL, 05 00, as parameters.
        EXPECT_EQ(dv.SignatureAlgorithm().oid, DecodeCVCKeyAlgorithm(dv.PublicKeyContents()).oid);
        EXPECT_EQ(ToHex(dv.SignatureAlgorithm().parameters), "0500");
    }
}

TEST(CVCCertificate, ChecksEachLinkOfTheForeignChainsWithTheIssuersKeyAndDomain)
{
    for (const ForeignChain& chain : ForeignChains()) {
        SCOPED_TRACE(chain.name);
        const CVCCertificate cvca(chain.cvca), dv(chain.dv), system(chain.inspectionSystem);
        const auto cvcaKey = DecodeCVCPublicKey(cvca.PublicKeyContents());
        // The verifier's key holds its point alone, so it can only be used on the curve of the key
        // above it. The root has to be decoded first.
        const auto dvKey = DecodeCVCPublicKey(dv.PublicKeyContents(), DomainOfKey(*cvcaKey));
        EXPECT_TRUE(cvca.CheckSignature(*cvcaKey, cvca.Signature()));
        EXPECT_TRUE(dv.CheckSignature(*cvcaKey, dv.Signature()));
        EXPECT_TRUE(system.CheckSignature(*dvKey, system.Signature()));

        // The system's certificate was signed by the verifier, so the root's key, though on the
        // same chain, must not verify it.
        EXPECT_FALSE(system.CheckSignature(*cvcaKey, system.Signature()));
        SecureBuffer altered = system.Signature();
        altered[altered.size() / 2] ^= 0x10;
        EXPECT_FALSE(system.CheckSignature(*dvKey, altered));
        // One octet less leaves an ECDSA signature of 64 octets with 63, which cannot be split
        // into equal halves. The answer must be false and not an exception.
        altered.Resize(altered.size() - 1);
        EXPECT_FALSE(system.CheckSignature(*dvKey, altered));
    }
}

TEST(CVCCertificate, ReportsWhatIsWrongInABody)
{
    // The change is a plain function pointer, so the lambdas in the table cannot capture anything
    // and act only on the object they are given.
    struct Row {
        const char* name;
        void (*change)(HandMade&);
        std::string message; // Empty: the certificate is read.
    };
    // Some rows need their numbers. ASCII digits fail because the octets must be 0 to 9, not 30 to
    // 39. The date 02 07 00 02 02 09 is 29 February 2027, which does not exist. In the last row
    // 6/128 means that tag 6 was wanted and one of class 80 hex was found, namely 86. A wrong
    // signature tag lies outside the body, so its message has no inner part. An authority
    // reference under 82 in place of 42 is read and written back unchanged.
    const Row rows[] = {
        {"as made", [](HandMade&) {}, ""},
        {"CHAT of two octets", [](HandMade& m) { m.chat = FromHex("7F4C 0F 06 09 04007F0007030102 01 53 02 C003"); },
         Inner("Decoding error - CVC - CHAT value was not of length 1")},
        {"profile 1", [](HandMade& m) { m.profile = FromHex("5F29 01 01"); },
         Inner("Decoding error - CVC - CPI was not 0")},
        {"profile 1 and a long CHAT",
         [](HandMade& m) {
             // With two faults at once the CHAT is the one reported, so its length is checked
             // before the value of the profile is judged.
             m.profile = FromHex("5F29 01 01");
             m.chat = FromHex("7F4C 0F 06 09 04007F0007030102 01 53 02 C003");
         },
         Inner("Decoding error - CVC - CHAT value was not of length 1")},
        {"authority reference under a context tag", [](HandMade& m) { m.authority[0] = 0x82; }, ""},
        {"dates in ASCII", [](HandMade& m) { m.effective = FromHex("5F25 06 313230353331"); },
         Inner("Decoding error - CVC time decoding failed")},
        {"date of five octets", [](HandMade& m) { m.expiration = FromHex("5F24 05 0103000503"); },
         Inner("Decoding error - CVC time decoding failed")},
        {"month 13", [](HandMade& m) { m.effective = FromHex("5F25 06 010201030301"); },
         Inner("Decoding error - CVC time decoding failed")},
        {"29 February of a common year", [](HandMade& m) { m.expiration = FromHex("5F24 06 020700020209"); },
         Inner("Decoding error - CVC time decoding failed")},
        {"dates swapped", [](HandMade& m) { std::swap(m.effective, m.expiration); },
         Inner("Decoding error - BER - Tag mismatch when decoding")},
        {"holder reference with a line feed", [](HandMade& m) { m.holder = Tlv(FromHex("5F20"), Text("ZZ\nDV00001")); },
         Inner("Decoding error - Error while decoding CVC string")},
        {"holder reference missing", [](HandMade& m) { m.holder.clear(); },
         Inner("Decoding error - Decoding type mismatch for CVC string")},
        {"profile under another class", [](HandMade& m) { m.profile[0] = 0x9F; },
         Inner("Decoding error - BER - Tag mismatch when decoding")},
        {"signature as 9F37", [](HandMade& m) { m.signature[0] = 0x9F; }, "Decoding error -  decoding failed"},
        {"key without its OID", [](HandMade& m) { m.key = Tlv(FromHex("7F49"), FromHex("8603040506")); },
         Inner("Decoding error - BER - Error decoding OID - unknown tag - 6/128")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, so that one row's change does not reach the next.
        HandMade made;
        row.change(made);
        if (row.message.empty()) {
            const CVCCertificate certificate(made.Encoding());
            EXPECT_EQ(ToVector(certificate.BEREncode()), made.Encoding());
            EXPECT_EQ(certificate.AuthorityReference().Value(), "ZZCVCA00001");
        } else {
            EXPECT_THROW_TEXT(CVCCertificate(made.Encoding()), DecodingError, row.message);
        }
    }
}

TEST(CVCCertificate, ReadsNothingAfterItselfButRefusesWhatFollowsTheSignatureWithin)
{
    HandMade made;
    ByteVector trailing = made.Encoding();
    // Octets after the certificate are ignored and do not show up in what is written back. The
    // object ends where its own length says.
    trailing.push_back(0x00);
    EXPECT_EQ(ToVector(CVCCertificate(trailing).BEREncode()), made.Encoding());

    const ByteVector within = Tlv(CertificateTag, Join({Tlv(BodyTag, made.Body()), made.signature, FromHex("0500")}));
    EXPECT_THROW_TEXT(CVCCertificate(within), DecodingError, "Decoding error -  decoding failed");

    // Surplus data in the body raises InvalidState and not the wrapped DecodingError, so callers
    // have to expect both kinds.
    made.extra = FromHex("0500");
    EXPECT_THROW_TEXT(CVCCertificate(made.Encoding()), InvalidState, "BER decoder - but data remains");
}

TEST(CVCCertificate, FailsCleanlyOnEveryTruncationAndEveryFlippedOctet)
{
    const ByteVector& original = ForeignChains()[0].dv;
    // Each proper prefix, the empty one included, must end in an exception and not in a partly
    // filled object.
    for (size_t length = 0; length < original.size(); ++length) {
        const ByteVector cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(CVCCertificate{cut}, std::exception) << length;
    }
    const CVCCertificate issuer(ForeignChains()[0].cvca);
    const auto key = DecodeCVCPublicKey(issuer.PublicKeyContents());
    for (size_t position = 0; position < original.size(); ++position) {
        ByteVector flipped = original;
        // Inverts all eight bits of one octet, in turn over tags, lengths, values and signature.
        // Two outcomes are allowed: the certificate is not read, or it is read and fails against
        // the issuer's unchanged key.
        flipped[position] ^= 0xFF;
        try {
            const CVCCertificate certificate(flipped);
            EXPECT_FALSE(certificate.CheckSignature(*key, certificate.Signature())) << position;
        } catch (const std::exception&) {
        }
    }
}

TEST(CVCCertificate, ReadsNoForgedKeyFromAFlippedOctetOfAnExplicitDomain)
{
    // Each octet of the CVCA's key data object, domain included, in turn; its self-signature must never verify.
    const ByteVector& original = ForeignChains()[0].cvca;
    const SecureBuffer contents = CVCCertificate(original).PublicKeyContents();
    const std::string hex = ToHex(original);
    // Two hex digits stand for one octet, so a match at digit 40 is octet 20. The key's contents
    // cannot start at 0, since the certificate's own tag is there.
    const size_t start = hex.find(ToHex(contents)) / 2;
    ASSERT_NE(start, 0u);
    for (size_t position = start; position < start + contents.size(); ++position) {
        ByteVector flipped = original;
        flipped[position] ^= 0x01;
        try {
            const CVCCertificate certificate(flipped);
            // Unlike in the previous test, the key comes from the altered certificate itself, so a
            // changed curve, generator or order is really used for the verification.
            const auto key = DecodeCVCPublicKey(certificate.PublicKeyContents());
            EXPECT_FALSE(certificate.CheckSignature(*key, certificate.Signature())) << position;
        } catch (const std::exception&) {
        }
    }
}

TEST(CVCCertificate, RefusesToWriteItselfAsPEM)
{
    const CVCCertificate certificate(ForeignChains()[0].dv);
    // Encode(1) asks for PEM, which CV objects refuse; Encode(2) returns the plain octets.
    EXPECT_THROW_TEXT(certificate.Encode(1), std::invalid_argument, "Can't PEM encode an CVC object");
    EXPECT_EQ(ToVector(certificate.Encode(2)), ForeignChains()[0].dv);
}

TEST(CVCCertificate, ChecksNoSignatureWithAKeyOfAnotherAlgorithm)
{
    const CVCCertificate ecdsa(ForeignChains()[0].dv);
    const auto& rsaChain = ForeignChains()[3];
    // Chains are picked by index, so the name is asserted first. A reordered list then stops here
    // and does not quietly test another algorithm.
    ASSERT_EQ(rsaChain.name, "RSA-PSS with SHA-256");
    const auto rsaKey = DecodeCVCPublicKey(CVCCertificate(rsaChain.cvca).PublicKeyContents());
    // A key of the wrong kind is an ordinary failed check. It gives false and does not throw.
    EXPECT_FALSE(ecdsa.CheckSignature(*rsaKey, ecdsa.Signature()));
}

TEST(CVCString, TakesLatin1TextWithoutControlCharacters)
{
    // Octets above 7F count as Latin-1 text, here A0 and FF, while the control characters 7F and
    // line feed are refused.
    EXPECT_NO_THROW(CVCHolderReference("DE\xA0\xFF"));
    for (const char* text : {"DE\x7F", "DE\n"}) {
        EXPECT_THROW_TEXT(CVCHolderReference{text}, std::invalid_argument, "CVC string with illegal characters");
    }
    // References of different kinds are compared by their text, which is how a certificate is
    // matched with its issuer.
    EXPECT_EQ(CVCAuthorityReference("DECVCA00001"), CVCHolderReference("DECVCA00001"));
}

TEST(CVCTime, ReadsDatesFromText)
{
    // Dash, blank and slash all separate the parts, and month and day may have one digit. Each
    // text is day 15491 after 1970-01-01, and 15491 times 86400 is 1338422400.
    for (const char* text : {"2012-05-31", "2012 5 31", "2012/5/31"}) {
        const CVCEffectiveDate date{std::string_view(text)};
        EXPECT_EQ(date.ToTime(), 1338422400) << text;
    }
    // An empty text is no error but gives a date that is not set.
    EXPECT_FALSE(CVCExpirationDate(std::string_view()).IsSet());
    // The year needs its century, so 12 is not taken for 2012. Too few parts and parts out of
    // range are reported with different texts.
    EXPECT_THROW_TEXT(CVCEffectiveDate{std::string_view("12/5/31")}, std::invalid_argument,
                      "Invalid time specification 12/5/31");
    EXPECT_THROW_TEXT(CVCEffectiveDate{std::string_view("2012-05")}, std::invalid_argument,
                      "CVC - invalid time specification 2012-05");
    EXPECT_THROW_TEXT(CVCEffectiveDate{std::string_view("2012-13-01")}, std::invalid_argument,
                      "Invalid time specification 2012-13-01");
}

TEST(CVCTime, WritesTheYearModulo100)
{
    const CVCExpirationDate date(int64_t{946598400}); // 1999-12-31 12:00:00 UTC, less half a day
    // The six value octets are 9 9, 1 2 and 3 1. The century is lost in the encoding, though the
    // object itself still knows 1999.
    EXPECT_EQ(ToHex(ToVector(DEREncoder().Encode(date).TakeContents())), "5F2406090901020301");
    EXPECT_EQ(date.Year(), 1999u);
}

TEST(CVCTime, TakesTheUTCDateWhateverTheLocalZone)
{
    // In POSIX zone names the sign is reversed: LIT-14 is 14 hours ahead of UTC and BIT+12 is 12
    // hours behind. Midnight UTC is thus 14:00 of the same day in the first and noon of the day
    // before in the second.
    const std::pair<const char*, int> zones[] = {{"LIT-14", 14}, {"BIT+12", 12}, {"UTC0", 0}};
    for (const auto& [zone, hour] : zones) {
        SCOPED_TRACE(zone);
        const TimeZone local(zone);
        const auto midnight = static_cast<std::time_t>(Day(2012, 5, 31));
        ASSERT_EQ(std::localtime(&midnight)->tm_hour, hour); // The zone took effect.
        // 23:59 UTC is already 1 June at 14 hours ahead, and the midnight tested next is still 31
        // May at 12 hours behind. A conversion by local time would get one of the two dates wrong.
        const CVCEffectiveDate late(Day(2012, 5, 31) + 23 * 3600 + 59 * 60);
        EXPECT_EQ(late.Day(), 31u);
        EXPECT_EQ(late.ToTime(), Day(2012, 5, 31));
        const CVCEffectiveDate early(Day(2012, 6, 1));
        EXPECT_EQ(early.Month(), 6u);
        EXPECT_EQ(early.Day(), 1u);
    }
}

TEST(CVCRequest, CountsAsSelfIssuedAndNamesNoAuthority)
{
    HandMade made;
    // A request has just these three objects in its body: no authority, no CHAT and no dates.
    const ByteVector body = Join({made.profile, made.key, made.holder});
    const CVCRequest request(Tlv(CertificateTag, Join({Tlv(BodyTag, body), made.signature})));
    EXPECT_TRUE(request.IsSelfIssued());
    EXPECT_EQ(request.HolderReference().Value(), "ZZTESTDV00001");
    EXPECT_EQ(ToVector(request.PublicKeyContents()), HandMade::KeyContents());
    EXPECT_THROW_TEXT(request.Encode(1), std::invalid_argument, "Can't PEM encode an CVC object");

    // An authority reference in the body is refused and not skipped.
    const ByteVector withAuthority = Join({made.profile, made.authority, made.key, made.holder});
    EXPECT_THROW_TEXT(CVCRequest(Tlv(CertificateTag, Join({Tlv(BodyTag, withAuthority), made.signature}))),
                      DecodingError, Inner("Decoding error - Decoding type mismatch for CVC string"));
    const ByteVector profileOne = Join({FromHex("5F29 01 01"), made.key, made.holder});
    EXPECT_THROW_TEXT(CVCRequest(Tlv(CertificateTag, Join({Tlv(BodyTag, profileOne), made.signature}))), DecodingError,
                      Inner("Decoding error - CVC - request's CPI is not 0"));
}

TEST(CVCADO, KeepsTheInnerRequestAndTheOuterReference)
{
    HandMade made;
    const ByteVector request =
        Tlv(CertificateTag, Join({Tlv(BodyTag, Join({made.profile, made.key, made.holder})), made.signature}));
    const ByteVector outer = Tlv(FromHex("42"), Text("ZZTESTIS00001"));
    const ByteVector ado = Tlv(FromHex("67"), Join({request, outer, made.signature}));

    const CVCADO object(ado);
    EXPECT_EQ(object.AuthorityReference().Value(), "ZZTESTIS00001");
    EXPECT_EQ(ToVector(object.Request().BEREncode()), request);
    // The signature covers the request and the outer reference one after the other, without the
    // tag 67 and its length.
    EXPECT_EQ(ToVector(object.TBSData()), Join({request, outer}));
    EXPECT_EQ(ToVector(object.BEREncode()), ado);
    // The object names no algorithm of its own; the one reported is that of the request inside.
    EXPECT_EQ(object.SignatureAlgorithm(), object.Request().SignatureAlgorithm());
    EXPECT_THROW_TEXT(object.Encode(1), std::invalid_argument, "CVC ADO - can't PEM encode");

    // The outer tag decides: 67 is not taken for a request, although a complete one lies within.
    EXPECT_THROW(CVCRequest{ado}, DecodingError);
    for (size_t length = 0; length < ado.size(); ++length) {
        EXPECT_THROW(CVCADO(ByteVector(ado.begin(), ado.begin() + static_cast<std::ptrdiff_t>(length))),
                     std::exception);
    }
}

TEST(CVCPublicKey, GivesAKeyWithoutDomainItsIssuersOrElseTheBrainpoolCurveOfItsHash)
{
    const auto& b256 = ForeignChains()[0];
    const auto& b384 = ForeignChains()[1];
    ASSERT_EQ(b384.name, "Brainpool384r1 with SHA-384");
    const SecureBuffer implicit256 = CVCCertificate(b256.dv).PublicKeyContents();
    const ECParameters brainpool256(OID("1.3.36.3.3.2.8.1.1.7"));
    // With no issuer given, the domain is guessed from the scheme's hash, and SHA-256 leads to
    // brainpoolP256r1.
    EXPECT_EQ(DomainOfKey(*DecodeCVCPublicKey(implicit256))->Order(), brainpool256.Order());

    const SecureBuffer implicit384 = CVCCertificate(b384.dv).PublicKeyContents();
    // There is no such guess for SHA-384, so an implicit key of this scheme cannot be read without
    // its issuer.
    EXPECT_THROW_TEXT(DecodeCVCPublicKey(implicit384), DecodingError,
                      "Decoding error - CVC - undefined ECDSA parameters");
    const auto issuer = DecodeCVCPublicKey(CVCCertificate(b384.cvca).PublicKeyContents());
    const auto inherited = DecodeCVCPublicKey(implicit384, DomainOfKey(*issuer));
    EXPECT_EQ(DomainOfKey(*inherited)->Order(), DomainOfKey(*issuer)->Order());
    // Equal orders show which domain was used; the key check also shows that the point fits it.
    EXPECT_TRUE(inherited->CheckKey(GlobalPseudoRNG, false));
}

TEST(CVCPublicKey, ReadsTheDomainOnlyWhenAllOfItIsThere)
{
    const SecureBuffer full = CVCCertificate(ForeignChains()[0].cvca).PublicKeyContents();
    // The cofactor 87 is optional and counts as 1 when absent.
    const auto withoutCofactor = DecodeCVCPublicKey(WithKeyObject(full, 0x87, {}));
    EXPECT_EQ(DomainOfKey(*withoutCofactor)->Cofactor(), BigInteger(1));

    // The other tool's curve is brainpoolP256r1: with 85 gone, the scheme's guess gives the same.
    const ECParameters brainpool256(OID("1.3.36.3.3.2.8.1.1.7"));
    const auto withoutOrder = DecodeCVCPublicKey(WithKeyObject(full, 0x85, {}));
    EXPECT_EQ(DomainOfKey(*withoutOrder)->Order(), brainpool256.Order());

    // The point 86 is the one object that no default can replace.
    EXPECT_THROW_TEXT(DecodeCVCPublicKey(WithKeyObject(full, 0x86, {})), DecodingError,
                      "Decoding error - BER - Tag mismatch when decoding");
}

TEST(CVCPublicKey, RefusesADomainOfAnotherOrderAndAnRSAKeyOfAnExponentOfOne)
{
    const SecureBuffer ec = CVCCertificate(ForeignChains()[0].cvca).PublicKeyContents();
    // The values 2 and 65537 are well-formed integers, but neither is the order of this curve's
    // generator. The domain has to be checked as a whole and not just parsed.
    for (const char* order : {"8501 02", "8503 010001"}) {
        EXPECT_THROW_TEXT(DecodeCVCPublicKey(WithKeyObject(ec, 0x85, FromHex(order))), DecodingError,
                          "Decoding error - EC - invalid domain parameters");
    }
    EXPECT_THROW_TEXT(DecodeCVCPublicKey(WithKeyObject(ec, 0x87, FromHex("8701 05"))), DecodingError,
                      "Decoding error - EC - invalid domain parameters");
    // Under e = 1 the padded digest is its own signature.
    const SecureBuffer rsa = CVCCertificate(ForeignChains()[3].cvca).PublicKeyContents();
    // The second exponent is 65536. An even exponent has no inverse, because p - 1 and q - 1 are
    // even, so no private key could belong to it.
    for (const char* exponent : {"8201 01", "8203 010000"}) {
        EXPECT_THROW_TEXT(DecodeCVCPublicKey(WithKeyObject(rsa, 0x82, FromHex(exponent))), std::invalid_argument,
                          "RSA - invalid public Key");
    }
}

TEST(CVCPublicKey, WritesBackWhatItReadsInMinimalForm)
{
    for (const ForeignChain& chain : ForeignChains()) {
        SCOPED_TRACE(chain.name);
        const CVCCertificate cvca(chain.cvca);
        const auto key = DecodeCVCPublicKey(cvca.PublicKeyContents());
        EXPECT_EQ(ToVector(EncodeCVCPublicKey(*key, cvca.SignatureAlgorithm().oid)),
                  Tlv(FromHex("7F49"), ToVector(cvca.PublicKeyContents())));
    }

    const SecureBuffer rsa = CVCCertificate(ForeignChains()[3].cvca).PublicKeyContents();
    const auto* rsaKey = dynamic_cast<const RSAPublicKey*>(DecodeCVCPublicKey(rsa).release());
    ASSERT_NE(rsaKey, nullptr);
    // The cast needed the bare pointer, so the object was released from its first owner. From here
    // on owned holds it, and rsaKey is valid only as long as owned lives.
    const std::unique_ptr<const RSAPublicKey> owned(rsaKey);
    // A modulus with a zero octet in front is read as the same number but written without it.
    // Reading and writing back thus repeats the input only if that was minimal already.
    const ByteVector padded =
        WithKeyObject(rsa, 0x81, Tlv(FromHex("81"), Join({{0x00}, ToVector(BigInteger::Encode(rsaKey->N()))})));
    const auto samekey = DecodeCVCPublicKey(padded);
    EXPECT_EQ(dynamic_cast<const RSAPublicKey&>(*samekey).N(), rsaKey->N());
    EXPECT_EQ(ToVector(EncodeCVCPublicKey(*samekey, DecodeCVCKeyAlgorithm(rsa).oid)),
              Tlv(FromHex("7F49"), ToVector(rsa)));
    // An RSA key consists of the OID, 81 and 82. A further object is left over and raises
    // InvalidState.
    EXPECT_THROW_TEXT(DecodeCVCPublicKey(WithKeyObject(rsa, 0x83, FromHex("830101"))), InvalidState,
                      "BER decoder - but data remains");
}

TEST(CVCPublicKey, WritesAnImplicitKeyExplicitlyWithItsIssuersDomain)
{
    const auto& chain = ForeignChains()[0];
    const SecureBuffer cvcaKey = CVCCertificate(chain.cvca).PublicKeyContents();
    const SecureBuffer dvKey = CVCCertificate(chain.dv).PublicKeyContents();
    const auto issuer = DecodeCVCPublicKey(cvcaKey);
    const auto key = DecodeCVCPublicKey(dvKey, DomainOfKey(*issuer));
    // The issuer's seven objects with the holder's point in the place of the issuer's.
    const ByteVector point = WithKeyObject(dvKey, 0x06, {}); // 86 alone, without the OID.
    const ByteVector expected = WithKeyObject(cvcaKey, 0x86, point);
    // Once read with its issuer's domain, the key is written with all of it by default, so it is
    // longer than the object it came from.
    EXPECT_EQ(ToVector(EncodeCVCPublicKey(*key, DecodeCVCKeyAlgorithm(dvKey).oid)), Tlv(FromHex("7F49"), expected));

    auto* ecKey = dynamic_cast<ECPublicKey*>(key.get());
    // ImplicitCA turns the domain off again, and the output is the verifier's own object of OID
    // and point. The pointer belongs to key, so the change applies to the key encoded next.
    ecKey->SetDomainEncoding(ECDomainEncoding::ImplicitCA);
    EXPECT_EQ(ToVector(EncodeCVCPublicKey(*key, DecodeCVCKeyAlgorithm(dvKey).oid)),
              Tlv(FromHex("7F49"), ToVector(dvKey)));
}

TEST(CVCPublicKey, NamesWhatItCannotRead)
{
    const SecureBuffer dvKey = CVCCertificate(ForeignChains()[0].dv).PublicKeyContents();
    const ByteVector rest = WithKeyObject(dvKey, 0x06, {});
    // Puts another scheme OID before the unchanged point, so that only the algorithm can be at
    // fault.
    const auto withScheme = [&](const char* dotted) {
        return Join({ToVector(DEREncoder().Encode(OID(dotted)).TakeContents()), rest});
    };
    // This OID has a name but is no scheme for CV keys; the one below has no name at all. The two
    // cases differ in their texts.
    EXPECT_THROW_TEXT(DecodeCVCPublicKey(withScheme("1.2.840.10040.4.3")), DecodingError,
                      "Decoding error - CVC - undefined public key algorithm"); // DSA/EMSA1(SHA-1)
    EXPECT_THROW_TEXT(DecodeCVCPublicKey(withScheme("1.2.3.4")), DecodingError,
                      "Decoding error - CVC - invalid public key algorithm OID");
}

TEST(CVCPublicKey, WritesZeroWithoutOctetsAndRefusesKeysItCannotWrite)
{
    DEREncoder encoder;
    // The number given becomes the tag by adding 80 hex, and the value is written as bare
    // magnitude. Zero under 5 has no octets and gives 85 00; 0100 under 1 gives 81 02 01 00.
    EncodeCVCInteger(encoder, BigInteger(0), 5);
    EncodeCVCInteger(encoder, BigInteger(0x0100), 1);
    EXPECT_EQ(ToHex(ToVector(encoder.TakeContents())), "85008102"
                                                       "0100");

    ECDSAPublicKey named(ECParameters(OID("1.3.36.3.3.2.8.1.1.7")),
                         ECParameters(OID("1.3.36.3.3.2.8.1.1.7")).BasePoint());
    // A CV key object has places for the domain's numbers but none for a curve's name. This
    // setting is therefore an error and does not fall back to another form.
    named.SetDomainEncoding(ECDomainEncoding::OID);
    EXPECT_THROW_TEXT(EncodeCVCPublicKey(named, StringToOID("ECDSA/EMSA1BSI(SHA-256)")), EncodingError,
                      "Encoding error - CVC encoder - can't encode EC parameters by OID");
}
