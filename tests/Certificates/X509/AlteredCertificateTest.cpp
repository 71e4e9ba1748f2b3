/*
 * Takes genuine certificates, changes single bytes or cuts off the end, and checks that the
 * signature no longer verifies. Judge folds decoding and signature check into one verdict, which
 * both loops compare. The tests need the corpus and are skipped without it.
 */
#include "Certificates/X509/X509Certificate.h"
#include "Support/Cases.h"
#include "Support/OpenSSL.h"

#include <gtest/gtest.h>

using namespace ZARNBase;

namespace {

/// Self-signed country signing certificates: RSA PKCS #1 v1.5, RSA-PSS, and ECDSA with explicit and named curves.
const char* const Samples[] = {"AD-3990e604.cer", "AG-6974f026.cer", "AE-3bbf823a.cer", "LT-06db7bf3.cer"};

enum class Verdict { Refused, Verified, NotVerified };

// An exception of another type is not caught and fails the test.
Verdict Judge(const ByteVector& der, const PublicKey& signer)
{
    try {
        return X509Certificate(der).CheckSignature(signer) ? Verdict::Verified : Verdict::NotVerified;
    } catch (const DecodingError&) {
        return Verdict::Refused;
    } catch (const InvalidState&) {
        return Verdict::Refused;
    } catch (const StreamError&) {
        return Verdict::Refused;
    }
}

} // namespace

TEST(AlteredCertificate, NeverVerifiesAndIsRefusedCleanlyWhenCutShort)
{
    SKIP_WITHOUT_CORPUS();
    for (const char* name : Samples) {
        SCOPED_TRACE(name);
        const ByteVector original = ReadCorpusFile(std::string("csca/") + name);
        // The key comes from the unaltered certificate, so damage to the embedded key cannot
        // change the verifier.
        const auto key = X509Certificate(original).SubjectPublicKey();
        // Without this baseline, a check that always failed would pass the loops.
        ASSERT_EQ(Judge(original, *key), Verdict::Verified);

        for (size_t i = 0; i < original.size(); ++i) {
            ByteVector altered = original;
            // Even positions lose or gain the lowest bit, odd ones the highest.
            altered[i] ^= static_cast<uint8_t>(i % 2 == 0 ? 0x01 : 0x80);
            ASSERT_NE(Judge(altered, *key), Verdict::Verified) << "byte " << i;
        }
        for (size_t size = 0; size < original.size(); ++size) {
            ASSERT_EQ(Judge(ByteVector(original.begin(), original.begin() + static_cast<long>(size)), *key),
                      Verdict::Refused)
                << "cut to " << size << " bytes";
        }
    }
}
