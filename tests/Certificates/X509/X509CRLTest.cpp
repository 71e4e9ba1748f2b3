/*
 * Checks how X509CRL and X509CRLEntry read, write and verify revocation lists. The lists come from
 * two sources: OpenSSL signs one made from a shared table of revocations, and DER pieces put
 * together by hand give the malformed or unusual ones, whose signature is not verified. What
 * OpenSSL signed is compared with the table by index, so entries have to keep their order. Entries
 * also go the other way, written by our encoder and read again by OpenSSL or by our own decoder.
 */
#include "Certificates/X509/X509CRL.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/BigInteger/BigInteger.h"
#include "IssuingOracle.h"
#include "Support/Throws.h"

#include <openssl/x509v3.h>

using namespace ZARNBase;
using testing::HasSubstr;

namespace {

constexpr int64_t Issued = 1700000000; // 2023-11-14 22:13:20 UTC
// In upper case, because it is compared as text with the output of ToHex.
constexpr const char* IssuerKeyID = "0102030405060708090A0B0C0D0E0F1011121314";

struct Revocation {
    const char* serial; // Hex, as OpenSSL writes it: with a zero in front where the top bit is set.
    int64_t time;
    int reason;                  // -1 for none.
    bool invalidityDate = false; // An entry extension that is not kept.
};

// The rows cover a reason, no reason (-1), an explicit reason of 0, and a serial of 20 octets, the
// longest that RFC 5280 allows, in an entry that also has an extension the library drops. Tests
// match the rows with decoded entries by index.
const Revocation revocations[] = {
    {"01", Issued - 1000, 1},
    {"00FF", Issued - 2000, -1},
    {"7FEEDDCCBBAA99887766554433221100FFEEDDCC", Issued - 3000, 4, true},
    {"1234", Issued - 4000, 8},
    {"00ABCDEF", Issued - 5000, 0},
};

/// Without zeros in front, as the library keeps serial numbers.
std::string Magnitude(const char* hex)
{
    // Two digits go at a time, so only whole zero octets are dropped: "00FF" becomes "FF", while
    // "01" keeps its leading digit. A serial of "00" would become the empty string.
    std::string text(hex);
    while (text.starts_with("00")) text.erase(0, 2);
    return text;
}

// Builds the entry from copies: OpenSSL's setters for the serial number and the date duplicate
// their argument, so the temporaries made here are still ours to free.
OwnedBy<X509_REVOKED> RevokedOf(const Revocation& revocation)
{
    OwnedBy<X509_REVOKED> revoked = OwnedBy<X509_REVOKED>(X509_REVOKED_new());
    const OpenSSL::Ptr<BIGNUM> number = OpenSSL::Number(FromHex(revocation.serial));
    // With a null second argument OpenSSL allocates a new integer, which is why it is freed two
    // lines further on.
    ASN1_INTEGER* serial = BN_to_ASN1_INTEGER(number.get(), nullptr);
    OpenSSL::Check(X509_REVOKED_set_serialNumber(revoked.get(), serial));
    ASN1_INTEGER_free(serial);
    OpenSSL::Check(X509_REVOKED_set_revocationDate(revoked.get(), TimeOf(revocation.time).get()));
    // Only a negative reason leaves the extension out. A reason of 0 is written explicitly, which
    // gives the tests both forms that must read as unspecified.
    if (revocation.reason >= 0) {
        ASN1_ENUMERATED* reason = ASN1_ENUMERATED_new();
        ASN1_ENUMERATED_set(reason, revocation.reason);
        // The extension stores the encoded value, not the object, so the reason can be freed right
        // after. The two zeros stand for not critical and for the default mode, which refuses a
        // second extension of the same kind.
        OpenSSL::Check(X509_REVOKED_add1_ext_i2d(revoked.get(), NID_crl_reason, reason, 0, 0));
        ASN1_ENUMERATED_free(reason);
    }
    if (revocation.invalidityDate) {
        // The date lies one day before the revocation, so it could not be mistaken for the
        // revocation time if the decoder mixed up the two.
        OpenSSL::Check(
            X509_REVOKED_add1_ext_i2d(revoked.get(), NID_invalidity_date, TimeOf(revocation.time - 86400).get(), 0, 0));
    }
    return revoked;
}

/// What OpenSSL signs: version 2 with the revocations, a CRL number of 42 and an authority key identifier, or
/// version 1 with neither.
ByteVector OpenSSLCRL(EVP_PKEY* key, bool pss, bool version2 = true)
{
    const OpenSSL::Ptr<X509_CRL> crl = OpenSSL::Own(X509_CRL_new());
    OpenSSL::Check(X509_CRL_set_version(crl.get(), version2 ? X509_CRL_VERSION_2 : X509_CRL_VERSION_1));
    OpenSSL::Check(X509_CRL_set_issuer_name(crl.get(), NameOf({{"C", "DE"}, {"O", "Test"}, {"CN", "Issuer"}}).get()));
    OpenSSL::Check(X509_CRL_set1_lastUpdate(crl.get(), TimeOf(Issued).get()));
    OpenSSL::Check(X509_CRL_set1_nextUpdate(crl.get(), TimeOf(Issued + 30 * 86400).get()));
    if (version2) {
        for (const Revocation& revocation : revocations) {
            // The add0 call hands the entry over to the list, which frees it later; release()
            // keeps our owner from freeing it a second time.
            OpenSSL::Check(X509_CRL_add0_revoked(crl.get(), RevokedOf(revocation).release()));
        }
        ASN1_INTEGER* number = ASN1_INTEGER_new();
        ASN1_INTEGER_set(number, 42);
        OpenSSL::Check(X509_CRL_add1_ext_i2d(crl.get(), NID_crl_number, number, 0, 0));
        ASN1_INTEGER_free(number);
        AUTHORITY_KEYID* keyID = AUTHORITY_KEYID_new();
        // The key identifier is an optional field and is null in a new AUTHORITY_KEYID, so it has
        // to be allocated before it is filled. AUTHORITY_KEYID_free releases it together with its
        // parent.
        keyID->keyid = ASN1_OCTET_STRING_new();
        const ByteVector identifier = FromHex(IssuerKeyID);
        OpenSSL::Check(ASN1_OCTET_STRING_set(keyID->keyid, identifier.data(), static_cast<int>(identifier.size())));
        OpenSSL::Check(X509_CRL_add1_ext_i2d(crl.get(), NID_authority_key_identifier, keyID, 0, 0));
        AUTHORITY_KEYID_free(keyID);
    }
    // Signing comes last because the signature covers every field and extension set above; a later
    // change would leave it invalid.
    OpenSSL::Check(X509_CRL_sign_ctx(crl.get(), SigningContext(key, pss).get()));
    return OpenSSL::Encode(i2d_X509_CRL, crl.get());
}

/// SEQUENCE { to be signed, algorithm, BIT STRING }, as X509Object reads it; the signature is not checked.
SecureBuffer SignedForm(ByteSpan tbsContent, const AlgorithmIdentifier& algorithm)
{
    // The algorithm given here is the outer one. The one inside the signed part belongs to
    // tbsContent, so a caller can make the two disagree.
    return DEREncoder()
        .BeginConstructed(ASN1Tag::Sequence)
        .AddRawBytes(WrapInSequence(tbsContent))
        .Encode(algorithm)
        .EncodeString(FromHex("00"), ASN1Tag::BitString)
        .EndConstructed()
        .TakeContents();
}

AlgorithmIdentifier SHA256WithRSA()
{
    return {StringToOID("RSA/EMSA3(SHA-256)"), AlgorithmIdentifier::ParameterEncoding::NullParameters};
}

SecureBuffer Issuer()
{
    // A name with a single attribute: the outer SEQUENCE is the name, the SET one relative
    // distinguished name, and the inner SEQUENCE the pair of type and value.
    return DEREncoder()
        .BeginConstructed(ASN1Tag::Sequence)
        .BeginConstructed(ASN1Tag::Set)
        .BeginConstructed(ASN1Tag::Sequence)
        .Encode(StringToOID("X520.CommonName"))
        .AddObject(ASN1Tag::PrintableString, ASN1Class::Universal, std::string_view("Issuer"))
        .EndConstructed()
        .EndConstructed()
        .EndConstructed()
        .TakeContents();
}

SecureBuffer Time(int64_t seconds)
{
    return DEREncoder().Encode(X509Time(seconds)).TakeContents();
}

/// An entry of serial 5 with these extensions.
SecureBuffer Entry(ByteSpan extensions, ByteSpan after = {})
{
    // With no extensions the list is left out altogether rather than written empty. The bytes in
    // after land inside the entry's SEQUENCE, behind everything else, so they can stand in the
    // place of the extensions or follow them.
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence).EncodeUInt32(5).AddRawBytes(Time(Issued));
    if (!extensions.empty()) encoder.AddRawBytes(WrapInSequence(extensions));
    return encoder.AddRawBytes(after).EndConstructed().TakeContents();
}

