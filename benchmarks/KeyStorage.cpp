#include "Certificates/PKCS8.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/ECDSAKey.h"
#include "Cryptography/PublicKey/ECParameters.h"
#include "Cryptography/PublicKey/RSAKey.h"
#include "Provider/WholeFiles.h"
#include "Report.h"
#include "Support/OpenSSL.h"
#include "Support/TemporaryFolder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

using namespace ZARNBase;

namespace {

constexpr int GeneratedKeys = 20;
constexpr int WipeRounds = 5;
const char* const Password = "performer's password";

/// The mean of single calls: the time of generating a key varies with how far its primes lie.
double MeanSeconds(const Report::Work& work)
{
    double total = 0;
    for (int count = 0; count < GeneratedKeys; ++count) total += SecondsForOneCall(work);
    return total / GeneratedKeys;
}

} // namespace

BENCHMARK_GROUP(Keys)
{
    Report::Heading("Private keys, against OpenSSL");

    const double ours = MeanSeconds([] { benchmark::DoNotOptimize(RSAPrivateKey(GlobalPseudoRNG, 2048, 65537)); });
    const double theirs = MeanSeconds([] { benchmark::DoNotOptimize(OpenSSL::Own(EVP_RSA_gen(2048))); });
    report.CompareTimes("RSA-2048 generation, mean of " + std::to_string(GeneratedKeys) + " keys", 5.0, ours, theirs);

    // A key file as the key entity stores it: Brainpool P-256 under PBES2 with AES-256.
    const ECDSAPrivateKey key(GlobalPseudoRNG, ECParameters(StringToOID("Brainpool256r1")));
    const SecureBuffer file = EncryptPKCS8(key, GlobalPseudoRNG, Password);
    report.Compare(
        "loading a stored Brainpool P-256 key", 2.0,
        [&] {
            MemoryDataSource source(file);
            benchmark::DoNotOptimize(LoadPKCS8PrivateKey(source, GlobalPseudoRNG, Password));
        },
        [&] {
            const auto sig = OpenSSL::Decode(d2i_X509_SIG, file.Span());
            const auto info = OpenSSL::Own(PKCS8_decrypt(sig.get(), Password, static_cast<int>(std::strlen(Password))));
            benchmark::DoNotOptimize(OpenSSL::Own(EVP_PKCS82PKEY(info.get())));
        });
}

BENCHMARK_GROUP(Wiping)
{
    Report::Heading("Deleting a drive's object, against storing it");

    // Four passes, each flushed, and the moves to and from the temporary name, against one write that is flushed and
    // renamed: the ratio is that of the work the disk does, whatever fills the random passes.
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("object.dat");
    const std::vector<uint8_t> object(4 << 20, 0x5A);
    double wiping = std::numeric_limits<double>::infinity(), writing = wiping;
    for (int round = 0; round < WipeRounds; ++round) {
        writing =
            std::min(writing, SecondsForOneCall([&] { benchmark::DoNotOptimize(ReplaceWholeFile(path, object)); }));
        wiping = std::min(wiping, SecondsForOneCall([&] {
                              bool touched = false;
                              benchmark::DoNotOptimize(WipeWholeFile(path, touched));
                          }));
    }
    report.CompareTimes("wiping a 4 MiB object against writing it once", 8.0, wiping, writing);
}
