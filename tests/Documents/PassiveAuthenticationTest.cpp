/*
 * Runs the passive authentication steps over a corpus of security objects and certificates. Both
 * tests decode an EF.SOD, take the first certificate it carries as the signer, and read the issuer
 * and serial number that the object names. The first test then checks the signature and chains the
 * signer to a root in a store, at a time taken from the corpus. The second fills a store with
 * roots and signers and finds the signers again by identifier. Decoding has to come first, because
 * the identifier, the signature and the content are read from the decoded object.
 */
#include "Support/Cases.h"
#include "Support/Host.h"

#include <gtest/gtest.h>

namespace {

/// "20230131080402Z"
HostTime TimeOf(const std::string& text)
{
    // Reads decimal digits at a fixed position, so "08" gives 8 and not an octal error. In
    // "20230131080402Z", field(4, 2) is 1 and field(8, 2) is 8; the final Z is not looked at.
    const auto field = [&](size_t at, size_t size) { return static_cast<uint16_t>(std::stoi(text.substr(at, size))); };
    return At(field(0, 4), field(4, 2), field(6, 2), field(8, 2), field(10, 2), field(12, 2));
}

} // namespace

// Passive authentication as a host runs it, with the country signing CAs in a store.
TEST(PassiveAuthentication, ChainsEachDocumentSignerToACountrySigningCA)
{
    SKIP_WITHOUT_CORPUS();
    // The country signing CAs in use, and each document's own, which they lack for some countries.
    auto store = Create<ICPCertificatesStore>(EntityType::CPCertificateStore);
    std::vector<std::string> files;
    for (const Case& csca : ReadCorpusCases("csca.txt")) files.push_back("csca/" + csca.Name());
    for (const Case& document : ReadCorpusCases("sod.txt")) files.push_back("sod/" + document.Name() + ".cer");
    for (const std::string& file : files) {
        const StatusCode added = store->AddCertificateInMemoryEncoded(In(ReadCorpusFile(file)));
        // A certificate of an identity that the store holds already is refused.
        EXPECT_TRUE(added == Status::Ok || added == Status::TransformationFailed) << file;
    }
    for (const Case& document : ReadCorpusCases("sod.txt")) {
        SCOPED_TRACE(document.Name());
        auto sod = Create<ISOD>(EntityType::SOD);
        Handle<ICPCertificatesList> carried;
        ASSERT_EQ(sod->Decode(In(ReadCorpusFile("sod/" + document.Name() + ".sod")), carried.Out()), Status::Ok);
        Handle<ICPCertificate> signer;
        ASSERT_EQ(carried->Get(0, signer.Out()), Status::Ok);
        Handle<ICPCertificateNames> issuer;
        Blob serial;
        ASSERT_EQ(sod->GetSignerIdentifier(issuer.Out(), serial.Out()), Status::Ok);
        ASSERT_EQ(sod->VerifySignature(signer, nullptr), Status::Ok);

        // Checking at a time from the signer's own corpus entry keeps the result independent of
        // today's date.
        const HostTime signedAt = TimeOf(document.Text("signer_valid_from"));
        // 99 is neither expected result, so a call that left these unwritten would fail the checks
        // below.
        uint32_t status = 99;
        uint32_t reason = 99;
        ASSERT_EQ(store->CheckCertificate(signer, &signedAt, &status, &reason), Status::Ok);
        EXPECT_EQ(status, X509StoreStatusId::Verified);
        EXPECT_EQ(reason, 0U);

        // Another country's root vouches for no one here.
        auto lonely = Create<ICPCertificatesStore>(EntityType::CPCertificateStore);
        // The store gets one root that is not the document's own: AT is tried against DE, and
        // every other document against AT.
        ASSERT_EQ(lonely->AddCertificateInMemoryEncoded(
                      In(ReadCorpusFile("sod/" + std::string(document.Name() == "AT" ? "DE" : "AT") + ".cer"))),
                  Status::Ok);
        // The call itself still succeeds; the missing issuer is reported through status, so a host
        // must look at both.
        ASSERT_EQ(lonely->CheckCertificate(signer, &signedAt, &status, &reason), Status::Ok);
        EXPECT_EQ(status, X509StoreStatusId::IssuerNotFound);

        Blob content;
        ASSERT_EQ(sod->GetContent(content.Out()), Status::Ok);
    }
}

// A host that keeps document signers' certificates finds each by the issuer and serial number that its EF.SOD names.
TEST(PassiveAuthentication, FindsEachDocumentSignerByTheIdentifierThatItsSecurityObjectNames)
{
    SKIP_WITHOUT_CORPUS();
    struct Document {
        std::string name;
        Handle<ISOD> sod;
        Handle<ICPCertificate> signer;
    };
    // Kept until the store is full, so that each lookup has to pick one certificate among those of
    // the whole corpus.
    std::vector<Document> documents;
    auto store = Create<ICPCertificatesStore>(EntityType::CPCertificateStore);
    for (const Case& entry : ReadCorpusCases("sod.txt")) {
        Document document{entry.Name(), Create<ISOD>(EntityType::SOD), {}};
        Handle<ICPCertificatesList> carried;
        ASSERT_EQ(document.sod->Decode(In(ReadCorpusFile("sod/" + entry.Name() + ".sod")), carried.Out()), Status::Ok);
        ASSERT_EQ(carried->Get(0, document.signer.Out()), Status::Ok);
        // Unlike in the first test, a refused duplicate fails here, so each entry must bring a
        // root and a signer of its own.
        ASSERT_EQ(store->AddCertificateInMemoryEncoded(In(ReadCorpusFile("sod/" + entry.Name() + ".cer"))), Status::Ok);
        ASSERT_EQ(store->AddCertificateInMemory(document.signer), Status::Ok) << entry.Name();
        documents.push_back(std::move(document));
    }
    // Without entries the loop below would pass without checking anything.
    ASSERT_FALSE(documents.empty());
    for (const Document& document : documents) {
        SCOPED_TRACE(document.name);
        Handle<ICPCertificateNames> issuer;
        Blob serial;
        ASSERT_EQ(document.sod->GetSignerIdentifier(issuer.Out(), serial.Out()), Status::Ok);
        Handle<ICPCertificate> found;
        ASSERT_EQ(store->FindCertificate(issuer, serial, found.Out()), Status::Ok);
        // Compared by encoding, as the store may answer with another object for the same
        // certificate.
        EXPECT_EQ(Encoded(found), Encoded(document.signer));
        EXPECT_EQ(document.sod->VerifySignature(found, nullptr), Status::Ok);
    }
}
