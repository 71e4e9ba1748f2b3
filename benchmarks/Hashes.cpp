/*
 * Hashes a 1 MiB message with four hash functions and compares the time with OpenSSL's. Hash
 * objects, digests and contexts are made once for each row, so the timed calls cover hashing and
 * finishing a message, not looking up algorithms.
 */
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Report.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"

#include <cstdlib>

using namespace ZARNBase;

namespace {

// EVP_MD_fetch returns a digest that the caller owns, so the unique_ptr needs this to release it.
struct FreeDigest {
    void operator()(EVP_MD* digest) const { EVP_MD_free(digest); }
};

} // namespace

BENCHMARK_GROUP(Symmetric)
{
    // Our hashes are portable code: their targets hold against OpenSSL without its processor extensions, and the
    // ratio against OpenSSL at full speed is shown for information.
    const bool portableReference = std::getenv("OPENSSL_ia32cap") != nullptr;
    const std::string reference = portableReference ? " (OpenSSL portable)" : " (OpenSSL full speed)";
    const ByteVector message = RandomData().Bytes(1 << 20);
    const struct {
        const char* name;
        bool hasTarget;
    } rows[] = {{"MD5", false}, {"SHA-1", true}, {"SHA-256", true}, {"SHA-512", true}};
    for (const auto& row : rows) {
        const std::unique_ptr<HashFunction> hash = GetHashFunction(row.name);
        const std::unique_ptr<EVP_MD, FreeDigest> digest(EVP_MD_fetch(nullptr, row.name, nullptr));
        const OpenSSL::Ptr<EVP_MD_CTX> context = OpenSSL::Own(EVP_MD_CTX_new());
        OpenSSL::Check(digest != nullptr);
        uint8_t out[EVP_MAX_MD_SIZE];
        report.Compare(
            std::string(row.name) + " of 1 MiB" + reference,
            row.hasTarget && portableReference ? std::optional<double>(2.0) : std::nullopt,
            [&] {
                hash->Update(message);
                // The object serves all calls without an explicit reset, so each one relies on
                // Final leaving it ready for a new message.
                hash->Final(out);
                benchmark::DoNotOptimize(out);
            },
            [&] {
                unsigned size = 0;
                EVP_DigestInit_ex(context.get(), digest.get(), nullptr);
                EVP_DigestUpdate(context.get(), message.data(), message.size());
                EVP_DigestFinal_ex(context.get(), out, &size);
                benchmark::DoNotOptimize(out);
            });
    }
}