SecureBuffer UnknownCriticalExtension()
{
    // The octet string holds a DER NULL (05 00), so the content is well formed and the unknown
    // identifier together with the critical flag is all there is to object to.
    return DEREncoder()
        .BeginConstructed(ASN1Tag::Sequence)
        .Encode(OID("1.2.3.4"))
        .EncodeBoolean(true)
        .EncodeString(FromHex("0500"), ASN1Tag::OctetString)
        .EndConstructed()
        .TakeContents();
}

/// The content of a TBSCertList from its pieces, any of which may be left out or replaced.
struct TBS {
    // Each piece is a complete DER item with its tag and length. Versions are encoded one less
    // than their name, so this 1 means version 2.
    SecureBuffer version = DEREncoder().EncodeUInt32(1).TakeContents();
    SecureBuffer algorithm = DEREncoder().Encode(SHA256WithRSA()).TakeContents();
    SecureBuffer issuer = Issuer();
    SecureBuffer thisUpdate = Time(Issued);
    SecureBuffer nextUpdate = Time(Issued + 86400);
    // Whatever follows nextUpdate: the list of entries, then the extensions in an explicit [0].
    // Empty by default.
    SecureBuffer rest;

    SecureBuffer CRL() const
    {
        // The outer algorithm is fixed, so replacing the algorithm member alone produces a
        // mismatch between the two.
        return SignedForm(Concatenate({version, algorithm, issuer, thisUpdate, nextUpdate, rest}), SHA256WithRSA());
    }
};

