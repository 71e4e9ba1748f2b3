/*
 * Compares ECDH agreement and ECDSA signing and verification on three Brainpool curves with
 * OpenSSL. KeyPair derives one private key and gives it to both libraries, so they work on equal
 * keys. Operations and contexts are prepared outside the timed calls, and the signatures needed
 * for verification are made just before it. The group shares its name with the finite-field
 * benchmarks, so the two run together.
 */
#include "Common/ASN1/OID.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/KeyAgreement/ECDH.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Cryptography/Signature/ECDSA.h"
#include "Report.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"

#include <openssl/core_names.h>
#include <openssl/objects.h>

using namespace ZARNBase;

namespace {

struct Curve {
    const char* name;
    const char* oid;
};

constexpr Curve BrainpoolCurves[] = {
    {"brainpoolP256r1", "1.3.36.3.3.2.8.1.1.7"},
    {"brainpoolP384r1", "1.3.36.3.3.2.8.1.1.11"},
    {"brainpoolP512r1", "1.3.36.3.3.2.8.1.1.13"},
};

/// One private key on both sides: the same d, and so the same public point.
struct KeyPair {
    KeyPair(const Curve& curve, uint32_t seed) : domain(OID(curve.oid))
    {
        RandomData random(seed);
        const ByteVector bytes = random.Bytes(domain.Order().Bytes());
        // Brings d into the range 1 to n - 1 for an order n, leaving out zero. With n = 7, 12
        // gives 12 mod 6 + 1 = 1 and 11 gives 5 + 1 = 6.
        const BigInteger d = BigInteger(bytes) % (domain.Order() - 1) + 1;
        ecdh = std::make_unique<ECDHPrivateKey>(domain, d);
        ecdsa = std::make_unique<ECDSAPrivateKey>(domain, d);
        const SecureBuffer value = ecdh->PublicValue();
        // Must come before ReferenceKey, which reads this member to give OpenSSL the public point.
        publicValue = ByteVector(value.begin(), value.end());
        reference = ReferenceKey(curve, BigInteger::EncodeFixed(d, domain.Order().Bytes()));
    }

    OpenSSL::Ptr<EVP_PKEY> ReferenceKey(const Curve& curve, ByteSpan privateValue) const
    {
        // The builder keeps pointers to this number and to publicValue until
        // OSSL_PARAM_BLD_to_param runs, so both must live at least that long.
        const OpenSSL::Ptr<BIGNUM> d = OpenSSL::Number({privateValue.data(), privateValue.size()});
        const OpenSSL::Ptr<OSSL_PARAM_BLD> builder = OpenSSL::Own(OSSL_PARAM_BLD_new());
        OpenSSL::Check(OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, curve.name, 0));
        OpenSSL::Check(OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_PRIV_KEY, d.get()));
        OpenSSL::Check(OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, publicValue.data(),
                                                        publicValue.size()));
        const OpenSSL::Ptr<OSSL_PARAM> parameters = OpenSSL::Own(OSSL_PARAM_BLD_to_param(builder.get()));
        const OpenSSL::Ptr<EVP_PKEY_CTX> context = OpenSSL::Own(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
        OpenSSL::Check(EVP_PKEY_fromdata_init(context.get()));
        // Null makes EVP_PKEY_fromdata allocate a new key, and the returned Ptr takes ownership of
        // it.
        EVP_PKEY* key = nullptr;
        OpenSSL::Check(EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_KEYPAIR, parameters.get()));
        return OpenSSL::Ptr<EVP_PKEY>(key);
    }

    // Declared first and set in the initialiser list, as the constructor's body needs the order
    // before it can derive d.
    ECParameters domain;
    std::unique_ptr<ECDHPrivateKey> ecdh;
    std::unique_ptr<ECDSAPrivateKey> ecdsa;
    ByteVector publicValue;
    OpenSSL::Ptr<EVP_PKEY> reference;
};

