/*
 * Measures decoding of large CRLs against OpenSSL, the growth of the decoding time with the number
 * of entries and, with glibc, the heap that a decoded CRL keeps. MakeCRL builds and signs the
 * inputs with OpenSSL before the timing starts, so both decoders read the same bytes.
 */
#include "Certificates/X509/X509CRL.h"
#include "Report.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"

#include <openssl/x509v3.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace ZARNBase;

namespace {

constexpr size_t Entries = 10000;
constexpr int64_t Issued = 1700000000;

/// A CRL as a country publishes it: 16-byte serial numbers, every other entry with a reason.
ByteVector MakeCRL(size_t entries, EVP_PKEY* key)
{
    const OpenSSL::Ptr<X509_CRL> crl = OpenSSL::Own(X509_CRL_new());
    OpenSSL::Check(X509_CRL_set_version(crl.get(), X509_CRL_VERSION_2));
    const OpenSSL::Ptr<X509_NAME> issuer = OpenSSL::Own(X509_NAME_new());
    OpenSSL::Check(X509_NAME_add_entry_by_txt(issuer.get(), "CN", MBSTRING_ASC,
                                              reinterpret_cast<const unsigned char*>("CSCA"), -1, -1, 0));
    OpenSSL::Check(X509_CRL_set_issuer_name(crl.get(), issuer.get()));
    // With a null first argument this allocates the time. The setters below copy it, so one object
    // serves both CRL dates and the entries, and is freed after the loop.
    ASN1_TIME* time = ASN1_TIME_set(nullptr, Issued);
    OpenSSL::Check(X509_CRL_set1_lastUpdate(crl.get(), time));
    OpenSSL::Check(X509_CRL_set1_nextUpdate(crl.get(), time));
    ASN1_ENUMERATED* reason = ASN1_ENUMERATED_new();
    ASN1_ENUMERATED_set(reason, 1);
    RandomData random(7);
    for (size_t i = 0; i < entries; ++i) {
        X509_REVOKED* revoked = X509_REVOKED_new();
        const OpenSSL::Ptr<BIGNUM> number = OpenSSL::Number(random.Bytes(16));
        ASN1_INTEGER* serial = BN_to_ASN1_INTEGER(number.get(), nullptr);
        OpenSSL::Check(X509_REVOKED_set_serialNumber(revoked, serial));
        // The entry has taken a copy of the serial number, so this one is still ours to free.
        ASN1_INTEGER_free(serial);
        OpenSSL::Check(X509_REVOKED_set_revocationDate(revoked, time));
        // Adds the encoded reason to entries 0, 2, 4 and so on, 5000 of 10000, so decoding meets
        // entries both with and without extensions.
        if (i % 2 == 0) OpenSSL::Check(X509_REVOKED_add1_ext_i2d(revoked, NID_crl_reason, reason, 0, 0));
        // Hands the entry over to the CRL, which frees it from then on; freeing it here as well
        // would be a double free.
        OpenSSL::Check(X509_CRL_add0_revoked(crl.get(), revoked));
    }
    ASN1_ENUMERATED_free(reason);
    ASN1_TIME_free(time);
    // Signing comes last because the signature covers the entries and dates set above.
    OpenSSL::Check(X509_CRL_sign(crl.get(), key, EVP_sha256()));
    return OpenSSL::Encode(i2d_X509_CRL, crl.get());
}

} // namespace

BENCHMARK_GROUP(CRL)
{
    Report::Heading("CRLs, against OpenSSL's d2i_X509_CRL");
    const OpenSSL::Ptr<EVP_PKEY> key = OpenSSL::Own(EVP_EC_gen("P-256"));
    const ByteVector small = MakeCRL(Entries, key.get());
    const ByteVector large = MakeCRL(10 * Entries, key.get());
    // The returned callable keeps a reference to the buffer, not a copy, so the buffer must
    // outlive the measurement, as small and large do.
    const auto ours = [](const ByteVector& der) { return [&der] { benchmark::DoNotOptimize(X509CRL(der)); }; };
    const auto theirs = [](const ByteVector& der) {
        return [&der] { benchmark::DoNotOptimize(OpenSSL::Decode(d2i_X509_CRL, der)); };
    };

    report.Compare("CRL: decoding 10000 entries", std::nullopt, ours(small), theirs(small));
    report.Compare("CRL: decoding 100000 entries", std::nullopt, ours(large), theirs(large));
    report.CompareTimes("CRL: decoding 100000 entries / 10000", 15, SecondsFor(ours(large)), SecondsFor(ours(small)));
#if defined(__GLIBC__)
    const size_t before = mallinfo2().uordblks;
    // A named object, since it must still be alive at the second reading; a temporary would
    // already have given its memory back.
    const X509CRL kept(large);
    const size_t after = mallinfo2().uordblks;
    report.Figure("CRL: heap that a decoded 100000-entry CRL holds", static_cast<double>(after - before) / (1 << 20),
                  "MiB", 100);
#endif
}
