/*
 * Runs card-verifiable certificates through the decoding entity and the certificate store and
 * compares status codes and output fields. The input bytes come from the recorded chains, from a
 * recorded certificate with its holder reference swapped, or from certificates signed on the spot
 * with fresh keys. Most tests pass them through Certificate(), which yields a decoded entity;
 * tests of refused input call Decode on an empty entity, so that the status itself can be checked.
 * Expected values are tied to the recorded chains, so replacing those means revisiting the names,
 * dates and roles asserted here.
 */
#include "Documents/CVChains.h"
#include "Support/Cases.h"
#include "Support/DerBuilder.h"
#include "Support/Host.h"
#include "Support/OpenSSL.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPKI.h"
#include "Support/TimeZone.h"

#include <gmock/gmock.h>
#include <openssl/ec.h>

#include <map>
#include <string>

namespace {

/// The first foreign document verifier's certificate with another holder reference; its signature no longer holds.
ByteVector WithHolder(const std::string& holder)
{
    // The edit is done on hex text, so every offset below counts two characters per byte.
    const std::string hex = ToHex(Chains()[0].dv);
    // 0D is the length of the 13 characters that follow. Tag, length and value are matched
    // together, so the same text inside another field, such as an authority reference, is not hit.
    const std::string old = "5F200D" + ToHex(ToBytes("ZZB256DV00001"));
    const size_t at = hex.find(old);
    // Two headers of four bytes each, the outer 7F21 and the body's 7F4E, make 16 hex digits. They
    // are dropped because their lengths change with the holder; Tlv writes new ones below. A
    // recorded certificate with shorter or longer length fields would need another offset.
    const size_t bodyStart = 16; // 7F2181DF 7F4E8198
    std::string body = hex.substr(bodyStart, at - bodyStart) + ToHex(Tlv(FromHex("5F20"), ToBytes(holder))) +
                       hex.substr(at + old.size());
    // 5F37 with length 40 is a 64-byte signature, r and s of 32 bytes each, so this fits a chain
    // on a 256-bit curve. The signature stands beside the body, not in it, hence the split before
    // wrapping.
    const size_t signature = body.find("5F3740");
    const ByteVector bodyBytes = FromHex(body.substr(0, signature));
    const ByteVector rest = FromHex(body.substr(signature));
    ByteVector inner = Tlv(FromHex("7F4E"), bodyBytes);
    inner.insert(inner.end(), rest.begin(), rest.end());
    return Tlv(FromHex("7F21"), inner);
}

/// A CVCA certificate of BSI TR-03110-3, C.1, whose key on the curve (OpenSSL's name) carries the domain and the
/// OID id-TA-ECDSA-SHA-<bits>, signed by OpenSSL with that hash as ANSI X9.62 does it: a hash longer than the
/// curve's order is cut to the order's length. `padding` zero bytes stand in front of r and of s, which BSI TR-03111
/// (5.2.1) does not allow.
ByteVector OpenSSLSignedCVCA(const char* curve, int hashBits, size_t padding = 0)
{
    // A new key is made on each call, so two calls with the same arguments give different
    // certificates and signatures.
    const auto key = OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", curve));
    const auto group = OpenSSL::Own(EC_GROUP_new_by_curve_name(OBJ_sn2nid(curve)));
    const auto p = OpenSSL::Own(BN_new()), a = OpenSSL::Own(BN_new()), b = OpenSSL::Own(BN_new());
    OpenSSL::Check(EC_GROUP_get_curve(group.get(), p.get(), a.get(), b.get(), nullptr));
    // Length of a field element, used for p, a, b and both coordinates. The order and the
    // signature halves go by the order's own length instead.
    const size_t size = static_cast<size_t>(BN_num_bytes(p.get()));
    const auto point = [&](const EC_POINT* at) {
        // An uncompressed point is one format octet followed by x and y, which makes 65 octets on
        // a 256-bit curve.
        ByteVector octets(1 + 2 * size);
        OpenSSL::Check(EC_POINT_point2oct(group.get(), at, POINT_CONVERSION_UNCOMPRESSED, octets.data(), octets.size(),
                                          nullptr) == octets.size());
        return octets;
    };
    ByteVector publicPoint(1 + 2 * size);
    size_t pointSize = 0;
    OpenSSL::Check(EVP_PKEY_get_octet_string_param(key.get(), "encoded-pub-key", publicPoint.data(), publicPoint.size(),
                                                   &pointSize));
    // id-TA-ECDSA-SHA-224 to -512 end in 2 to 5 (BSI TR-03110-3, A.6.4).
    const std::map<int, const char*> ids = {{224, "2"}, {256, "3"}, {384, "4"}, {512, "5"}};
    const ByteVector publicKey =
        Tlv("7F49",
            Join({ObjectIdentifier(std::string("0.4.0.127.0.7.2.2.2.2.") + ids.at(hashBits)),
                  Tlv("81", OpenSSL::BytesOf(p.get(), size)), Tlv("82", OpenSSL::BytesOf(a.get(), size)),
                  Tlv("83", OpenSSL::BytesOf(b.get(), size)), Tlv("84", point(EC_GROUP_get0_generator(group.get()))),
                  Tlv("85", OpenSSL::BytesOf(EC_GROUP_get0_order(group.get()))), Tlv("86", publicPoint),
                  Tlv("87", ByteVector{0x01})}));
    // The same reference serves as authority (42) and holder (5F20), which makes the certificate
    // self-signed and lets it be verified without a parent.
    const ByteVector reference = ToBytes("UTCVCA00001");
    // The order of the data objects matters to the format. The role byte C3 has both top bits set,
    // which marks a CVCA; the dates hold one decimal digit per byte, so 2 4 0 1 0 1 is 2024-01-01
    // and the end is 2034-01-01.
    const ByteVector body =
        Tlv("7F4E", Join({Tlv("5F29", ByteVector{0x00}), Tlv("42", reference), publicKey, Tlv("5F20", reference),
                          Tlv("7F4C", Join({ObjectIdentifier("0.4.0.127.0.7.3.1.2.1"), Tlv("53", ByteVector{0xC3})})),
                          Tlv("5F25", ByteVector{2, 4, 0, 1, 0, 1}), Tlv("5F24", ByteVector{3, 4, 0, 1, 0, 1})}));

    const auto context = OpenSSL::Own(EVP_MD_CTX_new());
    const std::string hash = "SHA" + std::to_string(hashBits);
    OpenSSL::Check(EVP_DigestSignInit_ex(context.get(), nullptr, hash.c_str(), nullptr, nullptr, key.get(), nullptr));
    size_t length = 0;
    // With no output buffer the call only reports an upper bound for the DER signature. The signed
    // data is the complete 7F4E object, its tag and length included.
    OpenSSL::Check(EVP_DigestSign(context.get(), nullptr, &length, body.data(), body.size()));
    ByteVector der(length);
    OpenSSL::Check(EVP_DigestSign(context.get(), der.data(), &length, body.data(), body.size()));
    // DER integers vary in length, so the signature may be shorter than the bound; the second call
    // has stored the true length.
    der.resize(length);
    const auto signature = OpenSSL::Decode(d2i_ECDSA_SIG, der);
    OpenSSL::Check(signature != nullptr);
    // r and s are numbers below the order, so each is written in the order's width: 32 bytes for a
    // 256-bit curve. The DER form would drop leading zeros and cannot be split at a fixed place.
    const size_t half = static_cast<size_t>(BN_num_bytes(EC_GROUP_get0_order(group.get())));
    const ByteVector zeros(padding, 0x00);
    // The zeros go before each half, not just before the whole. With padding 1 on a 256-bit curve
    // the value has 66 bytes, and cutting it in the middle still gives the right r and s.
    const ByteVector plain = Join({zeros, OpenSSL::BytesOf(ECDSA_SIG_get0_r(signature.get()), half), zeros,
                                   OpenSSL::BytesOf(ECDSA_SIG_get0_s(signature.get()), half)});
    return Tlv("7F21", Join({body, Tlv("5F37", plain)}));
}

} // namespace

