/*
 * Times Diffie-Hellman agreement in three groups against OpenSSL's modular exponentiation, and DSA
 * signing and verification by themselves. OpenSSLAgreement gets the prime, exponent and peer value
 * of our own keys, and the two secrets are compared before anything is timed.
 */
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/KeyAgreement/DHKeyAgreeOperation.h"
#include "Cryptography/PublicKey/NumberTheory.h"
#include "Cryptography/Signature/DSAOperations.h"
#include "Report.h"
#include "Support/OpenSSL.h"

using namespace ZARNBase;

namespace {

OpenSSL::Ptr<BIGNUM> ToOpenSSL(const BigInteger& value)
{
    return OpenSSL::Number(BigInteger::Encode(value));
}

/// OpenSSL's part of a Diffie-Hellman agreement: the constant-time Montgomery power to the private exponent.
class OpenSSLAgreement {
public:
    OpenSSLAgreement(const DHPrivateKey& key, const BigInteger& peer)
        : m_prime(ToOpenSSL(key.Group().P())), m_exponent(ToOpenSSL(key.X())), m_peer(ToOpenSSL(peer))
    {
        OpenSSL::Check(m_montgomery != nullptr);
        // The flag on the exponent is what makes BN_mod_exp_mont take its constant-time path.
        BN_set_flags(m_exponent.get(), BN_FLG_CONSTTIME);
        // Depends on the prime alone, so it is computed once here and left out of the time of
        // Agree.
        OpenSSL::Check(BN_MONT_CTX_set(m_montgomery, m_prime.get(), m_context.get()));
    }
    ~OpenSSLAgreement() { BN_MONT_CTX_free(m_montgomery); }
    // m_montgomery is a raw pointer that the destructor frees, so a copy would free it twice.
    OpenSSLAgreement(const OpenSSLAgreement&) = delete;
    OpenSSLAgreement& operator=(const OpenSSLAgreement&) = delete;

    ByteVector Agree()
    {
        OpenSSL::Check(BN_mod_exp_mont(m_secret.get(), m_peer.get(), m_exponent.get(), m_prime.get(), m_context.get(),
                                       m_montgomery));
        // Written at the prime's full length, 128 bytes for 1024 bits, so that a secret with
        // leading zeros still compares equal to a fixed-length one.
        return OpenSSL::BytesOf(m_secret.get(), static_cast<size_t>(BN_num_bytes(m_prime.get())));
    }

private:
    OpenSSL::Ptr<BN_CTX> m_context = OpenSSL::Own(BN_CTX_new());
    OpenSSL::Ptr<BIGNUM> m_prime;
    OpenSSL::Ptr<BIGNUM> m_exponent;
    OpenSSL::Ptr<BIGNUM> m_peer;
    OpenSSL::Ptr<BIGNUM> m_secret = OpenSSL::Own(BN_new());
    BN_MONT_CTX* m_montgomery = BN_MONT_CTX_new();
};

} // namespace

BENCHMARK_GROUP(PublicKey)
{
    Report::Heading("Finite-field Diffie-Hellman and DSA");
    for (const char* name : {"MODP/IETF/1024", "MODP/BSI/1024", "MODP/IETF/2048"}) {
        const FFGroup group(name);
        const DHPrivateKey key(GlobalPseudoRNG, group);
        const DHPrivateKey peer(GlobalPseudoRNG, group);
        const SecureBuffer peerValue = peer.PublicValue();
        DHKeyAgreeOperation ours(key);
        OpenSSLAgreement reference(key, peer.Y());
        // Proves that both sides compute the same thing; a ratio between different results would
        // mean nothing.
        if (ToHex(ours.Agree(peerValue)) != ToHex(reference.Agree())) throw std::logic_error("The secrets differ");

        report.Compare(
            std::string("DH agreement, ") + name + ", " + std::to_string(key.X().Bits()) + "-bit exponent", 4.0,
            [&] { benchmark::DoNotOptimize(ours.Agree(peerValue)); },
            [&] { benchmark::DoNotOptimize(reference.Agree()); });
    }

    // Without a reference: DSA signing and verifying in the 1024-bit group of RFC 5114, which has a 160-bit order.
    const DSAPrivateKey key(GlobalPseudoRNG, FFGroup("MODP/BSI/1024"));
    DSASignatureOperation signer(key);
    DSAVerificationOperation verifier(key);
    // 20 bytes are 160 bits, the length of the group's order q.
    const ByteVector digest(20, 0x5A);
    const SecureBuffer signature = signer.Sign(digest, GlobalPseudoRNG);
    // SecondsFor gives seconds, so 1e6 turns 0.00025 into 250 us.
    report.Figure("DSA signature, 1024-bit p, 160-bit q",
                  1e6 * SecondsFor([&] { benchmark::DoNotOptimize(signer.Sign(digest, GlobalPseudoRNG)); }), "us");
    report.Figure("DSA verification, 1024-bit p, 160-bit q",
                  1e6 * SecondsFor([&] { benchmark::DoNotOptimize(verifier.Verify(digest, signature)); }), "us");
}