// The init function ties the context to one operation, here deriving, signing or verifying, so
// each use gets a context of its own.
OpenSSL::Ptr<EVP_PKEY_CTX> ContextFor(EVP_PKEY* key, int (*init)(EVP_PKEY_CTX*))
{
    OpenSSL::Ptr<EVP_PKEY_CTX> context = OpenSSL::Own(EVP_PKEY_CTX_new(key, nullptr));
    OpenSSL::Check(init(context.get()));
    return context;
}

} // namespace

BENCHMARK_GROUP(PublicKey)
{
    Report::Heading("Elliptic curves");
    for (const Curve& curve : BrainpoolCurves) {
        const KeyPair own(curve, 1);
        const KeyPair peer(curve, 2);
        const std::string name = curve.name;

        ECDHKeyAgreeOperation agreement(*own.ecdh);
        const OpenSSL::Ptr<EVP_PKEY_CTX> derivation = ContextFor(own.reference.get(), EVP_PKEY_derive_init);
        OpenSSL::Check(EVP_PKEY_derive_set_peer(derivation.get(), peer.reference.get()));
        // The shared secret is an x coordinate, so it is as long as the field's prime: 32 bytes
        // for brainpoolP256r1.
        ByteVector secret(own.domain.Curve().P().Bytes());
        report.Compare(
            "ECDH, " + name, 1.0, [&] { benchmark::DoNotOptimize(agreement.Agree(peer.publicValue)); },
            [&] {
                // OpenSSL reads the buffer's capacity from length and writes the result's size
                // back, so it is set anew for each call.
                size_t length = secret.size();
                OpenSSL::Check(EVP_PKEY_derive(derivation.get(), secret.data(), &length));
                benchmark::DoNotOptimize(secret.data());
            });

        // The encoded message of EMSA1 over a hash as long as the order.
        const ByteVector digest = RandomData(3).Bytes(own.domain.Order().Bytes());
        ECDSASignatureOperation signing(*own.ecdsa);
        const OpenSSL::Ptr<EVP_PKEY_CTX> referenceSigning = ContextFor(own.reference.get(), EVP_PKEY_sign_init);
        // EVP_PKEY_get_size gives the longest possible DER signature. Actual ones can be shorter,
        // because r and s are encoded as INTEGERs of varying length.
        ByteVector derSignature(EVP_PKEY_get_size(own.reference.get()));
        report.Compare(
            "ECDSA signing, " + name, 1.2, [&] { benchmark::DoNotOptimize(signing.Sign(digest, GlobalPseudoRNG)); },
            [&] {
                // Starts from the full capacity each time; keeping the length of a shorter
                // signature could leave too little room for the next.
                size_t length = derSignature.size();
                OpenSSL::Check(
                    EVP_PKEY_sign(referenceSigning.get(), derSignature.data(), &length, digest.data(), digest.size()));
                benchmark::DoNotOptimize(derSignature.data());
            });

        // The two sides verify different signatures over the same digest, each in its own format:
        // ours is the plain one, OpenSSL's is DER.
        const SecureBuffer plainSignature = signing.Sign(digest, GlobalPseudoRNG);
        size_t derLength = derSignature.size();
        OpenSSL::Check(
            EVP_PKEY_sign(referenceSigning.get(), derSignature.data(), &derLength, digest.data(), digest.size()));
        // Cuts the buffer to the signature's real length, since verification is given its size and
        // left-over bytes would make it fail. This has to wait until the signing benchmark, which
        // needs the full capacity, is done.
        derSignature.resize(derLength);
        ECDSAVerificationOperation verification(*own.ecdsa);
        const OpenSSL::Ptr<EVP_PKEY_CTX> referenceVerification = ContextFor(own.reference.get(), EVP_PKEY_verify_init);
        report.Compare(
            "ECDSA verification, " + name, 1.0,
            [&] { benchmark::DoNotOptimize(verification.Verify(digest, plainSignature)); },
            [&] {
                benchmark::DoNotOptimize(EVP_PKEY_verify(referenceVerification.get(), derSignature.data(),
                                                         derSignature.size(), digest.data(), digest.size()));
            });
    }
}
