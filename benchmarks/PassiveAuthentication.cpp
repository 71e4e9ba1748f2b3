/*
 * Times the check of a signed EF.SOD and of its signer's chain, once through the host interface
 * and once through OpenSSL. One list of encoded certificates fills both stores before any timing
 * starts, so both sides search the same candidates. Each document of the corpus then gets its own
 * comparison, in which decoding, signature check and chain check are all timed. Both sides check
 * the chain at the time the case gives as the signer's start of validity, so the results do not
 * change with the date of the run.
 */
#include "Report.h"
#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/OpenSSL.h"

#include <chrono>

namespace {

// A floor, not a cap: fillers are added only while the list is shorter than this, and a larger
// corpus is kept whole.
constexpr size_t StoreSize = 600;

/// "20230131080402Z" as OpenSSL's seconds and as the host's record.
struct Moment {
    time_t seconds;
    HostTime host;
};

// Reads fixed positions and takes the text as UTC, ignoring what follows the seconds. The example
// above becomes 31 January 2023, 08:04:02, which is 1675152242 seconds. Text that is too short or
// has no digits where they are expected makes substr or stoi throw.
Moment MomentOf(const std::string& text)
{
    using namespace std::chrono;
    const auto field = [&](size_t at, size_t size) { return std::stoi(text.substr(at, size)); };
    const sys_days day =
        year(field(0, 4)) / month(static_cast<unsigned>(field(4, 2))) / static_cast<unsigned>(field(6, 2));
    const auto moment = day + hours(field(8, 2)) + minutes(field(10, 2)) + seconds(field(12, 2));
    const auto host = [&](size_t at, size_t size) { return static_cast<uint16_t>(field(at, size)); };
    return {static_cast<time_t>(duration_cast<seconds>(moment.time_since_epoch()).count()),
            At(host(0, 4), host(4, 2), host(6, 2), host(8, 2), host(10, 2), host(12, 2))};
}

/// Self-signed CA certificates that no document names, to fill the store up.
ByteVector Filler(size_t index)
{
    // A fresh key for each filler, so that no two share a public key.
    const auto key = OpenSSL::Own(EVP_EC_gen("P-256"));
    auto certificate = OpenSSL::Own(X509_new());
    // The field counts from zero: 2 means version 3, which extensions need.
    OpenSSL::Check(X509_set_version(certificate.get(), 2));
    // Counting from 1 keeps the serial number positive, and different for each filler.
    OpenSSL::Check(ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), static_cast<long>(index + 1)));
    // This points into the certificate, so the entries added below change its subject directly,
    // and the name must not be freed here.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    const std::string common = "Filler CSCA " + std::to_string(index);
    OpenSSL::Check(
        X509_NAME_add_entry_by_txt(name, "C", MBSTRING_ASC, reinterpret_cast<const uint8_t*>("ZZ"), -1, -1, 0));
    OpenSSL::Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                              reinterpret_cast<const uint8_t*>(common.c_str()), -1, -1, 0));
    // The issuer is set from the subject as it stands now, so this must follow both entries for
    // the certificate to name itself as issuer.
    OpenSSL::Check(X509_set_issuer_name(certificate.get(), name));
    OpenSSL::Check(ASN1_TIME_set(X509_getm_notBefore(certificate.get()), 1500000000) != nullptr);
    OpenSSL::Check(ASN1_TIME_set(X509_getm_notAfter(certificate.get()), 2000000000) != nullptr);
    OpenSSL::Check(X509_set_pubkey(certificate.get(), key.get()));
    X509_EXTENSION* constraints = X509V3_EXT_conf_nid(nullptr, nullptr, NID_basic_constraints, "critical,CA:TRUE");
    // The certificate takes a copy of the extension, which is why ours is freed on the next line.
    OpenSSL::Check(X509_add_ext(certificate.get(), constraints, -1));
    X509_EXTENSION_free(constraints);
    // Signing comes last because the signature covers every field set above.
    OpenSSL::Check(X509_sign(certificate.get(), key.get(), EVP_sha256()));
    return OpenSSL::Encode(i2d_X509, certificate.get());
}

std::vector<ByteVector> StoreCertificates()
{
    std::vector<ByteVector> certificates;
    for (const Case& csca : ReadCorpusCases("csca.txt")) certificates.push_back(ReadCorpusFile("csca/" + csca.Name()));
    // Each document's own country signing CA, which the others lack for some countries.
    for (const Case& document : ReadCorpusCases("sod.txt"))
        certificates.push_back(ReadCorpusFile("sod/" + document.Name() + ".cer"));
    // With 250 certificates from the corpus, this adds fillers 0 to 349.
    for (size_t index = 0; certificates.size() < StoreSize; ++index) certificates.push_back(Filler(index));
    return certificates;
}

