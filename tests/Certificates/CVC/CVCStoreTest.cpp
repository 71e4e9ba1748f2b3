/*
 * Feeds chains of card-verifiable certificates to a CVCStore and checks the status, the marks and
 * the chains that come back. The chains come from a file (ForeignChains), from issuing on shared
 * test keys (OwnChain) or from direct assembly with chosen references (Forged). A test adds
 * certificates first, then calls VerifyCertificate with an explicit time, so validity results
 * don't depend on the clock of the machine. Verification also leaves a mark on certificates that
 * are stored, which IsCertificateVerified reads; the mark ages in real time, apart from the
 * validity dates.
 */
#include "Certificates/CVC/CVCStore.h"

#include "CVCTestObjects.h"
#include "Certificates/CVC/CVCIssuing.h"
#include "Certificates/CVC/CVCPublicKey.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/Signature/PublicKeySigner.h"
#include "Support/TemporaryFolder.h"
#include "Support/Throws.h"

#include <chrono>
#include <thread>

using namespace ZARNBase;

namespace {

// Half an hour, far longer than a test takes, so marks last unless a test lowers the cache time
// itself.
constexpr uint32_t CacheSeconds = 1800;

// Narrows Day to the 32 bits that the issuing functions take. That holds for dates from 1970 to
// early 2106; a date outside would wrap.
uint32_t At(int year, unsigned month, unsigned day)
{
    return static_cast<uint32_t>(Day(year, month, day));
}

/// A chain that we issue: CVCA from 2026-01-01, domestic DV from 2026-02-01 to 2026-06-30, inspection system from
/// 2026-03-01 to 2026-04-30, each on its own key of the kind.
struct OwnChain {
    // The argument keys is the number of the first test key: the CVCA uses keys, the DV keys + 1
    // and the inspection system keys + 2. With the default of 0, tests sign further certificates
    // as the DV with key 1, and take 3 and above for keys outside the chain.
    explicit OwnChain(const std::string& kind, const std::string& hash = "SHA-256", int keys = 0)
        : cvca(MakeSelfSignedCVCertificate(TestKey(kind, keys), hash, CVCAuthorityReference("ZZCVCA00001"), false, true,
                                           At(2026, 1, 1), At(2028, 12, 31), GlobalPseudoRNG)),
          dv(Issue(cvca, TestKey(kind, keys), TestKey(kind, keys + 1), "ZZTESTDV00001", hash, At(2026, 2, 1),
                   At(2026, 6, 30))),
          system(Issue(dv, TestKey(kind, keys + 1), TestKey(kind, keys + 2), "ZZTESTIS00001", hash, At(2026, 3, 1),
                       At(2026, 4, 30)))
    {
    }

    // The holder's key goes into the request, while the issuer's key and certificate go into the
    // issuing step. The dates are passed on as given, so a test can issue a certificate that
    // begins before its issuer does.
    static CVCCertificate Issue(const CVCCertificate& issuer, const PrivateKey& issuerKey, const PrivateKey& key,
                                const char* holder, const std::string& hash, uint32_t effective, uint32_t expiration)
    {
        const CVCRequest request = MakeCVCRequest(key, CVCHolderReference(holder), hash, GlobalPseudoRNG);
        return MakeCVCertificate(issuer, issuerKey, request, true, effective, expiration, GlobalPseudoRNG);
    }

    // Members are initialised in this order, not in that of the initialiser list, and dv is issued
    // from cvca, system from dv. Another order would read a certificate before it is constructed.
    CVCCertificate cvca, dv, system;
};

/// A certificate of any references and CHAT, signed with the key, carrying the key's own public key.
CVCCertificate Forged(const PrivateKey& key, const char* car, const char* chr, uint8_t chat)
{
    // The signer is the carried key itself, whatever issuer the CAR names. The signature therefore
    // holds under the named issuer only if that issuer has the same key. The hash here and the OID
    // below belong together and must change together.
    PublicKeySigner signer(key, "EMSA1BSI(SHA-256)");
    return AssembleCVCertificate(signer, EncodeCVCPublicKey(key, OID("0.4.0.127.0.7.2.2.2.2.3")),
                                 CVCAuthorityReference(car), CVCHolderReference(chr), chat,
                                 CVCEffectiveDate(Day(2026, 1, 1)), CVCExpirationDate(Day(2027, 1, 1)),
                                 GlobalPseudoRNG);
}

} // namespace