enum class Outcome { Decoded, Refused };

/// Decodes, and fails the test for an exception that the interface does not name.
Outcome DecodeCleanly(ByteSpan bytes, std::optional<X509CRL>& crl)
{
    // Listed exceptions fall through to Refused; one of another type leaves the function and fails
    // the test. emplace destroys the old value before it constructs, so after a refusal crl is
    // empty and must not be dereferenced.
    try {
        crl.emplace(bytes);
        return Outcome::Decoded;
    } catch (const DecodingError&) {
    } catch (const InvalidState&) {
    } catch (const StreamError&) {
    } catch (const X509CRL::X509CRLError&) {
    }
    return Outcome::Refused;
}

} // namespace

TEST(X509CRL, ReadsTheEntriesReasonsAndExtensionsThatOpenSSLWritesAndChecksTheirSignature)
{
    const struct {
        const char* key;
        bool pss;
    } signers[] = {{"RSA", false}, {"RSA", true}, {"ECDSA", false}};
    // PKCS #1 v1.5, PSS and ECDSA signatures each take the whole round, as their algorithm
    // identifiers and parameters differ.
    for (const auto& [kind, pss] : signers) {
        SCOPED_TRACE(std::string(kind) + (pss ? " PSS" : ""));
        const ByteVector der = OpenSSLCRL(KeyPair(kind).theirs.get(), pss);
        const X509CRL crl(der);

        EXPECT_EQ(crl.IssuerDN().GetAttribute("CommonName"), std::vector<std::string>{"Issuer"});
        EXPECT_EQ(crl.IssuerDN().GetAttribute("Organization"), std::vector<std::string>{"Test"});
        EXPECT_EQ(crl.ThisUpdate().ToTime(), Issued);
        EXPECT_EQ(crl.NextUpdate().ToTime(), Issued + 30 * 86400);
        EXPECT_EQ(crl.CRLNumber(), 42U);
        EXPECT_EQ(ToHex(ToVector(crl.AuthorityKeyID())), IssuerKeyID);

        ASSERT_EQ(crl.RevokedEntries().size(), std::size(revocations));
        for (size_t i = 0; i < std::size(revocations); ++i) {
            const X509CRLEntry& entry = crl.RevokedEntries()[i];
            EXPECT_EQ(ToHex(ToVector(entry.SerialNumber())), Magnitude(revocations[i].serial));
            EXPECT_EQ(entry.RevocationTime().ToTime(), revocations[i].time);
            // A missing reason (-1) and an explicit 0 both read as 0, hence the maximum with 0.
            EXPECT_EQ(entry.Reason(), static_cast<uint32_t>(std::max(revocations[i].reason, 0)));
        }

        // Encoding gives back the bytes that were read, including the extension that the entries
        // do not keep. The PEM form of the same list has to lead to the same DER.
        EXPECT_EQ(ToVector(crl.BEREncode()), der);
        const OpenSSL::Ptr<X509_CRL> theirs = OpenSSL::Decode(d2i_X509_CRL, der);
        EXPECT_EQ(ToVector(X509CRL(ToBytes(PEMOf(PEM_write_bio_X509_CRL, theirs.get()))).BEREncode()), der);
        EXPECT_TRUE(crl.CheckSignature(*OurPublicKey(KeyPair(kind).theirs.get())));
        // The other key is of the same kind, so the refusal comes from the signature itself and
        // not from an algorithm that does not fit the key.
        EXPECT_FALSE(crl.CheckSignature(*OurPublicKey(KeyPair(std::string(kind) + " 2").theirs.get())));
    }
}

