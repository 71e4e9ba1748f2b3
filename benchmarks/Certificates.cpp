/*
 * Times the decoding of sample X.509 certificates against OpenSSL's d2i_X509, using the same DER
 * bytes for both. Samples reads the files before timing starts and returns an empty list without
 * the corpus, in which case a single placeholder figure is reported.
 */
#include "Certificates/X509/X509Certificate.h"
#include "Report.h"
#include "Support/Cases.h"
#include "Support/OpenSSL.h"

using namespace ZARNBase;

namespace {

/// Country signing certificates of the corpus, of RSA-PSS, RSA and ECDSA keys; none without it.
std::vector<std::pair<std::string, ByteVector>> Samples()
{
    std::vector<std::pair<std::string, ByteVector>> samples;
    if (!HasCorpus()) return samples;
    for (const char* name : {"AG-6974f026.cer", "AD-3990e604.cer", "AT-1763ae21.cer"}) {
        samples.emplace_back(name, ReadCorpusFile(std::string("csca/") + name));
    }
    return samples;
}

} // namespace

BENCHMARK_GROUP(Certificates)
{
    Report::Heading("X.509 certificates, against OpenSSL");
    const auto samples = Samples();
    if (samples.empty()) report.Figure("decoding: no corpus to decode (ZARN_CORPUS)", 0, "");
    for (const auto& [name, der] : samples) {
        report.Compare(
            "decoding " + name + " (" + std::to_string(der.size()) + " bytes), against d2i_X509", 1.0,
            [&] { benchmark::DoNotOptimize(X509Certificate(der)); },
            [&] {
                const auto certificate = OpenSSL::Decode(d2i_X509, der);
                // A refusal must stop the run: otherwise the time of a failed decoding would be
                // taken for that of a full one.
                if (!certificate) throw std::logic_error("OpenSSL refuses the certificate");
                benchmark::DoNotOptimize(certificate.get());
            });
    }
}