TEST(CVCStore, VerifiesEveryForeignChainWhateverItsCurveOrAlgorithm)
{
    for (const ForeignChain& chain : ForeignChains()) {
        SCOPED_TRACE(chain.name);
        CVCStore store(CacheSeconds);
        const CVCCertificate cvca(chain.cvca), dv(chain.dv), system(chain.inspectionSystem);
        store.AddCertificate(cvca);
        store.AddCertificate(dv);

        // The inspection system is verified without being stored: its issuers are looked up in the
        // store, the certificate itself is handed in.
        EXPECT_EQ(store.VerifyCertificate(system, Day(2026, 3, 1)), CVCStoreStatus::Verified);
        EXPECT_TRUE(store.IsCertificateVerified(cvca));
        EXPECT_TRUE(store.IsCertificateVerified(dv));
        // A Verified status is not enough for a mark; the certificate must be in the store as
        // well.
        EXPECT_FALSE(store.IsCertificateVerified(system));
        // The chain begins with the issuer, not with the certificate asked about, and ends with
        // the root: DV, then CVCA.
        const std::vector<CVCCertificate> chainUp = store.BuildChain(system);
        ASSERT_EQ(chainUp.size(), 2u);
        EXPECT_EQ(ToVector(chainUp[0].BEREncode()), chain.dv);
        EXPECT_EQ(ToVector(chainUp[1].BEREncode()), chain.cvca);

        // Valid up to and including the first second of its last day.
        EXPECT_EQ(store.VerifyCertificate(system, Day(2033, 12, 31)), CVCStoreStatus::Verified);
        EXPECT_EQ(store.VerifyCertificate(system, Day(2033, 12, 31) + 1), CVCStoreStatus::Expired);
        // One second before the first day begins, so the lower bound is exact too.
        EXPECT_EQ(store.VerifyCertificate(system, Day(2026, 3, 1) - 1), CVCStoreStatus::NotYetValid);
        EXPECT_EQ(store.VerifyCertificate(dv, Day(2026, 2, 1)), CVCStoreStatus::Verified);
    }
}

TEST(CVCStore, VerifiesChainsThatWeIssueOnEveryCurveAndWithRSA)
{
    const std::pair<const char*, const char*> kinds[] = {
        {"brainpoolP256r1", "SHA-256"}, {"secp256r1", "SHA-256"}, {"brainpoolP384r1", "SHA-384"}, {"RSA", "SHA-256"}};
    // The kind must be one that TestKey knows, and the hash is used for all three certificates of
    // the chain.
    for (const auto& [kind, hash] : kinds) {
        SCOPED_TRACE(kind);
        const OwnChain chain(kind, hash);
        CVCStore store(CacheSeconds);
        store.AddCertificate(chain.cvca);
        store.AddCertificate(chain.dv);
        store.AddCertificate(chain.system);
        EXPECT_EQ(store.VerifyCertificate(chain.system, Day(2026, 3, 15)), CVCStoreStatus::Verified);
        // Unlike the foreign chain above, the inspection system was added here, so it gets a mark
        // of its own.
        EXPECT_TRUE(store.IsCertificateVerified(chain.system));
        // The inspection system's last day.
        EXPECT_EQ(store.VerifyCertificate(chain.system, Day(2026, 4, 30)), CVCStoreStatus::Verified);
    }
}