TEST(CVCertificate, RefusesAnECDSASignatureWhoseHashIsLongerThanTheCurvesOrder)
{
    // BSI TR-03111 leaves such a hash uncut, where ANSI X9.62 would cut it: the library refuses the pair.
    const struct {
        const char* curve;
        int hashBits;
        // SHA-512 gives 64 bytes against a 32-byte order, and SHA-384 gives 48 against the 40
        // bytes of the 320-bit curve. A hash of equal length, such as SHA-384 on the 384-bit
        // curve, is accepted.
        StatusCode verified;
    } cases[] = {
        {"brainpoolP256r1", 256, Status::Ok}, {"brainpoolP256r1", 512, Status::WrongSignature},
        {"brainpoolP320r1", 256, Status::Ok}, {"brainpoolP320r1", 384, Status::WrongSignature},
        {"brainpoolP384r1", 384, Status::Ok}, {"brainpoolP512r1", 512, Status::Ok},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(std::string(example.curve) + " with SHA-" + std::to_string(example.hashBits));
        const auto cvca = Certificate(OpenSSLSignedCVCA(example.curve, example.hashBits));
        // A null parent makes the certificate verify against its own public key, which suits a
        // self-signed one.
        EXPECT_EQ(cvca->Verify(nullptr), example.verified);
    }
}

