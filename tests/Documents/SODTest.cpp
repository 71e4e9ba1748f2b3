/*
 * Drives the library's passive authentication of an EF.SOD and compares the outcome with what
 * OpenSSL or a corpus listing says. Signed data is read from the corpus or built here: LDSObject
 * makes the content, SignedData signs it and AsSOD adds the outer tag. Authenticate then decodes,
 * identifies the signer, verifies the signature and reads the content, in that order on one ISOD
 * object, and returns the results in a Passive for the tests to inspect. Tests of call order or of
 * repeated verification hold the ISOD object themselves, because Authenticate creates a new one
 * per call.
 */
#include "Support/Cases.h"
#include "Support/DerBuilder.h"
#include "Support/Host.h"
#include "Support/SignedData.h"
#include "Support/TestPKI.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

namespace {

// A hexadecimal escape takes in as many hex digits as follow it, so \x58 ends here only because P
// is not one. Text that began with a letter from A to F would be swallowed by the escape and need
// a split literal.
const ByteVector DataGroup1 = ToBytes("\x61\x5B\x5F\x1F\x58P<UTOERIKSSON<<ANNA<MARIA");

/// An LDS security object over one data group, as the host would build it.
ByteVector LDSObject()
{
    // The hash algorithm is set by Begin before a data group is added, and Encode comes last. The
    // tests compare the content they get back with these bytes, so a changed algorithm or data
    // group changes both sides together.
    auto object = Create<ILDSSecurityObject>(EntityType::LDSSecurityObject);
    Require(object->Begin(HashAlgorithmId::SHA256));
    Require(object->AddDataGroup(In(DataGroup1), 1));
    Blob encoding;
    Require(object->Encode(encoding.Out()));
    return encoding.Bytes();
}

// The outcome of one run. Each status starts as UnknownError, so a step that was not reached stays
// distinguishable from one that answered: after a failed decode, `verify` is still UnknownError,
// and one test below expects exactly that.
struct Passive {
    StatusCode decode = Status::UnknownError;
    StatusCode identify = Status::UnknownError;
    StatusCode verify = Status::UnknownError;
    StatusCode content = Status::UnknownError;
    std::string algorithm;
    std::string issuerText;
    ByteVector serial;
    ByteVector lds;
    size_t certificates = 0;
};

/// Passive authentication's calls in their order, with the certificate that the EF.SOD carries, or with `signer`.
Passive Authenticate(ByteView sod, ICPCertificate* signer = nullptr)
{
    Passive run;
    auto entity = Create<ISOD>(EntityType::SOD);
    Handle<ICPCertificatesList> list;
    // The list receives the certificates that the signed data carries. Nothing after this step
    // makes sense on an object that failed to decode, hence the early return with the other fields
    // at their defaults.
    run.decode = entity->Decode(In(sod), list.Out());
    if (run.decode != Status::Ok) return run;
    // The loop below asks for index 0, 1, 2 and so on until Get refuses, so the count is also the
    // first index that is not there. With one certificate, index 0 succeeds, index 1 fails and the
    // count is 1.
    Handle<ICPCertificate> carried;
    while (list->Get(static_cast<uint32_t>(run.certificates), carried.Out()) == Status::Ok) ++run.certificates;
    // The loop has reused `carried` for its last, failed request, so the first certificate is
    // fetched anew. A caller's `signer` takes precedence and makes this needless.
    if (!signer && run.certificates != 0) Require(list->Get(0, carried.Out()));

    Handle<ICPCertificateNames> issuer;
    Blob serial;
    // Identification has to precede verification: it reads the signer whose signature
    // VerifySignature then checks. Without it, a genuine signature ends in TransformationFailed,
    // as AnswersEachStepOutOfOrderWithItsCode shows.
    run.identify = entity->GetSignerIdentifier(issuer.Out(), serial.Out());
    if (run.identify == Status::Ok) {
        char text[1024] = {};
        Require(issuer->GetText(text));
        run.issuerText = text;
        run.serial = serial.Bytes();
    }
    // Zeroed, so that `algorithm` becomes an empty string if the call writes no name.
    char name[257] = {};
    run.verify = entity->VerifySignature(signer ? signer : static_cast<ICPCertificate*>(carried), name);
    run.algorithm = name;
    Blob content;
    // The content is read whatever the verification said, so a filled `lds` is no sign of a valid
    // signature. Callers have to look at `verify` as well.
    run.content = entity->GetContent(content.Out());
    run.lds = content.Bytes();
    return run;
}

// The data group numbers in the order in which the object yields them. An object that does not
// decode gives an empty list, which then differs from any listing that names a data group.
std::vector<uint32_t> DataGroupsOf(ByteView lds)
{
    auto object = Create<ILDSSecurityObject>(EntityType::LDSSecurityObject);
    std::vector<uint32_t> numbers;
    if (object->Decode(In(lds)) != Status::Ok) return numbers;
    uint32_t hash = 0;
    EXPECT_EQ(object->GetHashAlgorithm(&hash), Status::Ok);
    // The null argument leaves the hash itself out, and the first status other than Ok ends the
    // walk. A broken entry would therefore show up as a shorter list, not as an error.
    for (uint32_t number = 0; object->GetNextDataGroupHash(&number, nullptr) == Status::Ok;) numbers.push_back(number);
    return numbers;
}

// Splits at white space and stops at the first piece that is not a number: "1 2 14" gives 1, 2 and
// 14, while "1 x 2" gives only 1. Empty text gives an empty list.
std::vector<uint32_t> Numbers(const std::string& text)
{
    std::istringstream in(text);
    std::vector<uint32_t> numbers;
    for (uint32_t number = 0; in >> number;) numbers.push_back(number);
    return numbers;
}

/// Signed data whose signature value is replaced by `signature`: OpenSSL does not verify it, and neither does the
/// library, though it decodes.
void ExpectSignatureRefused(const SignedData::Signer& signer, ByteView contentInfo, ByteView signature)
{
    const ByteVector changed = SignedData::WithSignature(contentInfo, signature);
    ByteVector content;
    // A failed ASSERT leaves only this helper, not the test that called it, so a caller's loop
    // goes on with its next form.
    ASSERT_FALSE(SignedData::Verifies(changed, signer.certificate.get(), content));
    const Passive run = Authenticate(SignedData::AsSOD(changed));
    // Decoding has to succeed, or the refusal would come from the parser and say nothing about how
    // the signature value is checked. The certificate used is the one carried in the signed data.
    EXPECT_EQ(run.decode, Status::Ok);
    EXPECT_EQ(run.verify, Status::WrongSignature);
}

} // namespace