TEST(X509CRL, ReadsAVersionOneListWithoutEntriesOrExtensions)
{
    const X509CRL crl(OpenSSLCRL(KeyPair("ECDSA").theirs.get(), false, false));
    EXPECT_TRUE(crl.RevokedEntries().empty());
    // Absent extensions do not throw: the number reads as 0 and the key identifier as empty.
    EXPECT_EQ(crl.CRLNumber(), 0U);
    EXPECT_TRUE(crl.AuthorityKeyID().empty());
    EXPECT_TRUE(crl.CheckSignature(*OurPublicKey(KeyPair("ECDSA").theirs.get())));
}

TEST(X509CRL, RefusesAWrongVersionAlgorithmOrTagAndAMissingNextUpdate)
{
    const auto crlError = [](const char* text) { return std::string("X509 CRL - ") + text; };
    TBS version3;
    // An encoded 2 is version 3; the error text counts from one, unlike the encoding.
    version3.version = DEREncoder().EncodeUInt32(2).TakeContents();
    EXPECT_THROW_TEXT(X509CRL(version3.CRL()), X509CRL::X509CRLError, crlError("Unknown X.509 CRL version - 3"));

    TBS otherAlgorithm;
    // Only the identifier differs. The parameters are those of the outer algorithm, so the
    // mismatch cannot be put down to them.
    otherAlgorithm.algorithm =
        DEREncoder()
            .Encode(AlgorithmIdentifier(StringToOID("RSA/EMSA3(SHA-1)"), SHA256WithRSA().parameters))
            .TakeContents();
    EXPECT_THROW_TEXT(X509CRL(otherAlgorithm.CRL()), X509CRL::X509CRLError, crlError("Algorithm identifier mismatch"));

    const SecureBuffer entries = WrapInSequence(Entry({}));
    const SecureBuffer extensions =
        DEREncoder().BeginExplicit(0).BeginConstructed(ASN1Tag::Sequence).EndConstructed().EndExplicit().TakeContents();
    // In order: the number of SEQUENCE in the wrong class, a [0] that is primitive instead of
    // constructed, an explicit [1], a NULL after the entries, and the two valid parts in the wrong
    // order.
    const SecureBuffer badTags[] = {
        DEREncoder().AddObject(ASN1Tag::Sequence, ASN1Class::ContextSpecific, FromHex("00")).TakeContents(),
        DEREncoder().AddObject(0, ASN1Class::ContextSpecific, FromHex("00")).TakeContents(),
        DEREncoder().BeginExplicit(1).EndExplicit().TakeContents(),
        Concatenate({entries, DEREncoder().EncodeNull().TakeContents()}),
        Concatenate({extensions, entries}),
    };
    for (const SecureBuffer& rest : badTags) {
        TBS unknownTag;
        unknownTag.rest = rest;
        EXPECT_THROW_TEXT(X509CRL(unknownTag.CRL()), X509CRL::X509CRLError, crlError("Unknown tag in CRL"));
    }

    // The entries now stand where a time is expected, so reading the time fails. That surfaces as
    // a DecodingError and not as an X509CRLError, and only the start of its text is compared.
    TBS withoutNextUpdate;
    withoutNextUpdate.nextUpdate = {};
    withoutNextUpdate.rest = entries;
    EXPECT_THROW_TEXT(X509CRL(withoutNextUpdate.CRL()), DecodingError,
                      testing::StartsWith("Decoding error - X509 CRL decoding failed ("));

    // The entry gets an empty extension list (30 00) followed by a NULL. The list is accepted as
    // the last item, so the NULL is left over when the entry is closed.
    TBS entryWithMore;
    entryWithMore.rest =
        WrapInSequence(Entry({}, Concatenate({WrapInSequence({}), DEREncoder().EncodeNull().TakeContents()})));
    EXPECT_THROW_TEXT(X509CRL(entryWithMore.CRL()), DecodingError, HasSubstr("end structure with data left"));
}