TEST(CVCertificate, VerifiesAPlainSignatureWhoseROrSBeginsWithZeroBytes)
{
    // r || s carries each half in the order's width (BSI TR-03111, 5.2.1): one in 256 of each begins with a zero byte,
    // which its DER INTEGER drops. Such a signature is as good as any other.
    constexpr size_t half = 32; // brainpoolP256r1
    bool rSeen = false;
    bool sSeen = false;
    // Signatures are random, so the loop draws until both cases have turned up. The cap only keeps
    // it from running forever; missing either case in 8000 draws is practically impossible.
    for (int attempt = 0; attempt < 8000 && !(rSeen && sSeen); ++attempt) {
        const ByteVector cvca = OpenSSLSignedCVCA("brainpoolP256r1", 256);
        // The signature is the last data object, so r begins 64 bytes before the end of the
        // certificate and s 32 bytes before it.
        const bool rShort = cvca[cvca.size() - 2 * half] == 0x00;
        const bool sShort = cvca[cvca.size() - half] == 0x00;
        // Only the first short r and the first short s are verified; one signature may settle
        // both.
        if ((rShort && !rSeen) || (sShort && !sSeen)) {
            SCOPED_TRACE(ToHex(ByteVector(cvca.end() - 2 * half, cvca.end())));
            EXPECT_EQ(Certificate(cvca)->Verify(nullptr), Status::Ok);
            rSeen = rSeen || rShort;
            sSeen = sSeen || sShort;
        }
    }
    // Fails the test if the loop ran out, since otherwise a case that was never drawn would pass
    // unnoticed.
    EXPECT_TRUE(rSeen && sSeen);
}

TEST(CVCertificate, VerifiesAnECDSASignatureOnlyInThePlainFormatsFixedLength)
{
    // BSI TR-03111, 5.2.1: r and s take exactly the length of the order each. With zeros in front they are the same
    // numbers, but not the signature.
    for (const char* curve : {"brainpoolP256r1", "brainpoolP384r1"}) {
        SCOPED_TRACE(curve);
        // SHA-256 is shorter than the 384-bit order, which is allowed, so padding is the only
        // thing that differs in the next two lines.
        EXPECT_EQ(Certificate(OpenSSLSignedCVCA(curve, 256))->Verify(nullptr), Status::Ok);
        // An even total still splits into two equal halves with the right values, so a verifier
        // that only checks for evenness would wrongly accept this.
        EXPECT_EQ(Certificate(OpenSSLSignedCVCA(curve, 256, 1))->Verify(nullptr), Status::WrongSignature);
        EXPECT_EQ(Certificate(OpenSSLSignedCVCA(curve, 256, 2))->Verify(nullptr), Status::WrongSignature);
    }
}

