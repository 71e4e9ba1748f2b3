/*
 * Measures how the certificate store's costs grow by running the same work on two inputs whose
 * sizes differ tenfold. Helpers build numbered roots and CRLs in memory; the LoadingTime overloads
 * write them to a temporary folder and time a store opening it. StoreWithCRL instead fills a store
 * directly and times the check of one certificate that the CRL does not list. The group at the end
 * passes each pair of times to the report, the larger input first.
 */
#include "Certificates/X509/X509Store.h"
#include "Report.h"
#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPKI.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace TestPKI;

namespace {

constexpr size_t Certificates = 60;
constexpr size_t Entries = 10000;

/// One of many roots, each with a key identifier of its own.
Authority NumberedRoot(size_t index)
{
    Authority root{{{"C", "UA"}, {"CN", "CSCA " + std::to_string(index)}}, NewKey(), ByteVector(20), {}};
    // Writes the index into the 20-byte identifier, lowest byte first, and leaves the rest zero:
    // 300 (0x012C) starts with 2C 01. Different indexes therefore never share an identifier.
    for (size_t i = 0; i < sizeof index; ++i) root.keyID[i] = static_cast<uint8_t>(index >> (8 * i));
    root.certificate = MakeCertificate({.subject = root.name,
                                        .key = root.key.get(),
                                        .isCA = true,
                                        .keyUsage = 0x0600,
                                        .subjectKeyID = root.keyID,
                                        .authorityKeyID = root.keyID});
    return root;
}

/// Revokes serial numbers 1 to `count`, and not the one that the benchmark checks.
ByteVector CRLRevoking(const Authority& issuer, size_t count)
{
    CRLSpec spec{.issuer = issuer.name, .signer = issuer.key.get(), .authorityKeyID = issuer.keyID};
    // Each serial number takes three bytes, highest first, so 100000 (0x0186A0) becomes 01 86 A0.
    // A count above 0xFFFFFF would wrap and repeat numbers.
    for (size_t serial = 1; serial <= count; ++serial) {
        spec.revoked.push_back(
            {{static_cast<uint8_t>(serial >> 16), static_cast<uint8_t>(serial >> 8), static_cast<uint8_t>(serial)},
             Epoch,
             1});
    }
    return MakeCRL(spec);
}

/// Seconds for a store entity to open the folder.
double LoadingTime(const TemporaryFolder& folder)
{
    // Created before the timing starts, so that only Open is measured.
    const Handle<ICPCertificatesStore> store = Create<ICPCertificatesStore>(EntityType::CPCertificateStore);
    return SecondsFor([&] { Require(store->Open(folder.Path().c_str())); });
}

double LoadingTime(size_t certificates)
{
    const TemporaryFolder folder;
    // Making keys, certificates and files is finished before the overload below starts its clock.
    for (size_t index = 0; index < certificates; ++index) {
        WriteBytes(folder.PathOf(std::to_string(index) + ".cer"), NumberedRoot(index).certificate);
    }
    return LoadingTime(folder);
}

double LoadingTime(const Authority& root, const ByteVector& crl)
{
    const TemporaryFolder folder;
    WriteBytes(folder.PathOf("root.cer"), root.certificate);
    WriteBytes(folder.PathOf("root.crl"), crl);
    return LoadingTime(folder);
}

/// A store of the root and of a certificate that it has issued, with the CRL.
struct StoreWithCRL {
    StoreWithCRL(const Authority& root, const ByteVector& signer, const ByteVector& crl)
        : certificate(ZARNBase::ByteSpan(signer))
    {
        store.AddCertificate(ZARNBase::X509Certificate(ZARNBase::ByteSpan(root.certificate)));
        store.AddCertificate(certificate);
        // The root goes in before the CRL that its key signed. Any status but Verified throws, so
        // that no time is reported for a store that lacks its CRL.
        if (store.AddCRL(ZARNBase::X509CRL(ZARNBase::ByteSpan(crl))) != ZARNBase::X509StoreStatus::Verified) {
            throw std::runtime_error("the CRL is refused");
        }
    }

    /// A stored certificate costs no signature, once it has been verified: what is left is the chain and the CRL.
    double CheckTime()
    {
        const ZARNBase::X509Time at(Epoch + Year);
        return SecondsFor([&] {
            uint32_t reason = 0;
            benchmark::DoNotOptimize(store.VerifyCertificate(certificate, at, reason));
        });
    }

    ZARNBase::X509Store store;
    ZARNBase::X509Certificate certificate;
};

} // namespace

BENCHMARK_GROUP(Store)
{
    report.CompareTimes("Store: loading a folder of 600 certificates / 60", 15, LoadingTime(10 * Certificates),
                        LoadingTime(Certificates));

    const Authority root = NumberedRoot(0);
    // Serial number 0x7FFFFF is 8388607, well above the 100000 that the larger CRL revokes, so
    // neither CRL lists this certificate.
    const ByteVector signer = Signer(root, {0x7F, 0xFF, 0xFF});
    const ByteVector small = CRLRevoking(root, Entries);
    const ByteVector large = CRLRevoking(root, 10 * Entries);
    report.CompareTimes("Store: loading a CRL of 100000 entries / 10000", 15, LoadingTime(root, large),
                        LoadingTime(root, small));

    StoreWithCRL smallStore(root, signer, small);
#if defined(__GLIBC__)
    // Read once the small store and both encoded CRLs exist, so that the difference taken below
    // leaves them out and covers the large store.
    const size_t before = mallinfo2().uordblks;
#endif
    StoreWithCRL largeStore(root, signer, large);
#if defined(__GLIBC__)
    report.Figure("Store: memory for the store of a CRL of 100000 entries",
                  static_cast<double>(mallinfo2().uordblks - before) / (1024 * 1024), "MiB", 100);
#endif
    report.CompareTimes("Store: checking a certificate, CRL of 100000 entries / 10000", 2, largeStore.CheckTime(),
                        smallStore.CheckTime());
}
