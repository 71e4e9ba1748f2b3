#pragma once

// For the test programs that link the Cryptography layer.

#include "Cryptography/PublicKey/KeyFactory.h"
#include "Cryptography/Signature/PublicKeyVerifier.h"
#include "Support/Cases.h"

#include <gtest/gtest.h>

/// Expects every signature in a file of the corpus, such as "signatures/dsa-2048-256-sha256.txt", to get its verdict.
inline void ExpectListedSignatureVerdicts(const std::string& file)
{
    for (const Case& example : ReadCorpusCases(file)) {
        SCOPED_TRACE(file + ", case " + example.Name());
        const auto key = ZARNBase::LoadPublicKey(example.Bytes("public_key"));
        ASSERT_TRUE(key);
        ZARNBase::PublicKeyVerifier verifier(*key, example.Text("encoding"));
        EXPECT_EQ(verifier.VerifyMessage(example.Bytes("message"), example.Bytes("signature")),
                  example.Number("valid") == 1);
    }
}