TEST(CVCertificate, AnswersWrongStateWhileEmpty)
{
    auto certificate = Create<ICVCertificate>(EntityType::CVCertificate);
    EXPECT_EQ(certificate->GetType(), 275u);
    char text[64];
    uint32_t value = 0;
    int32_t result = 0;
    HostTime a{}, b{};
    Blob blob;
    EXPECT_EQ(certificate->Encode(blob.Out()), Status::WrongState);
    EXPECT_EQ(certificate->Verify(nullptr), Status::WrongState);
    // The output pointer is null on purpose here and in some calls below: an empty certificate
    // answers WrongState ahead of any complaint about arguments.
    EXPECT_EQ(certificate->GetAuthorityReference(nullptr), Status::WrongState);
    EXPECT_EQ(certificate->GetHolderReferenceParts(text, text, text), Status::WrongState);
    EXPECT_EQ(certificate->GetPublicKey(nullptr, nullptr, nullptr, nullptr), Status::WrongState);
    EXPECT_EQ(certificate->GetDates(&a, &b), Status::WrongState);
    EXPECT_EQ(certificate->GetRole(&value), Status::WrongState);
    EXPECT_EQ(certificate->GetAccessRights(nullptr), Status::WrongState);
    EXPECT_EQ(certificate->CheckValidity(nullptr, &result), Status::WrongState);
    EXPECT_EQ(certificate->GetFileName(text), Status::WrongState);
    // Decode is what fills the entity, so being empty is no error for it and the null input is
    // reported instead.
    EXPECT_EQ(certificate->Decode(nullptr), Status::WrongParameter);
    const std::string pem = "-----BEGIN CERTIFICATE-----\nfCE=\n-----END CERTIFICATE-----\n";
    // A PEM envelope around bytes that are no certificate is a format error, not a wrong state.
    EXPECT_EQ(certificate->Decode(In(ToBytes(pem))), Status::WrongFormat);
}