TEST(CVCStore, TrustsARootOnlyIfItIsStored)
{
    const OwnChain chain("brainpoolP256r1");
    CVCStore store(CacheSeconds);
    // A root is its own issuer, yet its self-signature counts for nothing while the store is
    // empty.
    EXPECT_EQ(store.VerifyCertificate(chain.cvca, Day(2026, 3, 1)), CVCStoreStatus::IssuerNotFound);
    EXPECT_EQ(store.VerifyCertificate(chain.dv, Day(2026, 3, 1)), CVCStoreStatus::IssuerNotFound);

    // Another root of the same reference and key, stored, does not make this one trusted.
    const CVCCertificate twin =
        MakeSelfSignedCVCertificate(TestKey("brainpoolP256r1"), "SHA-256", CVCAuthorityReference("ZZCVCA00001"), true,
                                    true, At(2026, 1, 1), At(2028, 12, 31), GlobalPseudoRNG);
    // The two roots are made from the same arguments except for the first flag, so they are
    // different certificates under one holder reference.
    store.AddCertificate(twin);
    EXPECT_EQ(store.VerifyCertificate(chain.cvca, Day(2026, 3, 1)), CVCStoreStatus::IssuerNotFound);
    EXPECT_FALSE(store.IsCertificateVerified(chain.cvca));
    EXPECT_EQ(store.VerifyCertificate(twin, Day(2026, 3, 1)), CVCStoreStatus::Verified);
    EXPECT_TRUE(store.IsCertificateVerified(twin));
    // Verifying the twin must not spill over to the root that shares its reference and key.
    EXPECT_FALSE(store.IsCertificateVerified(chain.cvca));

    // The document verifier verifies under the twin, which has the same key, and is not marked: it is not stored.
    EXPECT_EQ(store.VerifyCertificate(chain.dv, Day(2026, 3, 1)), CVCStoreStatus::Verified);
    EXPECT_FALSE(store.IsCertificateVerified(chain.dv));
}

TEST(CVCStore, VerifiesEachIssuerAtTheEffectiveDateOfWhatItIssued)
{
    const OwnChain chain("brainpoolP256r1");
    // Begins on 15 January, while its issuer, the DV, begins on 1 February.
    const CVCCertificate early = OwnChain::Issue(chain.dv, TestKey("brainpoolP256r1", 1), TestKey("brainpoolP256r1", 3),
                                                 "ZZTESTIS00002", "SHA-256", At(2026, 1, 15), At(2026, 4, 30));
    CVCStore store(CacheSeconds);
    store.AddCertificate(chain.cvca);
    store.AddCertificate(chain.dv);
    // On 1 March both certificates are within their dates. The status comes from the DV, which is
    // checked at 15 January, the effective date of the certificate below it, and not at the time
    // asked for.
    EXPECT_EQ(store.VerifyCertificate(early, Day(2026, 3, 1)), CVCStoreStatus::NotYetValid);
    // A chain that fails leaves no mark on the issuer that was looked at.
    EXPECT_FALSE(store.IsCertificateVerified(chain.dv));

    // An inspection system that outlives its document verifier: the verifier was valid on the day that it issued.
    const CVCCertificate late = OwnChain::Issue(chain.dv, TestKey("brainpoolP256r1", 1), TestKey("brainpoolP256r1", 3),
                                                "ZZTESTIS00003", "SHA-256", At(2026, 3, 1), At(2026, 12, 31));
    // On 1 September the DV has been expired since 30 June, but it is checked at 1 March, when
    // this certificate begins, and the CVCA at 1 February, when the DV begins.
    EXPECT_EQ(store.VerifyCertificate(late, Day(2026, 9, 1)), CVCStoreStatus::Verified);
}

