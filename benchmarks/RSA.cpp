/*
 * Compares RSA signing and verification with OpenSSL at two key sizes, both sides using the same
 * key and message. OpenSSL generates the key, and its encoding is loaded into our key class. For
 * each size the signing comparison must run first, because its reference side fills the signature
 * that both verifications then read. Keys, signers and contexts are set up outside the timed
 * functions.
 */
#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/RSAKey.h"
#include "Cryptography/Signature/PublicKeySigner.h"
#include "Cryptography/Signature/PublicKeyVerifier.h"
#include "Report.h"
#include "Support/OpenSSL.h"

#include <openssl/rsa.h>

using namespace ZARNBase;

namespace {

/// OpenSSL's signing or verifying context for PKCS #1 v1.5 with SHA-256.
template <class Init>
OpenSSL::Ptr<EVP_MD_CTX> Context(Init init, EVP_PKEY* key)
{
    // EVP_DigestSignInit and EVP_DigestVerifyInit take the same arguments, so one template serves
    // both. No padding is set, because PKCS #1 v1.5 is OpenSSL's default for an RSA key.
    OpenSSL::Ptr<EVP_MD_CTX> context = OpenSSL::Own(EVP_MD_CTX_new());
    OpenSSL::Check(init(context.get(), nullptr, EVP_sha256(), nullptr, key));
    return context;
}

} // namespace

BENCHMARK_GROUP(PublicKey)
{
    Report::Heading("RSA, PKCS #1 v1.5 with SHA-256, against OpenSSL");
    const ByteVector message = ToBytes("the hashes of the data groups of a travel document");

    for (const unsigned bits : {2048u, 4096u}) {
        const OpenSSL::Ptr<EVP_PKEY> theirs = OpenSSL::Own(EVP_RSA_gen(bits));
        // For RSA this writes the bare key structure without an algorithm identifier, so the
        // identifier is passed to our key separately.
        const ByteVector keyBits = OpenSSL::Encode(i2d_PrivateKey, theirs.get());
        const RSAPrivateKey key(
            AlgorithmIdentifier(StringToOID("RSA"), AlgorithmIdentifier::ParameterEncoding::NullParameters), keyBits,
            GlobalPseudoRNG);
        const std::string size = "RSA-" + std::to_string(bits);

        PublicKeySigner signer(key, "EMSA3(SHA-256)");
        const auto signContext = Context(EVP_DigestSignInit, theirs.get());
        // A signature is as long as the modulus: 256 bytes for 2048 bits, 512 for 4096.
        ByteVector signature(bits / 8);
        report.Compare(
            size + " signing, with the signer's self check", 2.0,
            [&] { benchmark::DoNotOptimize(signer.SignMessage(message, GlobalPseudoRNG)); },
            [&] {
                // The length is both input and output, so each call sets it back to the size of
                // the buffer.
                size_t length = signature.size();
                // Null arguments keep the digest and key from Context and start a new message,
                // which a context needs after it has finished a signature.
                OpenSSL::Check(EVP_DigestSignInit(signContext.get(), nullptr, nullptr, nullptr, nullptr));
                OpenSSL::Check(
                    EVP_DigestSign(signContext.get(), signature.data(), &length, message.data(), message.size()));
                benchmark::DoNotOptimize(signature.data());
            });

        PublicKeyVerifier verifier(key, "EMSA3(SHA-256)");
        const auto verifyContext = Context(EVP_DigestVerifyInit, theirs.get());
        report.Compare(
            size + " verification", 3.0,
            [&] {
                // The signature comes from OpenSSL, so this also shows that the two libraries
                // agree. The throw keeps a failed check from being timed as a fast one.
                if (!verifier.VerifyMessage(message, signature)) throw std::logic_error("our verification failed");
            },
            [&] {
                OpenSSL::Check(EVP_DigestVerifyInit(verifyContext.get(), nullptr, nullptr, nullptr, nullptr));
                OpenSSL::Check(EVP_DigestVerify(verifyContext.get(), signature.data(), signature.size(), message.data(),
                                                message.size()));
            });
    }
}
