/*
 * Creates EF.SOD files with freshly issued certificates and checks them three ways: with OpenSSL's
 * CMS code, with the library's own decoding, and with the host guide's snippet. Signers makes a
 * CSCA and a document signer, LDSObject makes the content to sign, and Create turns these into a
 * file. OpenSSL must accept that file up to the CSCA, and the library must read back the same
 * signer, algorithm and content. Further tests cover refused arguments and security objects that
 * are properly signed but whose hashes do not fit the data groups read.
 */
#include "Support/DerBuilder.h"
#include "Support/Host.h"
#include "Support/OpenSSL.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <map>

// The host's guide shows passive authentication as a host writes it; this runs that code against the library.
namespace Guide {
#include "../../docs/snippets/PassiveAuthentication.cpp"
} // namespace Guide

namespace {

constexpr HostTime From = At(2026, 1, 1);
constexpr HostTime Until = At(2031, 1, 1);
// Must lie between From and Until, as OpenSSL checks the validity of the chain at this moment.
constexpr time_t CheckedAt = 1781049600; // 2026-06-10

// The escape \x58 ends before P because P is no hexadecimal digit; a letter from A to F in its
// place would be taken into the escape.
const ByteVector DataGroup1 = ToBytes("\x61\x5B\x5F\x1F\x58P<UTOERIKSSON<<ANNA<MARIA");

// Begin fixes the hash algorithm before the data group is added, and Encode comes last. The result
// lists data group 1 alone.
ByteVector LDSObject(uint32_t hash)
{
    auto object = Create<ILDSSecurityObject>(EntityType::LDSSecurityObject);
    Require(object->Begin(hash));
    Require(object->AddDataGroup(In(DataGroup1), 1));
    Blob encoding;
    Require(object->Encode(encoding.Out()));
    return encoding.Bytes();
}

// Generate hands the new key out as a container, and Load then puts that container into the same
// entity, which is returned ready for signing.
Handle<ICPPrivateKey> NewKey(uint32_t parameters)
{
    auto key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    Blob container;
    Require(key->Generate(parameters, "", container.Out()));
    Require(key->Load(container, ""));
    return key;
}

// Both certificates get the same place, organisation and validity; the name, serial number and key
// usage tell them apart.
Handle<ICPCertificateProperties> Properties(const char* commonName, int32_t serial, uint32_t keyUsage)
{
    auto properties = Create<ICPCertificateProperties>(EntityType::CPCertificateProperties);
    Require(properties->SetCommonName(commonName));
    Require(properties->SetLocation("UA", "Kyiv", "Kyiv"));
    Require(properties->SetOrganization("State Migration Service", "Document PKI"));
    Require(properties->SetSerialNumber(serial));
    Require(properties->SetValidity(&From, &Until));
    Require(properties->SetKeyUsage(keyUsage));
    return properties;
}

/// A country signing CA and a document signer under it, issued by the library.
struct Signers {
    // The two keys are made before the body runs. The CSCA certificate has to exist before the
    // signer's is issued, since IssueCertificate takes it together with its key. The request is
    // made with the signer's own key and carries the same properties as the issuing call.
    explicit Signers(uint32_t keyParameters) : cscaKey(NewKey(keyParameters)), signerKey(NewKey(keyParameters))
    {
        auto authority = Create<ICPCertificateAuthority>(EntityType::CPCertificateAuthority);
        Require(authority->CreateSelfSignedCertificate(
            cscaKey, Properties("CSCA", 1, KeyUsageBit::CertificateSigning | KeyUsageBit::CRLSigning),
            HashAlgorithmId::SHA256, csca.Out()));
        auto properties = Properties("Document Signer", 0x1234, KeyUsageBit::DigitalSignature);
        Handle<ICPCertificateRequest> request;
        Require(authority->CreateRequest(signerKey, properties, HashAlgorithmId::SHA256, request.Out()));
        Require(authority->IssueCertificate(cscaKey, csca, request, properties, HashAlgorithmId::SHA256, signer.Out()));
    }

