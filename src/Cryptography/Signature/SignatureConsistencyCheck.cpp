/*
 * Builds signer and verifier from the same private key, so the verdicts on the signed message and
 * on its altered copy test both halves of the key.
 */
#include "Cryptography/Signature/SignatureConsistencyCheck.h"

#include "Cryptography/Signature/PublicKeySigner.h"
#include "Cryptography/Signature/PublicKeyVerifier.h"

namespace ZARNBase {

bool SignatureConsistencyCheck(RandomNumberGenerator& rng, const PrivateKey& key, std::string_view encoding)
{
    PublicKeySigner signer(key, encoding);
    PublicKeyVerifier verifier(key, encoding);
    SecureBuffer message = rng.Generate(16);

    SecureBuffer signature;
    // A failure to sign counts as inconsistency; exceptions from outside this block reach the
    // caller.
    try {
        signature = signer.SignMessage(message, rng);
    } catch (const std::exception&) {
        return false;
    }
    if (!verifier.VerifyMessage(message, signature)) return false;

    // Wraps from 255 to 0, so the message differs whatever the byte was.
    ++message[0];
    return !verifier.VerifyMessage(message, signature);
}

} // namespace ZARNBase