// Runs each listed document through the full sequence with the one certificate it carries. The
// listing supplies the file name, the expected data groups and, where it applies, the limit that
// makes the LDS object unreadable although the signature over it verifies.
TEST(SOD, AuthenticatesEachGenuineDocumentUnderItsDocumentSigner)
{
    SKIP_WITHOUT_CORPUS();
    for (const Case& document : ReadCorpusCases("sod.txt")) {
        SCOPED_TRACE(document.Name());
        const Passive run = Authenticate(ReadCorpusFile("sod/" + document.Name() + ".sod"));
        ASSERT_EQ(run.decode, Status::Ok);
        EXPECT_EQ(run.certificates, 1U);
        EXPECT_EQ(run.identify, Status::Ok);
        EXPECT_FALSE(run.serial.empty());
        EXPECT_EQ(run.verify, Status::Ok);
        EXPECT_FALSE(run.algorithm.empty());
        // An ASSERT, since the checks below decode this content; a failure here ends the test for
        // the remaining documents too.
        ASSERT_EQ(run.content, Status::Ok);
        auto lds = Create<ILDSSecurityObject>(EntityType::LDSSecurityObject);
        if (document.Text("limit") == "lds-version") {
            // The version 1 object, which carries the LDS version, is refused.
            EXPECT_EQ(lds->Decode(In(run.lds)), Status::WrongFormat);
        } else {
            // Vectors compare by position, so the listing has to give the numbers in the order of
            // the object and not merely the same set.
            EXPECT_EQ(DataGroupsOf(run.lds), Numbers(document.Text("data_groups")));
        }
    }
}

