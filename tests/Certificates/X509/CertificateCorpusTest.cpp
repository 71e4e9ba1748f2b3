/*
 * Runs each certificate listed in the corpus through the decoder, compares its fields with
 * OpenSSL's reading, and checks its signature with the key of the certificate named as its signer.
 */
#include "Certificates/X509/CertificateOracle.h"
#include "Support/Cases.h"

#include <gtest/gtest.h>

using namespace ZARNBase;

namespace {

ByteVector CSCA(const std::string& file)
{
    return ReadCorpusFile("csca/" + file);
}

} // namespace

TEST(X509CertificateCorpus, EveryCountrySigningCertificateDecodesAsOpenSSLReadsItAndVerifiesUnderItsSigner)
{
    SKIP_WITHOUT_CORPUS();
    for (const Case& example : ReadCorpusCases("csca.txt")) {
        SCOPED_TRACE(example.Name());
        const ByteVector der = CSCA(example.Name());
        const auto theirs = OpenSSL::Decode(d2i_X509, der);
        ASSERT_TRUE(theirs);
        const X509Certificate certificate(der);
        ExpectFieldsAsOpenSSLReadsThem(certificate, theirs.get());

        // A self-signed certificate names its own file here.
        const std::string& signer = example.Text("signed_by");
        const X509Certificate issuer(CSCA(signer));
        EXPECT_TRUE(certificate.CheckSignature(*issuer.SubjectPublicKey()));
        // A link certificate, signed by the old key under the same name, is no root.
        EXPECT_EQ(certificate.IsRoot(), signer == example.Name());
        // An implication: a root must be self-issued, while a self-issued certificate need not be
        // a root.
        EXPECT_TRUE(!certificate.IsRoot() || certificate.IsSelfIssued());
    }
}