    // Both keys have the same parameters, so checking a signature under the wrong one fails on the
    // signature and not on the kind of key.
    Handle<ICPPrivateKey> cscaKey, signerKey;
    Handle<ICPCertificate> csca, signer;
};

ByteVector DEROf(ICPCertificate* certificate)
{
    Blob der;
    Require(certificate->Encode(der.Out()));
    return der.Bytes();
}

/// ICAO Doc 9303-12 has certificates carry a curve's parameters in full, which OpenSSL notes as an error.
int AcceptExplicitCurves(int ok, X509_STORE_CTX* context)
{
    // Turns that single error into success and passes every other result on: an expired
    // certificate, for instance, arrives with ok 0 and stays refused.
    return ok || X509_STORE_CTX_get_error(context) == X509_V_ERR_EC_KEY_EXPLICIT_PARAMS;
}

/// The ContentInfo inside EF.SOD's tag 0x77, as OpenSSL reads it; null if it does not.
OpenSSL::Ptr<CMS_ContentInfo> ContentInfoOf(ByteView sod)
{
    // Looking at the first byte needs a non-empty input, so emptiness is tested first.
    if (sod.empty() || sod[0] != 0x77) return nullptr;
    ByteVector octets(sod.begin(), sod.end());
    // With the tag of an OCTET STRING in place of 0x77, OpenSSL's own parser reads the length and
    // yields what is inside. This works because both tags are one byte long, so the length field
    // stays where it was.
    octets[0] = 0x04;
    const uint8_t* in = octets.data();
    const std::unique_ptr<ASN1_OCTET_STRING, decltype(&ASN1_OCTET_STRING_free)> wrapped(
        d2i_ASN1_OCTET_STRING(nullptr, &in, static_cast<long>(octets.size())), ASN1_OCTET_STRING_free);
    if (!wrapped) return nullptr;
    return OpenSSL::Decode(d2i_CMS_ContentInfo, ByteView(ASN1_STRING_get0_data(wrapped.get()),
                                                         static_cast<size_t>(ASN1_STRING_length(wrapped.get()))));
}

/// Whether OpenSSL's CMS_verify accepts the signed data with its chain up to the CSCA, and the content it yields.
bool OpenSSLVerifies(ByteView sod, ICPCertificate* csca, ByteVector& content)
{
    // Without a content info there is nothing to verify, and content is left as the caller passed
    // it.
    const auto contentInfo = ContentInfoOf(sod);
    if (!contentInfo) return false;
    const auto store = OpenSSL::Own(X509_STORE_new());
    const auto root = OpenSSL::Own(OpenSSL::Decode(d2i_X509, DEROf(csca)).release());
    // The store takes a reference of its own, so root is still released here.
    OpenSSL::Check(X509_STORE_add_cert(store.get(), root.get()));
    X509_STORE_set_verify_cb(store.get(), AcceptExplicitCurves);
    // A fixed time keeps the result the same on whatever day the test runs.
    X509_VERIFY_PARAM_set_time(X509_STORE_get0_param(store.get()), CheckedAt);
    const auto out = OpenSSL::Own(BIO_new(BIO_s_mem()));
    // No certificates are passed in, so the signer's must be found inside the message itself.
    // CMS_BINARY keeps the content from being converted as text, which would alter its bytes.
    if (CMS_verify(contentInfo.get(), nullptr, store.get(), nullptr, out.get(), CMS_BINARY) != 1) return false;
    const uint8_t* data = nullptr;
    const long size = BIO_get_mem_data(out.get(), &data);
    // The data belongs to the memory BIO, so it is copied before that is freed on return.
    content.assign(data, data + size);
    return true;
}

} // namespace