// Changes one byte at a time in the three regions that the signature depends on, and expects no
// such copy to pass both decoding and verification. The offsets are found by searching the file,
// so they follow each document's own layout.
TEST(SOD, NeverVerifiesAChangedSignedByte)
{
    SKIP_WITHOUT_CORPUS();
    // id-messageDigest, which the signed attributes hold.
    const ByteVector messageDigest = ObjectIdentifier("1.2.840.113549.1.9.4");
    for (const Case& document : ReadCorpusCases("sod.txt")) {
        SCOPED_TRACE(document.Name());
        const ByteVector sod = ReadCorpusFile("sod/" + document.Name() + ".sod");
        // The content as the library extracts it serves as the search pattern, so it has to lie in
        // the file in one piece. A document that splits it fails the check in `find`.
        const ByteVector lds = Authenticate(sod).lds;
        const auto find = [&](const ByteVector& piece) {
            const auto at = std::search(sod.begin(), sod.end(), piece.begin(), piece.end());
            EXPECT_NE(at, sod.end());
            return static_cast<size_t>(at - sod.begin());
        };
        // The content, the attributes that sign it, and the signature at the end, before the end-of-contents
        // octets of indefinite lengths.
        size_t signatureEnd = sod.size();
        while (sod[signatureEnd - 1] == 0) --signatureEnd;
        std::vector<size_t> signedBytes;
        // Each fifth byte is enough for the content, as its digest covers all of it, and keeps the
        // number of full runs down: 100 bytes of content give 20 runs.
        for (size_t at = find(lds), end = at + lds.size(); at < end; at += 5) signedBytes.push_back(at);
        // The encoded identifier takes 11 bytes, and the headers of the SET and the OCTET STRING 2
        // each, so the digest starts at offset 15. With a 32-byte digest, the 40 offsets cover the
        // identifier, both headers and the first 25 digest bytes.
        for (size_t at = find(messageDigest), end = at + 40; at < end; ++at) signedBytes.push_back(at);
        // The last 48 bytes up to `signatureEnd`, which was moved back over trailing zeros. Bytes
        // after a signature in an indefinite-length encoding are not signed, and changing those
        // would prove nothing.
        for (size_t at = signatureEnd - 48; at < signatureEnd; ++at) signedBytes.push_back(at);
        for (const size_t at : signedBytes) {
            ByteVector changed = sod;
            // XOR with a nonzero mask flips one bit, so the byte differs from the original
            // whatever its value was.
            changed[at] ^= 0x20;
            const Passive run = Authenticate(changed);
            // Either refusal counts, because the changed byte may be a tag or a length that stops
            // the decoder before any signature is checked. The offset is printed to find the byte
            // again.
            EXPECT_TRUE(run.decode != Status::Ok || run.verify != Status::Ok) << at;
        }
        // Cut copies have to fail in decoding already. A file of 2000 bytes is tried at 1, 1000
        // and 1999 bytes, so even one missing byte at the end is noticed.
        for (const size_t size : {size_t{1}, sod.size() / 2, sod.size() - 1})
            EXPECT_EQ(Authenticate(ByteView(sod).first(size)).decode, Status::WrongFormat) << size;
    }
}