TEST(CVCertificate, HandsOutTheFieldsOfEveryForeignChain)
{
    for (const Chain& chain : Chains()) {
        SCOPED_TRACE(chain.name);
        auto cvca = Certificate(chain.cvca);
        auto dv = Certificate(chain.dv);
        auto system = Certificate(chain.system);
        // Encoding gives back exactly the bytes that were decoded.
        EXPECT_EQ(Encoded(system), chain.system);

        // Each buffer holds the longest value plus the terminator: 16 characters for a reference,
        // split into 2 for the country, up to 9 for the mnemonic and 5 for the sequence.
        char reference[17], country[3], mnemonic[10], sequence[6];
        ASSERT_EQ(dv->GetAuthorityReference(reference), Status::Ok);
        char holder[17];
        ASSERT_EQ(cvca->GetHolderReference(holder), Status::Ok);
        // The link in the chain: the authority named by the lower certificate is the holder of the
        // upper one.
        EXPECT_STREQ(reference, holder);
        ASSERT_EQ(system->GetHolderReferenceParts(country, mnemonic, sequence), Status::Ok);
        EXPECT_STREQ(country, "ZZ");
        EXPECT_EQ(std::string(mnemonic).substr(std::string(mnemonic).size() - 2), "IS");
        EXPECT_STREQ(sequence, "00001");
        ASSERT_EQ(system->GetHolderReference(holder), Status::Ok);
        // 16 characters of reference, 7 of ".cvcert" and the terminator make 24.
        char fileName[24];
        ASSERT_EQ(system->GetFileName(fileName), Status::Ok);
        EXPECT_EQ(std::string(fileName), std::string(holder) + ".cvcert");

        uint32_t role = 1, rights = 0;
        EXPECT_EQ(cvca->GetRole(&role), Status::Ok);
        // The role is the top two bits of the authorization byte, left in place: C0 for the CVCA,
        // 80 for this document verifier, 0 for the inspection system.
        EXPECT_EQ(role, 0xC0u);
        EXPECT_EQ(dv->GetRole(&role), Status::Ok);
        EXPECT_EQ(role, 0x80u);
        EXPECT_EQ(system->GetRole(&role), Status::Ok);
        EXPECT_EQ(role, 0u);
        EXPECT_EQ(system->GetAccessRights(&rights), Status::Ok);
        EXPECT_EQ(rights, AccessRightBit::Fingerprints);

        HostTime effective{}, expiration{};
        ASSERT_EQ(system->GetDates(&effective, &expiration), Status::Ok);
        EXPECT_EQ(ToText(effective), "2026-03-01 00:00:00");
        EXPECT_EQ(ToText(expiration), "2033-12-31 00:00:00");
        int32_t result = -1;
        // Both ends belong to the validity period, but the last day counts only at its first
        // instant: 00:00:00 is valid, one second later is not.
        const HostTime first = At(2026, 3, 1), last = At(2033, 12, 31), before = At(2026, 2, 28, 23, 59, 59),
                       after = At(2033, 12, 31, 0, 0, 1);
        EXPECT_EQ(system->CheckValidity(&first, &result), Status::Ok);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(system->CheckValidity(&last, &result), Status::Ok);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(system->CheckValidity(&before, &result), Status::Ok);
        // Being outside the period is not a failed call: the status stays Ok and the result is 1,
        // both before the start and after the end.
        EXPECT_EQ(result, 1);
        EXPECT_EQ(system->CheckValidity(&after, &result), Status::Ok);
        EXPECT_EQ(result, 1);

        EXPECT_EQ(cvca->Verify(nullptr), Status::Ok);
        EXPECT_EQ(dv->Verify(cvca), Status::Ok);
        // Its own key lacks the domain; the 384-bit one cannot even be guessed.
        const bool guessable = chain.name.find("384") == std::string::npos;
        EXPECT_EQ(dv->Verify(nullptr), guessable ? Status::WrongSignature : Status::TransformationFailed);

        char name[257], oid[257];
        int32_t bits = 0;
        Blob key;
        ASSERT_EQ(cvca->GetPublicKey(name, oid, &bits, key.Out()), Status::Ok);
        const bool rsa = chain.name.starts_with("RSA");
        EXPECT_STREQ(name, rsa ? "RSA" : "ECDSA");
        // 22 characters cover the identifier up to and including the dot before its last arc,
        // which is left out because it differs with the hash.
        EXPECT_EQ(std::string(oid).substr(0, 22), rsa ? "0.4.0.127.0.7.2.2.2.1." : "0.4.0.127.0.7.2.2.2.2.");
        EXPECT_EQ(bits, chain.name.find("384") != std::string::npos ? 384 : rsa ? 2048 : 256);
        if (!rsa) {
            // The EC point as data object 86 holds it.
            EXPECT_NE(
                ToHex(chain.cvca).find("86" + ToHex(ByteVector{static_cast<uint8_t>(key.Bytes().size())}) + key.Hex()),
                std::string::npos);
        }
    }
}