// Each row goes through the full path: issue certificates, sign, verify with OpenSSL, then decode
// and verify with the library. The row's hash applies to the LDS object and the signature, while
// the certificates are signed with SHA-256 throughout, also in the SHA-1 row.
TEST(SODCreation, SignsWhatOpenSSLAndPassiveAuthenticationAccept)
{
    const struct {
        const char* name;
        uint32_t key;
        uint32_t hash;
        const char* algorithm;
        const char* digestOID; ///< Dotted, as OpenSSL writes it.
    } rows[] = {
        {"ECDSA, SHA-256", KeyParametersId::Brainpool256, HashAlgorithmId::SHA256, "ECDSA/EMSA1(SHA-256)",
         "2.16.840.1.101.3.4.2.1"},
        {"ECDSA, SHA-384", KeyParametersId::Brainpool384, HashAlgorithmId::SHA384, "ECDSA/EMSA1(SHA-384)",
         "2.16.840.1.101.3.4.2.2"},
        {"RSA, SHA-256", KeyParametersId::RSA2048, HashAlgorithmId::SHA256, "RSA/EMSA3(SHA-256)",
         "2.16.840.1.101.3.4.2.1"},
        {"RSA, SHA-1", KeyParametersId::RSA2048, HashAlgorithmId::SHA1, "RSA/EMSA3(SHA-1)", "1.3.14.3.2.26"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Signers signers(row.key);
        const ByteVector lds = LDSObject(row.hash);
        auto entity = Create<ISOD>(EntityType::SOD);
        Blob sod;
        ASSERT_EQ(entity->Create(signers.signerKey, signers.signer, In(lds), row.hash, sod.Out()), Status::Ok);

        ByteVector content;
        EXPECT_TRUE(OpenSSLVerifies(sod.Bytes(), signers.csca, content));
        // The content must come out of the signature unchanged, not merely verify.
        EXPECT_EQ(ToHex(content), ToHex(lds));
        const auto contentInfo = ContentInfoOf(sod.Bytes());
        ASSERT_NE(contentInfo, nullptr);
        char type[80] = {};
        // The final 1 asks for the dotted form; with 0 OpenSSL would write a name for identifiers
        // that it knows.
        OBJ_obj2txt(type, sizeof type, CMS_get0_eContentType(contentInfo.get()), 1);
        EXPECT_STREQ(type, "2.23.136.1.1.1");
        // A get1 function hands over references, so the stack and its certificates are freed
        // below. The signer infos come from a get0 function, stay part of contentInfo and must not
        // be freed.
        STACK_OF(X509)* carried = CMS_get1_certs(contentInfo.get());
        ASSERT_EQ(sk_X509_num(carried), 1);
        EXPECT_EQ(ToHex(OpenSSL::Encode(i2d_X509, sk_X509_value(carried, 0))), ToHex(DEROf(signers.signer)));
        sk_X509_pop_free(carried, X509_free);
        STACK_OF(CMS_SignerInfo)* infos = CMS_get0_SignerInfos(contentInfo.get());
        ASSERT_EQ(sk_CMS_SignerInfo_num(infos), 1);
        X509_ALGOR* digest = nullptr;
        // Only the digest algorithm is wanted; null skips the other outputs.
        CMS_SignerInfo_get0_algs(sk_CMS_SignerInfo_value(infos, 0), nullptr, nullptr, &digest, nullptr);
        const ASN1_OBJECT* digestOID = nullptr;
        X509_ALGOR_get0(&digestOID, nullptr, nullptr, digest);
        OBJ_obj2txt(type, sizeof type, digestOID, 1);
        EXPECT_STREQ(type, row.digestOID);

        // Passive authentication, as a host drives it.
        Handle<ICPCertificatesList> list;
        ASSERT_EQ(entity->Decode(sod, list.Out()), Status::Ok);
        Handle<ICPCertificate> first, second;
        ASSERT_EQ(list->Get(0, first.Out()), Status::Ok);
        EXPECT_EQ(ToHex(DEROf(first)), ToHex(DEROf(signers.signer)));
        // The end directly after the first entry shows that the file carries the signer alone,
        // without the CSCA.
        EXPECT_EQ(list->Get(1, second.Out()), Status::EndOfList);
        Handle<ICPCertificateNames> issuer;
        Blob serial;
        ASSERT_EQ(entity->GetSignerIdentifier(issuer.Out(), serial.Out()), Status::Ok);
        // The number 0x1234 given to the signer in Signers, as its two bytes in hexadecimal.
        EXPECT_EQ(serial.Hex(), "1234");
        char name[257] = {};
        EXPECT_EQ(entity->VerifySignature(signers.signer, name), Status::Ok);
        EXPECT_STREQ(name, row.algorithm);
        Blob read;
        ASSERT_EQ(entity->GetContent(read.Out()), Status::Ok);
        EXPECT_EQ(read.Hex(), ToHex(lds));

        // Under the CSCA's key the signature is another's.
        ASSERT_EQ(entity->Decode(sod, nullptr), Status::Ok);
        ASSERT_EQ(entity->GetSignerIdentifier(issuer.Out(), serial.Out()), Status::Ok);
        EXPECT_EQ(entity->VerifySignature(signers.csca, nullptr), Status::WrongSignature);
    }
}

// Decodes a good object first, so that the refused calls have a state they could disturb.
TEST(SODCreation, RefusesMissingArgumentsAndEmptyEntitiesAndLeavesTheDecodedObject)
{
    const Signers signers(KeyParametersId::Brainpool256);
    const ByteVector lds = LDSObject(HashAlgorithmId::SHA256);
    auto entity = Create<ISOD>(EntityType::SOD);
    Blob sod;
    Require(entity->Create(signers.signerKey, signers.signer, In(lds), HashAlgorithmId::SHA256, sod.Out()));
    ASSERT_EQ(entity->Decode(sod, nullptr), Status::Ok);

    // Created but never loaded, which must be refused just like a null key or certificate.
    auto emptyKey = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    auto emptyCertificate = Create<ICPCertificate>(EntityType::CPCertificate);
    ICPPrivateKey* const key = signers.signerKey;
    ICPCertificate* const certificate = signers.signer;
    const HostBlob nothing{0, nullptr};
    Blob out;
    // The calls to Create run while this array is built, one after another on the same entity and
    // the same out; the loop below only compares their results.
    const struct {
        const char* name;
        StatusCode status;
    } cases[] = {
        {"no key", entity->Create(nullptr, certificate, In(lds), HashAlgorithmId::SHA256, out.Out())},
        {"empty key", entity->Create(emptyKey, certificate, In(lds), HashAlgorithmId::SHA256, out.Out())},
        {"no certificate", entity->Create(key, nullptr, In(lds), HashAlgorithmId::SHA256, out.Out())},
        {"empty certificate", entity->Create(key, emptyCertificate, In(lds), HashAlgorithmId::SHA256, out.Out())},
        {"no content", entity->Create(key, certificate, nullptr, HashAlgorithmId::SHA256, out.Out())},
        {"empty content", entity->Create(key, certificate, &nothing, HashAlgorithmId::SHA256, out.Out())},
        {"hash id 0", entity->Create(key, certificate, In(lds), 0, out.Out())},
        {"hash id 6", entity->Create(key, certificate, In(lds), 6, out.Out())},
        {"no out", entity->Create(key, certificate, In(lds), HashAlgorithmId::SHA256, nullptr)},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(example.status, Status::WrongParameter);
    }
    // Checked once for all the cases, as they share one output and none of them may have written
    // to it.
    EXPECT_TRUE(out.Bytes().empty());

    // Creating left the decoded object where it was.
    Handle<ICPCertificateNames> issuer;
    Blob serial;
    ASSERT_EQ(entity->GetSignerIdentifier(issuer.Out(), serial.Out()), Status::Ok);
    EXPECT_EQ(entity->VerifySignature(certificate, nullptr), Status::Ok);
}

// Runs the guide's function on objects that the document signer really signed. Signature and chain
// therefore hold in every case, and the outcome depends on comparing the data groups read with the
// signed hashes.
TEST(SODCreation, HostGuideChecksEachDataGroupReadAgainstItsOwnHash)
{
    const Signers signers(KeyParametersId::Brainpool256);
    auto store = Create<ICPCertificatesStore>(EntityType::CPCertificateStore);
    Require(store->AddCertificateInMemoryEncoded(In(DEROf(signers.csca))));
    // The forged data begins with the same tag as data group 2, so it is the hash that tells them
    // apart.
    const ByteVector dataGroup2 = ToBytes("\x75\x05\x7F\x61\x02\x02\x00"), forged = ToBytes("\x75\x01\x00");
    // Pairs a number with the hash of any bytes, which allows entries that disagree with the data
    // group or repeat its number.
    const auto entry = [](uint32_t number, ByteView dataGroup) {
        return Sequence({Integer(number), OctetString(OpenSSL::Digest("SHA-256", dataGroup))});
    };
    // An LDS security object (ICAO Doc 9303-10, 4.6.2.2) whose entries are given, signed by the document signer.
    const auto sod = [&](std::initializer_list<ByteVector> entries) {
        // The algorithm named here must be the one entry hashes with, SHA-256; otherwise even the
        // genuine case would fail.
        const ByteVector lds =
            Sequence({Integer(0), Sequence({ObjectIdentifier("2.16.840.1.101.3.4.2.1")}), Sequence(entries)});
        Blob file;
        Require(Create<ISOD>(EntityType::SOD)
                    ->Create(signers.signerKey, signers.signer, In(lds), HashAlgorithmId::SHA256, file.Out()));
        return file.Bytes();
    };
    // In read the key is the data group number and the value its bytes as read from the chip. A
    // signed hash without a data group read is accepted, while a data group read without a hash is
    // not. Two different hashes for data group 1 fail too, although one of them fits.
    const struct {
        const char* name;
        ByteVector sod;
        std::map<uint32_t, ByteVector> read;
        StatusCode status;
    } cases[] = {
        {"genuine", sod({entry(1, DataGroup1), entry(2, dataGroup2)}), {{1, DataGroup1}, {2, dataGroup2}}, Status::Ok},
        {"one of two read", sod({entry(1, DataGroup1), entry(2, dataGroup2)}), {{1, DataGroup1}}, Status::Ok},
        {"a changed data group",
         sod({entry(1, DataGroup1), entry(2, dataGroup2)}),
         {{1, DataGroup1}, {2, forged}},
         Status::AuthenticationFailed},
        {"a data group without a hash",
         sod({entry(1, DataGroup1)}),
         {{1, DataGroup1}, {2, dataGroup2}},
         Status::AuthenticationFailed},
        // As many entries as data groups read, but none for the forged one.
        {"DG1 twice, DG2 forged",
         sod({entry(1, DataGroup1), entry(1, DataGroup1)}),
         {{1, DataGroup1}, {2, forged}},
         Status::AuthenticationFailed},
        {"two hashes of DG1",
         sod({entry(1, DataGroup1), entry(1, forged)}),
         {{1, DataGroup1}},
         Status::AuthenticationFailed},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // The store holds only the CSCA, so the signer's certificate has to come from the file
        // itself.
        EXPECT_EQ(Guide::PassiveAuthentication(Library(), *store, example.sod, example.read), example.status);
    }
}
