#include "Report.h"
#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/OpenSSL.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

/// The terminal's side of one PACE run through the host interface, as a host makes it: password, nonce, mapping,
/// ephemeral keys, agreement, both tokens and the session keys. The worked example's terminal values stand in for
/// the random ones, so that the chip's answers fit; the generator makes and hands out its ephemeral key pair all the
/// same. Six scalar multiplications: the mapping key, the shared point and s * G of the mapping, the generated
/// ephemeral key pair, the pair that the ephemeral keys entity takes, and the agreement.
class TerminalRun {
public:
    explicit TerminalRun(const Case& example)
        : m_oid(example.Text("protocol")), m_domain(example.Text("domain")), m_password(example.Text("password")),
          m_encryptedNonce(example.Bytes("encrypted_nonce")), m_mappingSecret(example.Bytes("terminal_mapping_secret")),
          m_chipMappingKey(example.Bytes("chip_mapping_key")), m_terminalPrivate(example.Bytes("terminal_private")),
          m_chipPublic(example.Bytes("chip_public")), m_chipToken(example.Bytes("chip_token"))
    {
    }

    /// KEnc || KMac; throws if a step fails.
    ByteVector Run() const
    {
        const auto generator = Create<IPACEKeysGenerator>(EntityType::PACEKeysGenerator);
        Require(generator->SetPassword(m_oid.c_str(), m_domain.c_str(), m_password.c_str(), PasswordType::MRZ));
        Require(generator->DecryptNonce(In(m_encryptedNonce)));
        Require(generator->SetMappingKey(In(m_mappingSecret)));
        Require(generator->MapNonce(In(m_chipMappingKey)));
        Blob mappedDomain;
        Require(generator->GetMappedDomain(mappedDomain.Out()));
        Require(generator->GenerateEphemeralKeys());
        Blob generatedPrivate, generatedPublic;
        Require(generator->GetEphemeralKeys(generatedPrivate.Out(), generatedPublic.Out()));

        const auto keys = Create<IEACEphemeralKeys>(EntityType::EACEphemeralKeys);
        Require(keys->SetParameters(m_oid.c_str()));
        Require(keys->SetDomain(mappedDomain));
        Require(keys->SetPrivateKey(In(m_terminalPrivate)));

        const auto pace = Create<IPACE>(EntityType::PACE);
        IPACEAuthenticator* authenticator = nullptr;
        Require(pace->GetAuthenticator(&authenticator));
        Require(authenticator->Init(keys));
        Blob chipKeyIdentifier, token;
        Require(authenticator->Agree(In(m_chipPublic), chipKeyIdentifier.Out()));
        Require(authenticator->ComputeToken(token.Out()));
        Require(authenticator->VerifyToken(In(m_chipToken)));
        Blob kEnc, kMac;
        Require(pace->GetSessionKeys(kEnc.Out(), kMac.Out()));
        ByteVector keysOut = kEnc.Bytes();
        const ByteVector macKey = kMac.Bytes();
        keysOut.insert(keysOut.end(), macKey.begin(), macKey.end());
        return keysOut;
    }

private:
    std::string m_oid;
    std::string m_domain;
    std::string m_password;
    ByteVector m_encryptedNonce;
    ByteVector m_mappingSecret;
    ByteVector m_chipMappingKey;
    ByteVector m_terminalPrivate;
    ByteVector m_chipPublic;
    ByteVector m_chipToken;
};

OpenSSL::Ptr<EVP_PKEY> ReferenceKey()
{
    return OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "brainpoolP256r1"));
}

/// Wall-clock seconds for `threads` threads that each make `runs` runs with entities of their own.
double SecondsForRuns(const TerminalRun& run, int threads, int runs)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int thread = 0; thread < threads; ++thread) {
        workers.emplace_back([&] {
            for (int index = 0; index < runs; ++index) benchmark::DoNotOptimize(run.Run());
        });
    }
    for (std::thread& worker : workers) worker.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

BENCHMARK_GROUP(PACE)
{
    const Case example = ReadCases("pace.txt").front(); // ICAO Doc 9303-11, G.1
    if (example.Text("protocol") != "0.4.0.127.0.7.2.2.4.2.2" || example.Text("domain") != "Brainpool256r1") {
        throw std::runtime_error("pace.txt does not start with ECDH, generic mapping, Brainpool256r1, AES-128");
    }
    const TerminalRun run(example);
    ByteVector expected = example.Bytes("k_enc");
    const ByteVector kMac = example.Bytes("k_mac");
    expected.insert(expected.end(), kMac.begin(), kMac.end());
    if (run.Run() != expected) throw std::runtime_error("the PACE run does not give the example's session keys");

    const OpenSSL::Ptr<EVP_PKEY> own = ReferenceKey();
    const OpenSSL::Ptr<EVP_PKEY> peer = ReferenceKey();
    const OpenSSL::Ptr<EVP_PKEY_CTX> derivation = OpenSSL::Own(EVP_PKEY_CTX_new(own.get(), nullptr));
    OpenSSL::Check(EVP_PKEY_derive_init(derivation.get()));
    OpenSSL::Check(EVP_PKEY_derive_set_peer(derivation.get(), peer.get()));
    ByteVector secret(32);
    report.Compare(
        "Terminal's PACE run (ECDH, generic, Brainpool256r1, AES-128) / 1 ECDH", 6.0,
        [&] { benchmark::DoNotOptimize(run.Run()); },
        [&] {
            size_t length = secret.size();
            OpenSSL::Check(EVP_PKEY_derive(derivation.get(), secret.data(), &length));
            benchmark::DoNotOptimize(secret.data());
        });

    // The time of a run with four threads at work, against one thread alone: at most a third for four times as many
    // runs in the same time as one thread makes.
    constexpr int Runs = 400;
    constexpr int Threads = 4;
    double alone = SecondsForRuns(run, 1, Runs);
    double together = SecondsForRuns(run, Threads, Runs);
    for (int round = 1; round < 3; ++round) {
        alone = std::min(alone, SecondsForRuns(run, 1, Runs));
        together = std::min(together, SecondsForRuns(run, Threads, Runs));
    }
    report.CompareTimes("PACE runs of four threads / of one, time per run", 1.0 / 3, together / (Threads * Runs),
                        alone / Runs);
}