TEST(CVCertificate, SplitsOnlyReferencesLongEnoughAndNamesFilesSafely)
{
    char country[3], mnemonic[10], sequence[6], fileName[24];
    // Eight characters is the least that splits: DE, X and 00001. Country and sequence have fixed
    // lengths, and the mnemonic takes what is left between them.
    auto shortest = Certificate(WithHolder("DEX00001"));
    EXPECT_EQ(shortest->GetHolderReferenceParts(country, mnemonic, sequence), Status::Ok);
    EXPECT_STREQ(mnemonic, "X");
    // Parts that are not wanted may be passed as null.
    EXPECT_EQ(shortest->GetHolderReferenceParts(nullptr, nullptr, sequence), Status::Ok);
    EXPECT_STREQ(sequence, "00001");

    auto tooShort = Certificate(WithHolder("DE0001"));
    EXPECT_EQ(tooShort->GetHolderReferenceParts(country, mnemonic, sequence), Status::WrongFormat);
    EXPECT_EQ(Certificate(WithHolder("D"))->GetHolderReferenceParts(country, nullptr, nullptr), Status::WrongFormat);

    auto unsafe = Certificate(WithHolder("..\\../ZZ:0001"));
    ASSERT_EQ(unsafe->GetFileName(fileName), Status::Ok);
    // Backslash, slash and colon each become an underscore, so no path separator is left; dots
    // stay as they are.
    EXPECT_STREQ(fileName, ".._.._ZZ_0001.cvcert");
    // Windows opens "NUL.cvcert" or "com1.cvcert" as the device, whatever follows the dot.
    for (const auto& [holder, name] : {std::pair{"NUL", "NUL_.cvcert"},
                                       {"com1", "com1_.cvcert"},
                                       {"AUX ", "AUX _.cvcert"},
                                       {"NUL1", "NUL1.cvcert"}}) {
        SCOPED_TRACE(holder);
        ASSERT_EQ(Certificate(WithHolder(holder))->GetFileName(fileName), Status::Ok);
        EXPECT_STREQ(fileName, name);
    }
    // Here the added underscore tips the balance: 16 + 1 + 7 characters fill all 24 bytes and
    // leave no room for the terminator.
    EXPECT_EQ(Certificate(WithHolder("AUX             "))->GetFileName(fileName), Status::FieldTooLong);

    // 17 characters, one more than a reference buffer takes. The certificate still decodes; only
    // the calls that copy the reference into fixed buffers refuse.
    auto tooLong = Certificate(WithHolder("ZZABCDEFGHIJ00001"));
    char holder[17];
    EXPECT_EQ(tooLong->GetHolderReference(holder), Status::FieldTooLong);
    EXPECT_EQ(tooLong->GetFileName(fileName), Status::FieldTooLong);
    EXPECT_EQ(tooLong->GetHolderReferenceParts(country, mnemonic, sequence), Status::FieldTooLong);
}

TEST(CVCertificate, GivesUTCDatesWhateverTheMachinesZone)
{
    // In POSIX notation the sign is reversed: LIT-14 is 14 hours ahead of UTC and BIT+12 is 12
    // hours behind. A conversion through local time would shift the date in one of them.
    for (const char* zone : {"LIT-14", "BIT+12"}) {
        SCOPED_TRACE(zone);
        const TimeZone local(zone);
        auto system = Certificate(Chains()[0].system);
        HostTime effective{}, expiration{};
        EXPECT_EQ(system->GetDates(&effective, &expiration), Status::Ok);
        EXPECT_EQ(ToText(effective), "2026-03-01 00:00:00");
        int32_t result = -1;
        const HostTime first = At(2026, 3, 1), before = At(2026, 2, 28, 23, 59, 59);
        EXPECT_EQ(system->CheckValidity(&first, &result), Status::Ok);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(system->CheckValidity(&before, &result), Status::Ok);
        EXPECT_EQ(result, 1);
    }
}

TEST(CVCertificate, DecodesAgainIntoAClone)
{
    auto dv = Certificate(Chains()[0].dv);
    Handle<IZARNSerializableEntity> copy;
    ASSERT_EQ(dv->Clone(copy.Out()), Status::Ok);
    EXPECT_EQ(Encoded(copy), Chains()[0].dv);
    // The outer tag and length are right but the content is no certificate body. The clone was
    // compared before this, as the failed call empties the original.
    EXPECT_EQ(dv->Decode(In(FromHex("7F2103010203"))), Status::WrongFormat);
    uint32_t role = 0;
    // A failed Decode does not keep the earlier certificate; the entity is back in its empty
    // state.
    EXPECT_EQ(dv->GetRole(&role), Status::WrongState);
}