TEST(CVCStore, ReportsABadSignatureAnInspectionSystemAsIssuerAndACircle)
{
    const OwnChain chain("brainpoolP256r1");
    CVCStore store(CacheSeconds);
    store.AddCertificate(chain.cvca);
    store.AddCertificate(chain.dv);
    store.AddCertificate(chain.system);

    // Names the stored CVCA as issuer but is signed with key 5, while the CVCA has key 0. The
    // issuer is found and the signature fails.
    const CVCCertificate wrongKey = Forged(TestKey("brainpoolP256r1", 5), "ZZCVCA00001", "ZZTESTDV00009", 0x80);
    EXPECT_EQ(store.VerifyCertificate(wrongKey, Day(2026, 3, 1)), CVCStoreStatus::BadSignature);
    EXPECT_FALSE(store.IsCertificateVerified(chain.cvca));

    // Key 2 is the inspection system's own key, so the signature does hold. What stops the
    // verification is the role of the issuer.
    const CVCCertificate underSystem = Forged(TestKey("brainpoolP256r1", 2), "ZZTESTIS00001", "ZZTESTXX00001", 0x00);
    EXPECT_EQ(store.VerifyCertificate(underSystem, Day(2026, 3, 1)), CVCStoreStatus::WrongRole);

    // Two certificates that name each other as issuer. They share key 6, so both signatures hold
    // and nothing but the missing root can end the search.
    const CVCCertificate a = Forged(TestKey("brainpoolP256r1", 6), "ZZLOOPB00001", "ZZLOOPA00001", 0x80);
    const CVCCertificate b = Forged(TestKey("brainpoolP256r1", 6), "ZZLOOPA00001", "ZZLOOPB00001", 0x80);
    store.AddCertificate(a);
    store.AddCertificate(b);
    // The search must come to an end and report the missing root instead of going round for ever.
    EXPECT_EQ(store.VerifyCertificate(a, Day(2026, 3, 1)), CVCStoreStatus::IssuerNotFound);
    EXPECT_THROW_TEXT(store.BuildChain(b), InvalidState, "CVC store - can't construct chain");
    // The way down has the same circle, so it needs its own guard against endless search.
    EXPECT_THROW_TEXT(store.BuildAuthorityChain(a, Day(2026, 3, 1)), InvalidState,
                      "CVC store - can't construct chain of authority");
}

TEST(CVCStore, BuildsTheChainDownFromAnAuthorityThroughWhatIsValid)
{
    const OwnChain chain("brainpoolP256r1");
    const CVCCertificate expired =
        OwnChain::Issue(chain.cvca, TestKey("brainpoolP256r1", 0), TestKey("brainpoolP256r1", 4), "ZZTESTDV00000",
                        "SHA-256", At(2026, 1, 1), At(2026, 1, 31));
    CVCStore store(CacheSeconds);
    // The expired DV is stored ahead of the valid one, so taking the first certificate issued by
    // the CVCA would give the wrong chain.
    for (const CVCCertificate* certificate : {&chain.cvca, &expired, &chain.dv, &chain.system}) {
        store.AddCertificate(*certificate);
    }
    // On 15 March the DV that ended on 31 January is passed over. The result leaves out the
    // authority itself and runs from the top down.
    const std::vector<CVCCertificate> down = store.BuildAuthorityChain(chain.cvca, Day(2026, 3, 15));
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].HolderReference().Value(), "ZZTESTDV00001");
    EXPECT_EQ(down[1].HolderReference().Value(), "ZZTESTIS00001");
    // Nothing was issued by the inspection system, and an empty chain is reported as an error, not
    // returned.
    EXPECT_THROW_TEXT(store.BuildAuthorityChain(chain.system, Day(2026, 3, 15)), InvalidState,
                      "CVC store - can't construct chain of authority");
    // On 15 May the DV is still valid but the inspection system ended on 30 April. A chain that
    // stops at the DV is not returned.
    EXPECT_THROW(store.BuildAuthorityChain(chain.cvca, Day(2026, 5, 15)), InvalidState);
}

