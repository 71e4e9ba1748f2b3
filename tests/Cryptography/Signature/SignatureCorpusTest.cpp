/*
 * Runs listed RSA, DSA and ECDSA signatures through the shared corpus check, one algorithm and
 * hash per file, and skips without the corpus.
 */
#include "Support/SignatureCorpus.h"

TEST(SignatureCorpus, EverySignatureGetsItsListedVerdict)
{
    SKIP_WITHOUT_CORPUS();
    for (const char* file : {"signatures/rsa-signature-2048-sha256.txt", "signatures/rsa-pss-2048-sha256-mgf1-32.txt",
                             "signatures/dsa-2048-256-sha256.txt", "signatures/ecdsa-brainpoolP256r1-sha256.txt",
                             "signatures/ecdsa-secp384r1-sha384.txt"}) {
        ExpectListedSignatureVerdicts(file);
    }
}