TEST(X509CRL, RefusesAnUnknownCriticalEntryExtensionOnlyWhenAsked)
{
    TBS tbs;
    tbs.rest = WrapInSequence(Entry(UnknownCriticalExtension()));
    const SecureBuffer der = tbs.CRL();
    // By default the entry is kept in spite of the extension. Passing true as the second argument
    // turns the same bytes into an error, whose text encloses that of the inner one.
    const X509CRL tolerant(der);
    ASSERT_EQ(tolerant.RevokedEntries().size(), 1U);
    EXPECT_EQ(ToHex(ToVector(tolerant.RevokedEntries()[0].SerialNumber())), "05");
    EXPECT_THROW_TEXT(X509CRL(der, true), DecodingError,
                      "Decoding error - X509 CRL decoding failed (Decoding error - Unknown X.509 extension marked as "
                      "critical - 1.2.3.4)");
}

TEST(X509CRL, KeepsSerialNumbersAsTheirMagnitudesWithoutZerosInFront)
{
    // The integers are written raw, since two of them are not minimal and an encoder for numbers
    // would shorten them. The sign is lost: 80 is -128 and reads as 80, just like 000080, and FF7F
    // is -129, whose magnitude 129 is 81.
    const char* const serials[][2] = {{"0005", "05"}, {"000080", "80"}, {"80", "80"}, {"FF7F", "81"}};
    SecureBuffer entries;
    for (const auto& [encoded, kept] : serials) {
        entries.Append(DEREncoder()
                           .BeginConstructed(ASN1Tag::Sequence)
                           .AddObject(ASN1Tag::Integer, ASN1Class::Universal, FromHex(encoded))
                           .AddRawBytes(Time(Issued))
                           .EndConstructed()
                           .TakeContents());
    }
    TBS tbs;
    tbs.rest = WrapInSequence(entries);
    const X509CRL crl(tbs.CRL());
    ASSERT_EQ(crl.RevokedEntries().size(), std::size(serials));
    for (size_t i = 0; i < std::size(serials); ++i) {
        EXPECT_EQ(ToHex(ToVector(crl.RevokedEntries()[i].SerialNumber())), serials[i][1]) << serials[i][0];
    }
}

TEST(X509CRL, RefusesEveryTruncationCleanlyAndVerifiesNoChangeToASignedByte)
{
    const ByteVector der = OpenSSLCRL(KeyPair("ECDSA").theirs.get(), false);
    const std::unique_ptr<PublicKey> key = OurPublicKey(KeyPair("ECDSA").theirs.get());
    const SecureBuffer signedPart = X509CRL(der).TBSData();
    std::optional<X509CRL> crl;
    // The length stops one short of the whole, so each prefix is a real truncation, starting with
    // the empty input.
    for (size_t length = 0; length < der.size(); ++length) {
        EXPECT_EQ(DecodeCleanly(ByteView(der).first(length), crl), Outcome::Refused) << length;
    }
    for (size_t at = 0; at < der.size(); ++at) {
        // Flipping the lowest bit changes a value slightly; flipping the highest also changes the
        // class in a tag and turns a short length into a long form.
        for (const int flip : {0x01, 0x80}) {
            ByteVector altered = der;
            altered[at] ^= static_cast<uint8_t>(flip);
            // The order matters: crl holds a value only after Decoded. A change that still
            // verifies is accepted only if the signed bytes came out the same, so it must have hit
            // something outside them.
            if (DecodeCleanly(altered, crl) == Outcome::Decoded && crl->CheckSignature(*key)) {
                EXPECT_EQ(crl->TBSData(), signedPart) << "byte " << at;
            }
        }
    }
}