TEST(CVCStore, KeepsOneCertificateForEachHolderAndCountsByRole)
{
    const OwnChain chain("brainpoolP256r1");
    const CVCCertificate other =
        OwnChain::Issue(chain.cvca, TestKey("brainpoolP256r1", 0), TestKey("brainpoolP256r1", 4), "ZZTESTDV00002",
                        "SHA-256", At(2026, 1, 1), At(2026, 1, 31));
    // Has the holder reference of chain.dv but another key and other dates.
    const CVCCertificate sameHolder =
        OwnChain::Issue(chain.cvca, TestKey("brainpoolP256r1", 0), TestKey("brainpoolP256r1", 4), "ZZTESTDV00001",
                        "SHA-256", At(2026, 1, 1), At(2026, 1, 31));
    CVCStore store(CacheSeconds);
    for (const CVCCertificate* certificate : {&chain.cvca, &chain.dv, &other, &sameHolder, &chain.system}) {
        store.AddCertificate(*certificate);
    }
    // Five were added and four are kept: the second certificate for ZZTESTDV00001 is dropped
    // without an exception, and the first stays. With false the role value does not filter, so the
    // CVCA, both DVs and the inspection system count.
    EXPECT_EQ(store.CertificateCount(false, 0), 4u);
    EXPECT_EQ(store.CertificateCount(true, 0x80), 2u);
    EXPECT_EQ(store.CertificateCount(true, 0x00), 1u);
    // The index counts within the filter: number 1 among the DVs is the second DV, but number 1 of
    // the whole store is the first one.
    EXPECT_EQ(ToVector(store.Certificate(1, true, 0x80).BEREncode()), ToVector(other.BEREncode()));
    EXPECT_EQ(ToVector(store.Certificate(1, false, 0).BEREncode()), ToVector(chain.dv.BEREncode()));
    EXPECT_THROW_TEXT(store.Certificate(2, true, 0x80), std::out_of_range, "CVC store - index out of range");
    EXPECT_THROW_TEXT(store.Certificate(4, false, 0), std::out_of_range, "CVC store - index out of range");
    const auto found = store.FindCertificates(CVCHolderReference("ZZTESTDV00001"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(ToVector(found[0].BEREncode()), ToVector(chain.dv.BEREncode()));
    EXPECT_TRUE(store.FindCertificates(CVCHolderReference("ZZNONE00001")).empty());

    // The stored one is verified; the other of the same holder is not taken for it.
    EXPECT_EQ(store.VerifyCertificate(chain.dv, Day(2026, 3, 1)), CVCStoreStatus::Verified);
    EXPECT_TRUE(store.IsCertificateVerified(chain.dv));
    EXPECT_FALSE(store.IsCertificateVerified(sameHolder));
}

TEST(CVCStore, DeletesTheFileOfWhatItRemoves)
{
    const OwnChain chain("brainpoolP256r1");
    TemporaryFolder folder;
    const std::string path = folder.PathOf("ZZTESTDV00001.cvcert");
    WriteBytes(path, ToVector(chain.dv.BEREncode()));
    CVCStore store(CacheSeconds);
    store.AddCertificateWithFile(chain.dv, path);
    store.AddCertificate(chain.cvca);
    // This certificate was never added. Removing it must neither throw nor touch the file of
    // another.
    store.RemoveCertificate(chain.system);
    EXPECT_EQ(folder.Names().size(), 1u);
    store.RemoveCertificate(chain.dv);
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_EQ(store.CertificateCount(false, 0), 1u);
    // Added without a file, so there is nothing on disk to delete and removal must still work.
    store.RemoveCertificate(chain.cvca);
    EXPECT_EQ(store.CertificateCount(false, 0), 0u);
}

TEST(CVCStore, ForgetsAVerificationAfterTheCacheTime)
{
    const OwnChain chain("brainpoolP256r1");
    CVCStore store(CacheSeconds);
    store.AddCertificate(chain.cvca);
    store.AddCertificate(chain.dv);
    ASSERT_EQ(store.VerifyCertificate(chain.dv, Day(2026, 3, 1)), CVCStoreStatus::Verified);
    store.SetCacheSeconds(0);
    // The mark ages by real time, so the test has to wait. More than two seconds pass, so even a
    // clock of whole seconds moves well beyond a cache time of 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_FALSE(store.IsCertificateVerified(chain.dv));
    store.SetCacheSeconds(CacheSeconds);
    EXPECT_FALSE(store.IsCertificateVerified(chain.dv)); // Forgotten, not merely hidden.
    // A forgotten mark can be earned again by a new verification.
    ASSERT_EQ(store.VerifyCertificate(chain.dv, Day(2026, 3, 1)), CVCStoreStatus::Verified);
    EXPECT_TRUE(store.IsCertificateVerified(chain.dv));
}