TEST(CVCertificateStore, NamesTheFileOfALongHolderReferenceByItsFirst64Characters)
{
    // 75 characters: 2 + 60 + 1 + 7 + 5. The cut at 64 falls after the slash and one B, so the
    // test covers both shortening and the replaced separator.
    const std::string holder = "ZZ" + std::string(60, 'A') + "/" + std::string(7, 'B') + "00001";
    TemporaryFolder folder;
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
    ASSERT_EQ(store->AddCertificateEncoded(In(WithHolder(holder))), Status::Ok);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"ZZ" + std::string(60, 'A') + "_B.cvcert"});
    // A second store on the same folder shows that the certificate was written to disk and is
    // found again under its shortened name.
    auto reopened = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(reopened->Open(folder.Path().c_str()), Status::Ok);
    uint32_t count = 0;
    ASSERT_EQ(reopened->GetCertificatesCount(0, 0, &count), Status::Ok);
    EXPECT_EQ(count, 1u);
}

TEST(CVCertificate, RefusesDatesThatAreNoDayOfTheCalendar)
{
    // Six digits YYMMDD (BSI TR-03110-3, D.2.1.3); a chip compares them as they stand, so a date that rolls over to
    // another day would be read otherwise than the chip reads it.
    const auto key = TestPKI::NewCVKey();
    // Issuer and holder are the same and one key serves all rows, so the dates are the only input
    // that varies.
    const auto made = [&](ByteVector effective, ByteVector expiration) {
        return TestPKI::MakeCVCertificate({.authority = "ZZDATECA00001",
                                           .holder = "ZZDATECA00001",
                                           .key = key.get(),
                                           .effective = std::move(effective),
                                           .expiration = std::move(expiration)});
    };
    // One digit per byte: 2026-01-01.
    const ByteVector good = {2, 6, 0, 1, 0, 1};
    const struct {
        const char* what;
        ByteVector date;
    } impossible[] = {
        {"month 00", {2, 6, 0, 0, 0, 1}},         {"month 13", {2, 6, 1, 3, 0, 1}},
        {"day 00", {2, 6, 0, 5, 0, 0}},           {"day 32", {2, 6, 0, 1, 3, 2}},
        {"31 April", {2, 6, 0, 4, 3, 1}},         {"30 February", {2, 8, 0, 2, 3, 0}},
        {"29 February 2027", {2, 7, 0, 2, 2, 9}}, {"2030-99-99", {3, 0, 9, 9, 9, 9}},
    };
    for (const auto& row : impossible) {
        SCOPED_TRACE(row.what);
        // The bad date is tried first as the start, then as the end, with a good date in the other
        // place.
        for (const ByteVector& der : {made(row.date, good), made(good, row.date)}) {
            auto certificate = Create<ICVCertificate>(EntityType::CVCertificate);
            EXPECT_EQ(certificate->Decode(In(der)), Status::WrongFormat);
            auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
            EXPECT_EQ(store->AddCertificateInMemoryEncoded(In(der)), Status::WrongFormat);
            // Starts at a value that cannot be right, so the zero below must have been written by
            // the call.
            uint32_t count = 99;
            ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
            EXPECT_EQ(count, 0u);
        }
    }

    const struct {
        ByteVector date;
        // Two-digit years all count from 2000: 00 is 2000, itself a leap year, and 99 is 2099.
        HostTime day;
    } possible[] = {
        {{2, 8, 0, 2, 2, 9}, At(2028, 2, 29)},
        {{0, 0, 0, 2, 2, 9}, At(2000, 2, 29)},
        {{2, 6, 0, 4, 3, 0}, At(2026, 4, 30)},
        {{9, 9, 1, 2, 3, 1}, At(2099, 12, 31)},
    };
    for (const auto& row : possible) {
        SCOPED_TRACE(ToHex(row.date));
        // In the row for 2000 the end lies before the start in 2026, and the certificate still
        // decodes: the two dates are not compared with each other there.
        auto certificate = Decoded<ICVCertificate>(EntityType::CVCertificate, made(good, row.date));
        HostTime effective{}, expiration{};
        ASSERT_EQ(certificate->GetDates(&effective, &expiration), Status::Ok);
        EXPECT_EQ(std::tie(expiration.year, expiration.month, expiration.day),
                  std::tie(row.day.year, row.day.month, row.day.day));
    }
}