// Covers both RSA paddings and ECDSA, with and without signed attributes, and checks all that a
// run reports: issuer, serial number, algorithm name and content. Each object is then tried with a
// certificate of the other key type.
TEST(SOD, VerifiesWhatOpenSSLSignsAndRefusesAnotherKey)
{
    const ByteVector lds = LDSObject();
    const SignedData::Signer rsa = SignedData::RSASigner();
    const SignedData::Signer ec = SignedData::ECSigner();
    // `signer` is a reference, so each row points at the local `rsa` or `ec` itself; the address
    // comparison in the loop relies on that. The expected names differ in kind: those for ECDSA
    // state the hash, so SHA384 shows up as SHA-384, while those for RSA do not.
    const struct {
        const char* name;
        const SignedData::Signer& signer;
        ByteVector contentInfo;
        const char* algorithm;
    } cases[] = {
        {"RSA", rsa, SignedData::Sign(rsa, lds, "SHA256", true), "RSA"},
        {"RSA-PSS", rsa, SignedData::Sign(rsa, lds, "SHA256", true, SignedData::Padding::PSS), "RSA/PSS-MGF1"},
        {"ECDSA", ec, SignedData::Sign(ec, lds, "SHA256", true), "ECDSA/EMSA1(SHA-256)"},
        {"ECDSA without attributes", ec, SignedData::Sign(ec, lds, "SHA384", false), "ECDSA/EMSA1(SHA-384)"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const ByteVector sod = SignedData::AsSOD(example.contentInfo);
        const Passive run = Authenticate(sod);
        EXPECT_EQ(run.decode, Status::Ok);
        EXPECT_EQ(run.identify, Status::Ok);
        EXPECT_EQ(run.issuerText.find("Document Signer 7") != std::string::npos, true) << run.issuerText;
        EXPECT_EQ(ToHex(run.serial), "01234567");
        EXPECT_EQ(run.verify, Status::Ok);
        EXPECT_EQ(run.algorithm, example.algorithm);
        EXPECT_EQ(run.content, Status::Ok);
        EXPECT_EQ(ToHex(run.lds), ToHex(lds));

        // Picks the signer of the other key type: an RSA row gets the EC certificate, and an ECDSA
        // row the RSA one. The answer has to be WrongSignature, not an error about an unsuitable
        // key.
        const SignedData::Signer& other = &example.signer == &rsa ? ec : rsa;
        const auto otherCertificate = Decoded<ICPCertificate>(EntityType::CPCertificate, other.der);
        EXPECT_EQ(Authenticate(sod, otherCertificate).verify, Status::WrongSignature);
    }
}

// An ECDSA signature value is itself a DER structure of two integers, so the same pair of numbers
// can be written in other ways. The genuine form is checked first with both implementations, which
// ties each later refusal to the changed encoding alone.
TEST(SOD, VerifiesAnECDSASignatureOnlyInDER)
{
    const SignedData::Signer signer = SignedData::ECSigner();
    const ByteVector contentInfo = SignedData::Sign(signer, LDSObject(), "SHA256", true);
    ByteVector content;
    ASSERT_TRUE(SignedData::Verifies(contentInfo, signer.certificate.get(), content));
    EXPECT_EQ(Authenticate(SignedData::AsSOD(contentInfo)).verify, Status::Ok);
    for (const NamedBytes& form : NonDERForms(SignedData::SignatureOf(contentInfo))) {
        SCOPED_TRACE(form.name);
        ExpectSignatureRefused(signer, contentInfo, form.bytes);
    }
}

// Both paddings are tested because each has its own verification path in RSA. The longer value
// stands for the same integer, so a verifier that converts to a number without looking at the
// length would accept it.
TEST(SOD, VerifiesAnRSASignatureOnlyAsLongAsTheModulus)
{
    const SignedData::Signer signer = SignedData::RSASigner();
    for (const SignedData::Padding padding : {SignedData::Padding::PKCS1, SignedData::Padding::PSS}) {
        const ByteVector contentInfo = SignedData::Sign(signer, LDSObject(), "SHA256", true, padding);
        ByteVector content;
        ASSERT_TRUE(SignedData::Verifies(contentInfo, signer.certificate.get(), content));
        EXPECT_EQ(Authenticate(SignedData::AsSOD(contentInfo)).verify, Status::Ok);
        // RFC 8017, 8.1.2 and 8.2.2: zeros in front give the same number, but not a signature.
        ExpectSignatureRefused(signer, contentInfo, Join({{0x00}, SignedData::SignatureOf(contentInfo)}));
    }
}

// Verification must neither use up the decoded object nor remember an earlier answer. The order of
// the calls matters here: refusals come before the first success, and another refusal after it.
TEST(SOD, VerifiesWithEachCertificateThatTheHostTriesInTurn)
{
    const SignedData::Signer signer = SignedData::ECSigner();
    const ByteVector lds = LDSObject();
    const ByteVector sod = SignedData::AsSOD(SignedData::Sign(signer, lds, "SHA256", true));
    const auto genuine = Decoded<ICPCertificate>(EntityType::CPCertificate, signer.der);
    // ECSigner makes a new key on each call, so this certificate has the right key type but not
    // the key that signed. It complements the test above, where the wrong key is of another type.
    const auto otherCurveKey = Decoded<ICPCertificate>(EntityType::CPCertificate, SignedData::ECSigner().der);
    const auto rsaKey = Decoded<ICPCertificate>(EntityType::CPCertificate, SignedData::RSASigner().der);

    auto entity = Create<ISOD>(EntityType::SOD);
    // The certificate list is optional. A host that brings its own certificates passes null and
    // loses nothing in the later steps.
    ASSERT_EQ(entity->Decode(In(sod), nullptr), Status::Ok);
    Handle<ICPCertificateNames> issuer;
    Blob serial;
    ASSERT_EQ(entity->GetSignerIdentifier(issuer.Out(), serial.Out()), Status::Ok);
    // A host that holds several candidates tries each one on the same decoded object.
    EXPECT_EQ(entity->VerifySignature(otherCurveKey, nullptr), Status::WrongSignature);
    EXPECT_EQ(entity->VerifySignature(rsaKey, nullptr), Status::WrongSignature);
    char name[257] = {};
    EXPECT_EQ(entity->VerifySignature(genuine, name), Status::Ok);
    EXPECT_STREQ(name, "ECDSA/EMSA1(SHA-256)");
    // A repeated success shows that the first one left the signature and digest in place; the
    // wrong key after it shows that the success was not kept as a result.
    EXPECT_EQ(entity->VerifySignature(genuine, nullptr), Status::Ok);
    EXPECT_EQ(entity->VerifySignature(rsaKey, nullptr), Status::WrongSignature);
    Blob content;
    ASSERT_EQ(entity->GetContent(content.Out()), Status::Ok);
    EXPECT_EQ(content.Hex(), ToHex(lds));
}

// Walks one object through its states and pins the code for each misuse. The calls build on each
// other, so a line moved or inserted can change the state that later lines expect.
TEST(SOD, AnswersEachStepOutOfOrderWithItsCode)
{
    const SignedData::Signer ec = SignedData::ECSigner();
    const ByteVector contentInfo = SignedData::Sign(ec, LDSObject(), "SHA256", true);
    const ByteVector sod = SignedData::AsSOD(contentInfo);
    const auto certificate = Decoded<ICPCertificate>(EntityType::CPCertificate, ec.der);
    // Created but never decoded, so it holds no key. It stands for a certificate argument that is
    // not null yet cannot be used.
    const auto emptyCertificate = Create<ICPCertificate>(EntityType::CPCertificate);

    auto entity = Create<ISOD>(EntityType::SOD);
    Handle<ICPCertificateNames> names;
    Blob serial, content;
    EXPECT_EQ(entity->GetSignerIdentifier(names.Out(), serial.Out()), Status::WrongState);
    EXPECT_EQ(entity->VerifySignature(certificate, nullptr), Status::WrongState);
    EXPECT_EQ(entity->GetContent(content.Out()), Status::WrongState);
    EXPECT_EQ(entity->Decode(nullptr, nullptr), Status::WrongParameter);
    EXPECT_EQ(entity->Create(nullptr, certificate, In(LDSObject()), HashAlgorithmId::SHA256, content.Out()),
              Status::WrongParameter);

    // The bare ContentInfo lacks EF.SOD's tag.
    EXPECT_EQ(entity->Decode(In(contentInfo), nullptr), Status::WrongFormat);
    // The outer tag is right here, but the ContentInfo names signed data and holds none.
    // WrongFormat thus speaks of the wrapper and TransformationFailed of what is inside.
    EXPECT_EQ(entity->Decode(In(SignedData::AsSOD(Sequence({ObjectIdentifier("1.2.840.113549.1.7.2")}))), nullptr),
              Status::TransformationFailed);
    // A wrapper that holds nothing is read; the ContentInfo in it is what fails.
    EXPECT_EQ(entity->Decode(In(ByteVector{0x77, 0x00}), nullptr), Status::TransformationFailed);
    // After three failed decodes the object is still in the state of a new one.
    EXPECT_EQ(entity->GetContent(content.Out()), Status::WrongState);

    ASSERT_EQ(entity->Decode(In(sod), nullptr), Status::Ok);
    // A null argument is refused before the signer is read, which is why the same call with both
    // arguments succeeds on the next line.
    EXPECT_EQ(entity->GetSignerIdentifier(nullptr, serial.Out()), Status::WrongParameter);
    ASSERT_EQ(entity->GetSignerIdentifier(names.Out(), serial.Out()), Status::Ok);
    // The one signer has been read, so a second request finds none. This failure does not spoil
    // what was read before: verification still succeeds below.
    EXPECT_EQ(entity->GetSignerIdentifier(names.Out(), serial.Out()), Status::WrongFormat);
    EXPECT_EQ(entity->VerifySignature(nullptr, nullptr), Status::WrongParameter);
    // Neither a null nor an empty certificate disturbs the object, as the genuine one is accepted
    // right after them.
    EXPECT_EQ(entity->VerifySignature(emptyCertificate, nullptr), Status::WrongState);
    EXPECT_EQ(entity->VerifySignature(certificate, nullptr), Status::Ok);
    EXPECT_EQ(entity->GetContent(nullptr), Status::WrongParameter);
    ASSERT_EQ(entity->GetContent(content.Out()), Status::Ok);
    // The content is handed out once per decoding. The null argument above did not count as that
    // one time.
    EXPECT_EQ(entity->GetContent(content.Out()), Status::WrongState);

    // Skipping the signer's identifier leaves the signature unread.
    ASSERT_EQ(entity->Decode(In(sod), nullptr), Status::Ok);
    // The new Decode made the object usable again after its content was taken, but it also dropped
    // the signer read earlier, so identification has to be repeated for each decoding.
    EXPECT_EQ(entity->VerifySignature(certificate, nullptr), Status::TransformationFailed);
}

// Signed data is assembled by hand because the serial numbers wanted here include ones at and
// beyond the limit. Verification is not called, so the signature can be filler.
TEST(SOD, HandsOutSerialNumbersOfOneTo64Bytes)
{
    // The algorithm identifier of SHA-256 with NULL parameters, used both in the set of digest
    // algorithms and in the signer.
    const ByteVector digest = Sequence({ObjectIdentifier("2.16.840.1.101.3.4.2.1"), Null});
    const ByteVector issuer =
        Sequence({Tlv(0x31, {Sequence({ObjectIdentifier("2.5.4.6"), Tlv(0x13, ToBytes("UT"))})})});
    // EF.SOD of signed data whose signers are given; nothing in it is signed.
    const auto sod = [&](const ByteVector& signers) {
        const ByteVector signedData =
            Sequence({Integer(3), Tlv(0x31, digest),
                      Sequence({ObjectIdentifier(SignedData::LDSType), Tlv(0xA0, {OctetString(LDSObject())})}),
                      Tlv(0x31, signers)});
        return SignedData::AsSOD(Sequence({ObjectIdentifier("1.2.840.113549.1.7.2"), Tlv(0xA0, signedData)}));
    };
    const auto signer = [&](const ByteVector& serial) {
        return Sequence({Integer(1), Sequence({issuer, Tlv(0x02, serial)}), digest,
                         Sequence({ObjectIdentifier("1.2.840.10045.4.3.2")}), OctetString(ByteVector(64, 1))});
    };
    // The top bit of 0x5A is clear, so these integers are positive without a leading zero and
    // their encoded size is the size of the number.
    ByteVector longest(64, 0x5A), tooLong(65, 0x5A);
    // 0xA5 has its top bit set and needs the zero in front to stay positive. That makes 65 encoded
    // bytes, but the number has 64 and is accepted, so the sign byte does not count towards the
    // limit.
    const struct {
        const char* name;
        ByteVector signers;
        StatusCode status;
        size_t serialSize;
    } cases[] = {
        {"64 bytes", signer(longest), Status::Ok, 64},
        {"64 bytes and a zero in front", signer(Join({{0x00}, ByteVector(64, 0xA5)})), Status::Ok, 64},
        {"65 bytes", signer(tooLong), Status::FieldTooLong, 0},
        {"0", signer({0x00}), Status::FieldMissing, 0},
        {"no signer", {}, Status::EndOfList, 0},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        auto entity = Create<ISOD>(EntityType::SOD);
        ASSERT_EQ(entity->Decode(In(sod(example.signers)), nullptr), Status::Ok);
        Handle<ICPCertificateNames> names;
        Blob serial;
        EXPECT_EQ(entity->GetSignerIdentifier(names.Out(), serial.Out()), example.status);
        EXPECT_EQ(serial.Bytes().size(), example.serialSize);
        // The issuer is handed out only together with a serial number. In the failing rows that
        // have a signer, its issuer is well formed, yet the handle stays null.
        EXPECT_EQ(static_cast<ICPCertificateNames*>(names) != nullptr, example.status == Status::Ok);
        if (example.status != Status::Ok) continue;
        char country[3] = {}, state[129] = {}, locality[129] = {};
        ASSERT_EQ(names->GetLocation(country, state, locality), Status::Ok);
        EXPECT_STREQ(country, "UT");
    }
}

TEST(SOD, VerifiesSignedAttributesOnlyInTheCountsThatCMSAllows)
{
    // RFC 5652, 5.3, 11.1, 11.2 and 11.3: signed attributes hold exactly one content type and one message digest,
    // and at most one signing time, each of exactly one value. Every object here is signed correctly over what it
    // holds; OpenSSL judges each.
    const TestPKI::Authority signer = TestPKI::Root("Document Signer", 7);
    const ByteVector lds = LDSObject();
    const ByteVector digest = OctetString(OpenSSL::Digest("SHA-256", lds));
    // Flipping the last bit changes the digest only; the tag and length at the front stay valid.
    ByteVector wrongDigest = digest;
    wrongDigest.back() ^= 0x01;
    const ByteVector ldsType = ObjectIdentifier(SignedData::LDSType);
    const ByteVector dataType = ObjectIdentifier("1.2.840.113549.1.7.1");
    const auto contentType = [](std::vector<ByteVector> values) {
        return SignedData::Attribute("1.2.840.113549.1.9.3", std::move(values));
    };
    const auto messageDigest = [](std::vector<ByteVector> values) {
        return SignedData::Attribute("1.2.840.113549.1.9.4", std::move(values));
    };
    const auto signingTimes = [](std::vector<ByteVector> values) {
        return SignedData::Attribute("1.2.840.113549.1.9.5", std::move(values));
    };
    // UTCTime in the form YYMMDDhhmmssZ. The second value lies one day after the first, so the two
    // differ in content but not in length.
    const ByteVector time = Tlv(0x17, ToBytes("200102000000Z"));
    const ByteVector laterTime = Tlv(0x17, ToBytes("200103000000Z"));
    const ByteVector signingTime = signingTimes({time});
    // `openSSLTakes` marks a row where the two implementations are meant to differ. It defaults to
    // false, so a row that leaves it out demands the same verdict from both.
    const struct {
        const char* name;
        std::vector<ByteVector> attributes;
        StatusCode verify;
        bool openSSLTakes = false;
    } cases[] = {
        {"content type and message digest", {contentType({ldsType}), messageDigest({digest})}, Status::Ok},
        {"and a signing time", {contentType({ldsType}), messageDigest({digest}), signingTime}, Status::Ok},
        {"no signed attributes", {}, Status::Ok},
        {"no content type", {messageDigest({digest})}, Status::WrongSignature},
        {"no content type, with a signing time", {messageDigest({digest}), signingTime}, Status::WrongSignature},
        {"two content types",
         {contentType({ldsType}), contentType({ldsType}), messageDigest({digest})},
         Status::WrongSignature},
        {"a content type of two values",
         {contentType({ldsType, dataType}), messageDigest({digest})},
         Status::WrongSignature},
        {"a content type of the same value twice",
         {contentType({ldsType, ldsType}), messageDigest({digest})},
         Status::WrongSignature},
        {"a content type of no value", {contentType({}), messageDigest({digest})}, Status::WrongSignature},
        {"no message digest", {contentType({ldsType})}, Status::WrongSignature},
        {"two message digests, a right and a wrong one",
         {contentType({ldsType}), messageDigest({digest}), messageDigest({wrongDigest})},
         Status::WrongSignature},
        {"two right message digests",
         {contentType({ldsType}), messageDigest({digest}), messageDigest({digest})},
         Status::WrongSignature},
        {"a message digest of two values",
         {contentType({ldsType}), messageDigest({digest, wrongDigest})},
         Status::WrongSignature},
        {"a message digest of no value", {contentType({ldsType}), messageDigest({})}, Status::WrongSignature},
        {"a signing time twice",
         {contentType({ldsType}), messageDigest({digest}), signingTime, signingTime},
         Status::WrongSignature},
        {"two signing times",
         {contentType({ldsType}), messageDigest({digest}), signingTime, signingTimes({laterTime})},
         Status::WrongSignature},
        {"a signing time of two values",
         {contentType({ldsType}), messageDigest({digest}), signingTimes({time, laterTime})},
         Status::WrongSignature},
        {"a signing time of no value",
         {contentType({ldsType}), messageDigest({digest}), signingTimes({})},
         Status::WrongSignature},
        // One other than the eContentType makes the signer unreadable. RFC 5652, 5.3 requires them to be equal;
        // OpenSSL does not compare them.
        {"a content type of another type",
         {contentType({dataType}), messageDigest({digest})},
         Status::TransformationFailed,
         true},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const ByteVector contentInfo =
            SignedData::SignedWith(signer.key.get(), signer.certificate, lds, {.attributes = example.attributes});
        const auto certificate = OpenSSL::Decode(d2i_X509, signer.certificate);
        ByteVector content;
        // OpenSSL has to accept a row exactly if the library does or the row is marked. In the
        // last row `verify` is TransformationFailed but the mark is set, so acceptance is
        // expected.
        EXPECT_EQ(SignedData::Verifies(contentInfo, certificate.get(), content),
                  example.verify == Status::Ok || example.openSSLTakes);
        const Passive run = Authenticate(SignedData::AsSOD(contentInfo));
        EXPECT_EQ(run.decode, Status::Ok);
        // Decoding and identification succeed in all rows, the refused ones included. Wrong
        // attributes come to light only in VerifySignature, so a host must not take an identified
        // signer for a verified one.
        EXPECT_EQ(run.identify, Status::Ok);
        EXPECT_EQ(run.verify, example.verify);
        if (example.verify == Status::Ok) {
            EXPECT_EQ(run.algorithm, "ECDSA/EMSA1(SHA-256)");
            EXPECT_EQ(ToHex(run.lds), ToHex(lds));
        }
    }
}

// Records where the library is stricter than OpenSSL. The attributes are correct in both rows, so
// only the layout can cause the refusal.
TEST(SOD, RefusesTheSignedDataItDoesNotReadThatOpenSSLTakes)
{
    const TestPKI::Authority signer = TestPKI::Root("Document Signer", 7);
    const auto certificate = OpenSSL::Decode(d2i_X509, signer.certificate);
    const ByteVector lds = LDSObject();
    const std::vector<ByteVector> attributes = {
        SignedData::Attribute("1.2.840.113549.1.9.3", {ObjectIdentifier(SignedData::LDSType)}),
        SignedData::Attribute("1.2.840.113549.1.9.4", {OctetString(OpenSSL::Digest("SHA-256", lds))})};
    // The second row fails in decoding, where Authenticate returns at once. Its UnknownError is
    // the untouched default of Passive and not an answer of the library.
    const struct {
        const char* name;
        SignedData::Layout layout;
        StatusCode decode;
        StatusCode verify;
    } cases[] = {
        // The key's algorithm, id-ecPublicKey, in place of a signature algorithm.
        {"id-ecPublicKey as the signature algorithm",
         {.attributes = attributes, .signatureAlgorithm = "1.2.840.10045.2.1"},
         Status::Ok,
         Status::WrongSignature},
        {"eContent as a constructed OCTET STRING",
         {.attributes = attributes, .constructedContent = true},
         Status::TransformationFailed,
         Status::UnknownError},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const ByteVector contentInfo =
            SignedData::SignedWith(signer.key.get(), signer.certificate, lds, example.layout);
        ByteVector content;
        // Without this check a row could be malformed in some other way and still be refused, and
        // the test would pass for the wrong reason.
        EXPECT_TRUE(SignedData::Verifies(contentInfo, certificate.get(), content));
        EXPECT_EQ(ToHex(content), ToHex(lds));
        const Passive run = Authenticate(SignedData::AsSOD(contentInfo));
        EXPECT_EQ(run.decode, example.decode);
        EXPECT_EQ(run.verify, example.verify);
    }
}

TEST(SOD, VerifiesSignedDataLaidOutOutsideDERAsOpenSSLDoes)
{
    // RFC 5652, 5.4 signs the signed attributes as they are encoded; OpenSSL keeps their order as received, and so
    // must a reader that hashes them, or a genuine signer whose encoder did not sort them would not verify.
    const TestPKI::Authority signer = TestPKI::Root("Document Signer", 7);
    const auto certificate = OpenSSL::Decode(d2i_X509, signer.certificate);
    const ByteVector lds = LDSObject();
    const ByteVector contentType =
        SignedData::Attribute("1.2.840.113549.1.9.3", {ObjectIdentifier(SignedData::LDSType)});
    const ByteVector messageDigest =
        SignedData::Attribute("1.2.840.113549.1.9.4", {OctetString(OpenSSL::Digest("SHA-256", lds))});
    const ByteVector signingTime = SignedData::Attribute("1.2.840.113549.1.9.5", {Tlv(0x17, ToBytes("200102000000Z"))});
    // DER orders a SET OF by the encoded bytes. The signing time begins 30 1C and the digest 30
    // 2F, so the length byte decides between them. `sortAttributes` has to be off, or the order
    // given here would be lost.
    const struct {
        const char* name;
        SignedData::Layout layout;
    } cases[] = {
        {"signed attributes against the order of a DER SET OF",
         {.attributes = {signingTime, messageDigest, contentType}, .sortAttributes = false}},
        {"the one SignerInfo twice", {.attributes = {contentType, messageDigest}, .signerInfos = 2}},
        {"the signer's certificate carried twice",
         {.attributes = {contentType, messageDigest}, .certificateCopies = 2}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const ByteVector contentInfo =
            SignedData::SignedWith(signer.key.get(), signer.certificate, lds, example.layout);
        ByteVector content;
        EXPECT_TRUE(SignedData::Verifies(contentInfo, certificate.get(), content));
        const Passive run = Authenticate(SignedData::AsSOD(contentInfo));
        EXPECT_EQ(run.decode, Status::Ok);
        // One certificate is expected in the last row too, so a second copy of the same
        // certificate is not listed again.
        EXPECT_EQ(run.certificates, 1U);
        EXPECT_EQ(run.identify, Status::Ok);
        EXPECT_EQ(run.verify, Status::Ok);
        EXPECT_EQ(ToHex(run.lds), ToHex(lds));
    }
}
