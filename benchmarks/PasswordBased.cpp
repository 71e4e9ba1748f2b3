/*
 * Compares two password-based derivations on SHA-1, PBKDF2 and the one of PKCS #12, with OpenSSL's
 * at the same passphrase, salt and iteration count. With glibc, the program also puts its own
 * malloc in front of the library's and counts the calls, to show whether the PBKDF2 loop
 * allocates. That count is the difference between two readings of one process-wide counter, so
 * other threads must not allocate meanwhile.
 */
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/PBKDF.h"
#include "Common/Runtime/LibraryState.h"
#include "Report.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"

#include <atomic>
#include <cstdlib>

using namespace ZARNBase;

#if defined(__GLIBC__)
// Every heap block of the process, operator new's and the secure buffers' alike, comes from here.
extern "C" void* __libc_malloc(size_t size); // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)

namespace {
// Atomic because malloc may be called from several threads, and initialized at compile time, so it
// already counts during the start of the program.
std::atomic<size_t> allocations = 0;
} // namespace

// Seen by the shared libraries too, operator new's among them.
extern "C" __attribute__((visibility("default"))) void* malloc(size_t size)
{
    // Relaxed order is enough for a plain count. Nothing in this function may allocate, or it
    // would call itself without end.
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
#endif

namespace {

constexpr uint32_t Iterations = 10000;
constexpr size_t KeyLength = 32; // AES-256, two blocks of SHA-1.

// The factory keeps the prototype, and the caller owns the clone. An unknown name throws instead
// of returning null.
std::unique_ptr<PBKDF> MakePBKDF(const std::string& name)
{
    const PBKDF* prototype = GlobalState().AlgorithmFactory().PrototypePBKDF(name);
    if (!prototype) throw AlgorithmNotFound(name);
    return prototype->Clone();
}

#if defined(__GLIBC__)
/// The heap blocks that each further iteration of a derivation takes.
double AllocationsPerIteration(PBKDF& pbkdf, std::string_view passphrase, ByteView salt)
{
    // Counts blocks taken, not blocks still held: freeing does not lower the counter.
    const auto count = [&](uint32_t iterations) {
        const size_t before = allocations.load();
        benchmark::DoNotOptimize(pbkdf.Derive(KeyLength, passphrase, salt, iterations));
        return allocations.load() - before;
    };
    const size_t once = count(1);
    // Subtracting the run with one iteration cancels the fixed cost. If one iteration took 12
    // blocks and 10001 took 10012, the result would be 10000 / 10000 = 1.
    return static_cast<double>(count(1 + Iterations) - once) / Iterations;
}
#endif

} // namespace

BENCHMARK_GROUP(Symmetric)
{
    // Our hashes are portable code, so the target holds against OpenSSL without its processor extensions.
    const bool portableReference = std::getenv("OPENSSL_ia32cap") != nullptr;
    // Only the presence of the variable counts, not its value. Without it the PBKDF2 ratio is
    // printed but not judged.
    const std::string reference = portableReference ? " (OpenSSL portable)" : " (OpenSSL full speed)";
    const std::string passphrase = "correct horse battery staple";
    const ByteVector salt = RandomData().Bytes(12);
    uint8_t out[KeyLength];

    const std::unique_ptr<PBKDF> pbkdf2 = MakePBKDF("PBKDF2(SHA-1)");
    report.Compare(
        "PBKDF2(HMAC(SHA-1)), 10000 iterations, 32 bytes" + reference,
        portableReference ? std::optional<double>(2.0) : std::nullopt,
        [&] { benchmark::DoNotOptimize(pbkdf2->Derive(KeyLength, passphrase, salt, Iterations)); },
        [&] {
            PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()), salt.data(),
                              static_cast<int>(salt.size()), Iterations, EVP_sha1(), KeyLength, out);
            benchmark::DoNotOptimize(out);
        });
#if defined(__GLIBC__)
    // With a limit of zero, even one block more over all the iterations counts as a miss.
    report.Figure("PBKDF2(HMAC(SHA-1)), heap blocks a further iteration",
                  AllocationsPerIteration(*pbkdf2, passphrase, salt), "blocks", 0.0);
#endif

    const std::unique_ptr<PBKDF> pkcs12 = MakePBKDF("PBKDF-PKCS12(SHA-1)");
    // OpenSSL's function wants the password as big-endian 16-bit characters with a two-byte zero
    // at the end, while Derive gets the plain text. "co" becomes 00 63 00 6F 00 00, and the 28
    // characters here give 58 bytes. Putting a zero before each byte is right only while the
    // passphrase stays ASCII.
    ByteVector password;
    for (const char character : passphrase) password.insert(password.end(), {0, static_cast<uint8_t>(character)});
    password.insert(password.end(), {0, 0});
    report.Compare(
        "PKCS #12 key derivation (SHA-1), 10000 iterations, 24 bytes" + reference, std::nullopt,
        [&] { benchmark::DoNotOptimize(pkcs12->Derive(24, passphrase, salt, Iterations)); },
        [&] {
            // The 1 after the salt length selects key material, as opposed to an IV or a MAC key.
            // Only the first 24 bytes of out are written.
            PKCS12_key_gen_uni(password.data(), static_cast<int>(password.size()), const_cast<uint8_t*>(salt.data()),
                               static_cast<int>(salt.size()), 1, Iterations, 24, out, EVP_sha1());
            benchmark::DoNotOptimize(out);
        });
}