TEST(X509CRLEntry, WritesWhatItReadsWithTheReasonAsItsOnlyExtension)
{
    for (const Revocation& revocation : revocations) {
        SCOPED_TRACE(revocation.serial);
        const OwnedBy<X509_REVOKED> theirs = RevokedOf(revocation);
        const ByteVector theirDER = OpenSSL::Encode(i2d_X509_REVOKED, theirs.get());
        X509CRLEntry entry;
        BERDecoder(theirDER).Decode(entry);
        const ByteVector ours = ToVector(DEREncoder().Encode(entry).TakeContents());

        // d2i moves the pointer it is given past what it has read, so it gets a copy and not the
        // vector's own.
        const uint8_t* in = ours.data();
        const OwnedBy<X509_REVOKED> read(d2i_X509_REVOKED(nullptr, &in, static_cast<long>(ours.size())));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(
            ASN1_INTEGER_cmp(X509_REVOKED_get0_serialNumber(read.get()), X509_REVOKED_get0_serialNumber(theirs.get())),
            0);
        EXPECT_EQ(ASN1_TIME_compare(X509_REVOKED_get0_revocationDate(read.get()),
                                    X509_REVOKED_get0_revocationDate(theirs.get())),
                  0);
        // Returns a new object that the caller has to free, or null where the extension is
        // missing. Freeing null below is harmless.
        auto* reason =
            static_cast<ASN1_ENUMERATED*>(X509_REVOKED_get_ext_d2i(read.get(), NID_crl_reason, nullptr, nullptr));
        if (revocation.reason > 0) {
            ASSERT_NE(reason, nullptr);
            EXPECT_EQ(ASN1_ENUMERATED_get(reason), revocation.reason);
            // With an invalidity date the bytes cannot match, because that extension is dropped on
            // reading.
            if (!revocation.invalidityDate) {
                EXPECT_EQ(ToHex(ours), ToHex(theirDER));
            }
        } else {
            // Unspecified is written as no reason, in a list that is empty but there.
            EXPECT_EQ(reason, nullptr);
            EXPECT_THAT(ToHex(ours), testing::EndsWith("3000"));
        }
        ASN1_ENUMERATED_free(reason);
    }
}

TEST(X509CRLEntry, ReadsBackAListThatItWrote)
{
    std::vector<X509CRLEntry> written;
    for (const Revocation& revocation : revocations) {
        written.emplace_back();
        BERDecoder(OpenSSL::Encode(i2d_X509_REVOKED, RevokedOf(revocation).get())).Decode(written.back());
    }
    DEREncoder encoder;
    // The function writes the entries alone; opening and closing the SEQUENCE around them is left
    // to the caller, and reading below works the same way.
    EncodeCRLEntryList(encoder.BeginConstructed(ASN1Tag::Sequence), written);
    const SecureBuffer list = encoder.EndConstructed().TakeContents();

    // Starts with one entry on purpose: the decoder has to replace the content of the vector, and
    // appending would give six entries instead of five.
    std::vector<X509CRLEntry> read(1);
    BERDecoder decoder(list);
    BERDecoder items = decoder.BeginConstructed(ASN1Tag::Sequence);
    DecodeCRLEntryList(items, read);
    ASSERT_EQ(read.size(), std::size(revocations));
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(ToHex(ToVector(read[i].SerialNumber())), Magnitude(revocations[i].serial));
        EXPECT_EQ(read[i].RevocationTime().ToTime(), revocations[i].time);
        EXPECT_EQ(read[i].Reason(), static_cast<uint32_t>(std::max(revocations[i].reason, 0)));
    }
}

TEST(X509CRLEntry, ComparesSerialNumbersAsNumbers)
{
    // Zeros in front do not count and an empty serial equals zero. A plain comparison of bytes
    // would put 05 after 0100, as 05 is greater than 01; as numbers, 5 is less than 256.
    const struct {
        const char* a;
        const char* b;
        std::strong_ordering order;
    } cases[] = {
        {"", "", std::strong_ordering::equal},        {"00", "", std::strong_ordering::equal},
        {"0005", "05", std::strong_ordering::equal},  {"05", "0100", std::strong_ordering::less},
        {"FF", "0100", std::strong_ordering::less},   {"000100", "FF", std::strong_ordering::greater},
        {"0102", "0103", std::strong_ordering::less}, {"", "01", std::strong_ordering::less},
    };
    for (const auto& [a, b, order] : cases) {
        EXPECT_EQ(CompareSerialNumbers(FromHex(a), FromHex(b)), order) << a << " " << b;
        // Comparing 0 with an ordering reverses it, so less becomes greater and equal stays, which
        // checks that swapping the arguments mirrors the result.
        EXPECT_EQ(CompareSerialNumbers(FromHex(b), FromHex(a)), 0 <=> order) << b << " " << a;
    }
}