/// EF.SOD without its tag and length: the ContentInfo.
ByteView ContentInfoOf(ByteView sod)
{
    // A length byte below 0x80 is the length itself; otherwise its low seven bits count the length
    // bytes that follow. A second byte of 0x82 thus gives a header of 2 + 2 = 4 bytes. This needs
    // a tag of one byte and at least two bytes of input.
    const size_t header = sod[1] < 0x80 ? 2 : 2 + (sod[1] & 0x7F);
    return sod.subspan(header);
}

} // namespace

BENCHMARK_GROUP(PassiveAuthentication)
{
    if (!HasCorpus()) return;
    const std::vector<ByteVector> certificates = StoreCertificates();

    auto store = Create<ICPCertificatesStore>(EntityType::CPCertificateStore);
    // Each check does its whole work, as it does the first time.
    Require(store->SetOptions(0, 1));
    // The result is not passed to Require, so a certificate that the store turns down does not end
    // the run. The OpenSSL loop below likewise passes over what it cannot decode.
    for (const ByteVector& certificate : certificates) store->AddCertificateInMemoryEncoded(In(certificate));

    const OpenSSL::Ptr<X509_STORE> reference = OpenSSL::Own(X509_STORE_new());
    for (const ByteVector& der : certificates) {
        auto certificate = OpenSSL::Decode(d2i_X509, der);
        // The store takes its own reference, so the local owner may release the certificate at the
        // end of each turn.
        if (certificate) X509_STORE_add_cert(reference.get(), certificate.get());
    }

    for (const Case& document : ReadCorpusCases("sod.txt")) {
        const ByteVector sod = ReadCorpusFile("sod/" + document.Name() + ".sod");
        const Moment signedAt = MomentOf(document.Text("signer_valid_from"));

        // The entity is made inside the timed function, so each run decodes the file again. Decode
        // has to come first: it yields the certificates carried, and the first of them is the
        // signer that the signature and chain checks use.
        const auto ours = [&] {
            auto entity = Create<ISOD>(EntityType::SOD);
            Handle<ICPCertificatesList> carried;
            Require(entity->Decode(In(sod), carried.Out()));
            Handle<ICPCertificate> signer;
            Require(carried->Get(0, signer.Out()));
            Handle<ICPCertificateNames> issuer;
            Blob serial, content;
            Require(entity->GetSignerIdentifier(issuer.Out(), serial.Out()));
            Require(entity->VerifySignature(signer, nullptr));
            Require(entity->GetContent(content.Out()));
            uint32_t status = 0;
            uint32_t reason = 0;
            Require(store->CheckCertificate(signer, &signedAt.host, &status, &reason));
            benchmark::DoNotOptimize(status);
        };
        // CMS_verify's steps for the first signer with the certificate carried, as CMS_verify cannot find it by the
        // issuer of some documents, whose attributes stand in another order. Then the chain.
        const auto openssl = [&] {
            const auto cms = OpenSSL::Decode(d2i_CMS_ContentInfo, ContentInfoOf(sod));
            // This returns a new stack with a reference to each certificate, so it is released
            // below with both its elements and itself. The signer is only borrowed from it and
            // must not be used after that.
            STACK_OF(X509)* carried = CMS_get1_certs(cms.get());
            X509* signer = sk_X509_value(carried, 0);
            CMS_SignerInfo* info = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms.get()), 0);
            CMS_SignerInfo_set1_signer_cert(info, signer);
            benchmark::DoNotOptimize(CMS_SignerInfo_verify(info));
            BIO* content = CMS_dataInit(cms.get(), nullptr);
            char buffer[4096];
            // The bytes are thrown away, but reading to the end drives them through the digest
            // filters that CMS_dataInit put on the chain. CMS_SignerInfo_verify_content needs the
            // finished digest.
            while (BIO_read(content, buffer, sizeof buffer) > 0) {
            }
            benchmark::DoNotOptimize(CMS_SignerInfo_verify_content(info, content));
            BIO_free_all(content);
            const auto context = OpenSSL::Own(X509_STORE_CTX_new());
            OpenSSL::Check(X509_STORE_CTX_init(context.get(), reference.get(), signer, nullptr));
            // The time belongs to the context, so it is set after the init and before the
            // verification.
            X509_STORE_CTX_set_time(context.get(), 0, signedAt.seconds);
            benchmark::DoNotOptimize(X509_verify_cert(context.get()));
            sk_X509_pop_free(carried, X509_free);
        };
        report.Compare("Passive authentication of " + document.Name() + " against 600 certificates", 1.5, ours,
                       openssl);
    }
}
