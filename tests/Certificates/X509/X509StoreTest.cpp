/*
 * Tests the certificate store from issuing to verdict. Helpers make small authorities, signers and
 * CRLs as DER, which is decoded and put into a store; Verify then asks for a status at a chosen
 * time. The tests cover how an issuer is found, which roots are trusted, validity in the chain
 * model, revocation, usages, and what the store replaces or refuses when something is added.
 * Towards the end the verdicts are compared with OpenSSL's on freshly issued certificates and
 * checked on a corpus of country signing certificates.
 */
#include "Certificates/X509/X509Store.h"

#include "Certificates/X509/X509CA.h"
#include "Common/Runtime/Clock.h"
#include "Common/Runtime/PseudoRNG.h"
#include "IssuingOracle.h"
#include "Support/Cases.h"
#include "Support/TestPKI.h"
#include "Support/Throws.h"

#include <algorithm>
#include <random>

using namespace ZARNBase;
using namespace TestPKI;

namespace {

// Each call makes a new object, so a store that recognises the certificate does so by its content
// and not by its address.
X509Certificate Decoded(const ByteVector& der)
{
    return X509Certificate(ByteSpan(der));
}

X509CRL DecodedCRL(const ByteVector& der)
{
    return X509CRL(ByteSpan(der));
}

X509Time At(Seconds seconds)
{
    return X509Time(seconds);
}

// Drops the revocation reason; tests that need it call VerifyCertificate themselves. The default
// time is one year after Epoch.
X509StoreStatus Verify(X509Store& store, const ByteVector& certificate, Seconds time = Epoch + Year)
{
    uint32_t reason = 0;
    return store.VerifyCertificate(Decoded(certificate), At(time), reason);
}

// Chains hold pointers, so they are compared by the encodings behind them.
std::vector<ByteVector> EncodingsOf(const std::vector<const X509Certificate*>& chain)
{
    std::vector<ByteVector> encodings;
    for (const X509Certificate* certificate : chain) encodings.push_back(ToVector(certificate->BEREncode()));
    return encodings;
}

// Expects every certificate to be new to the store, so it does not suit certificates that share an
// identity. Those are added by hand in the tests concerned.
X509Store StoreOf(std::initializer_list<const ByteVector*> certificates)
{
    X509Store store;
    for (const ByteVector* certificate : certificates) EXPECT_TRUE(store.AddCertificate(Decoded(*certificate)));
    return store;
}

TEST(X509Store, VerifiesAChainOfStoredCAsUpToItsRoot)
{
    const Authority root = Root("Root", 1);
    const Authority intermediate = SubordinateCA(root, "Intermediate", 2);
    const ByteVector signer = Signer(intermediate);
    X509Store store = StoreOf({&intermediate.certificate, &root.certificate});

    EXPECT_EQ(Verify(store, signer), X509StoreStatus::Verified);
    // The chain begins with the direct issuer and ends with the root; the certificate asked about
    // is not part of it.
    EXPECT_EQ(EncodingsOf(store.BuildChain(Decoded(signer))),
              (std::vector<ByteVector>{intermediate.certificate, root.certificate}));
    // Verifying the signer has also marked the stored CAs on its way.
    EXPECT_TRUE(store.IsCertificateVerified(Decoded(intermediate.certificate)));
    EXPECT_TRUE(store.IsCertificateVerified(Decoded(root.certificate)));
    EXPECT_FALSE(store.IsCertificateVerified(Decoded(signer))) << "it is not stored";
}

TEST(X509Store, TrustsOnlyTheRootsThatItHolds)
{
    const Authority root = Root("Root", 1);
    const Authority intermediate = SubordinateCA(root, "Intermediate", 2);
    // It has the stored root's name but not its number, and the name alone does not make it
    // trusted or let it be taken for the root.
    const Authority selfMade = Root("Root", 9);
    X509Store store = StoreOf({&root.certificate});

    EXPECT_EQ(Verify(store, root.certificate), X509StoreStatus::Verified) << "a stored root is its own issuer";
    EXPECT_EQ(Verify(store, selfMade.certificate), X509StoreStatus::IssuerNotFound);
    EXPECT_EQ(Verify(store, Signer(selfMade)), X509StoreStatus::IssuerNotFound);

    // The store holds a CA but no root above it. Being stored does not make a certificate an end
    // of the chain, so the intermediate itself fails as well.
    X509Store without = StoreOf({&intermediate.certificate});
    EXPECT_EQ(Verify(without, intermediate.certificate), X509StoreStatus::IssuerNotFound);
    EXPECT_EQ(Verify(without, Signer(intermediate)), X509StoreStatus::IssuerNotFound);
    // Where Verify returns a status, BuildChain throws, so callers that only want a verdict should
    // not build the chain first.
    EXPECT_THROW_TEXT(without.BuildChain(Decoded(intermediate.certificate)), InvalidState,
                      "X.509 store - can't construct chain");
}

// Here the issuer is found, unlike with a self-made root of another number, and it is the
// signature check that refuses. The forged root must not pass as its own issuer either.
TEST(X509Store, RefusesCertificatesThatCopyAStoredName)
{
    const Authority root = Root("Root", 1);
    const Authority forged = Impostor(root);
    X509Store store = StoreOf({&root.certificate});

    EXPECT_EQ(Verify(store, forged.certificate), X509StoreStatus::SignatureError);
    EXPECT_EQ(Verify(store, Signer(forged)), X509StoreStatus::SignatureError);
    EXPECT_EQ(Verify(store, root.certificate), X509StoreStatus::Verified);
    EXPECT_FALSE(store.IsCertificateVerified(Decoded(forged.certificate)));
}

TEST(X509Store, MarksOnlyTheStoredCertificateOfTheSameEncoding)
{
    const Authority root = Root("Root", 1);
    const Authority other = Root("Other", 2);
    // Both signers get the same subject and key identifier, so the store can tell them apart only
    // by their encoding.
    CertificateSpec same{.subject = {{"CN", "Document Signer"}}, .subjectKeyID = KeyID(7)};
    // Stored, but from an issuer that the store does not know; then a genuine one of the same name and key identifier.
    const ByteVector stored = Signer(other, {0x01}, same);
    const ByteVector genuine = Signer(root, {0x02}, same);
    X509Store store = StoreOf({&root.certificate, &stored});

    // The genuine certificate verifies without being stored. If the mark were set by name and key
    // identifier, it would land on the stored certificate, whose issuer is unknown.
    EXPECT_EQ(Verify(store, genuine), X509StoreStatus::Verified);
    EXPECT_FALSE(store.IsCertificateVerified(Decoded(stored)));
    EXPECT_FALSE(store.IsCertificateVerified(Decoded(genuine))) << "it is not stored";

    // A second store is needed, as one store does not take two certificates of the same name and
    // key identifier.
    X509Store holding = StoreOf({&root.certificate, &genuine});
    EXPECT_EQ(Verify(holding, genuine), X509StoreStatus::Verified);
    EXPECT_TRUE(holding.IsCertificateVerified(Decoded(genuine)));
    EXPECT_FALSE(holding.IsCertificateVerified(Decoded(stored)));
}

// The link certificate holds the new key and is signed with the old one, so a signer under the new
// key reaches the old root through it.
TEST(X509Store, FollowsALinkCertificateToThePreviousKey)
{
    const Rollover rollover;
    X509Store store = StoreOf({&rollover.link, &rollover.oldRoot.certificate});

    EXPECT_EQ(Verify(store, rollover.signer), X509StoreStatus::Verified);
    EXPECT_EQ(EncodingsOf(store.BuildChain(Decoded(rollover.signer))),
              (std::vector<ByteVector>{rollover.link, rollover.oldRoot.certificate}));
    // A stored link is verified like any other certificate, through the old root.
    EXPECT_EQ(Verify(store, rollover.link), X509StoreStatus::Verified);

    // A link resembles a root but is signed by another key. Taking it as the end of the chain
    // would trust a key that nothing stored vouches for.
    X509Store linkAlone = StoreOf({&rollover.link});
    EXPECT_EQ(Verify(linkAlone, rollover.signer), X509StoreStatus::IssuerNotFound) << "a link is no root";
    EXPECT_EQ(Verify(linkAlone, rollover.link), X509StoreStatus::IssuerNotFound);
}

TEST(X509Store, FindsTheIssuerOfACAByKeyIdentifierWhereTheNameDiffers)
{
    // The CA has changed its name with its key, and the link certificate gives the new name as its issuer's.
    const Authority oldRoot = Root("CSCA 2", 1);
    // No stored certificate under the name "CSCA 3" signed the link, so its issuer can be found by
    // key identifier alone.
    const Authority newRoot = Root("CSCA 3", 2);
    const ByteVector link = LinkCertificate(oldRoot, newRoot);
    // A document signer's issuer is only ever its name's.
    const ByteVector misnamed = Signer(oldRoot, {0x42}, {.issuer = newRoot.name});
    X509Store store = StoreOf({&oldRoot.certificate, &link});

    EXPECT_EQ(Verify(store, link), X509StoreStatus::Verified);
    EXPECT_EQ(EncodingsOf(store.BuildChain(Decoded(link))), std::vector<ByteVector>{oldRoot.certificate});
    EXPECT_EQ(Verify(store, Signer(newRoot)), X509StoreStatus::Verified);
    EXPECT_EQ(Verify(store, misnamed), X509StoreStatus::IssuerNotFound);
}

// A link and the root of the new key have the same identity, so only one of them can stay. The
// root wins in both orders: it replaces a stored link, while a link that comes after the root
// counts as a duplicate.
TEST(X509Store, GivesTheSameVerdictWhateverTheOrderOfLinkAndRoot)
{
    const Rollover rollover;
    for (const bool linkFirst : {true, false}) {
        SCOPED_TRACE(linkFirst ? "link first" : "root first");
        X509Store store;
        const X509Certificate link = Decoded(rollover.link);
        const X509Certificate root = Decoded(rollover.newRoot.certificate);
        EXPECT_FALSE(store.IsDuplicate(linkFirst ? link : root));
        store.AddCertificateWithFile(linkFirst ? link : root, linkFirst ? "link.cer" : "root.cer");
        // Asked before adding, since afterwards either of them would be in the store. The answer
        // depends on the order: a root after its link is no duplicate.
        EXPECT_EQ(store.IsDuplicate(linkFirst ? root : link), !linkFirst);
        EXPECT_EQ(store.AddCertificateWithFile(linkFirst ? root : link, linkFirst ? "root.cer" : "link.cer"),
                  linkFirst);

        // The old root is not in this store, so a link left in place would make the signer fail
        // with IssuerNotFound.
        EXPECT_EQ(store.CertificateCount(), 1u);
        EXPECT_EQ(ToVector(store.Certificate(0).BEREncode()), rollover.newRoot.certificate);
        EXPECT_EQ(Verify(store, rollover.signer), X509StoreStatus::Verified);
        // The chain is the new root alone and has no detour over the link.
        EXPECT_EQ(store.BuildChain(Decoded(rollover.signer)).size(), 1u);
    }
}

// None of the four certificates leads to a root. The walk from A goes to B and back to A, and
// without a check for certificates already met it would not end.
TEST(X509Store, EndsAWalkThatComesBackOnItself)
{
    const OpenSSL::Ptr<EVP_PKEY> keyA = NewKey();
    const OpenSSL::Ptr<EVP_PKEY> keyB = NewKey();
    const Name a{{"CN", "A"}};
    const Name b{{"CN", "B"}};
    // Two CAs that have issued each other's certificates, without key identifiers or path limits.
    const ByteVector aByB =
        MakeCertificate({.subject = a, .issuer = b, .key = keyA.get(), .signer = keyB.get(), .isCA = true});
    const ByteVector bByA =
        MakeCertificate({.subject = b, .issuer = a, .key = keyB.get(), .signer = keyA.get(), .isCA = true});
    // Two link certificates of one name, each naming the other's key as its issuer's.
    const Name c{{"CN", "C"}};
    // The issuer is left out, so name matching has nothing to choose by; the key identifiers 1 and
    // 2 point at each other and close the circle.
    const ByteVector first = MakeCertificate({.subject = c,
                                              .key = keyA.get(),
                                              .signer = keyB.get(),
                                              .isCA = true,
                                              .subjectKeyID = KeyID(1),
                                              .authorityKeyID = KeyID(2)});
    const ByteVector second = MakeCertificate({.subject = c,
                                               .key = keyB.get(),
                                               .signer = keyA.get(),
                                               .isCA = true,
                                               .subjectKeyID = KeyID(2),
                                               .authorityKeyID = KeyID(1)});
    X509Store store = StoreOf({&aByB, &bByA, &first, &second});

    // Starting from each member shows that the end of the walk does not depend on where it enters
    // the circle.
    for (const ByteVector* certificate : {&aByB, &bByA, &first, &second}) {
        EXPECT_EQ(Verify(store, *certificate), X509StoreStatus::IssuerNotFound);
    }
}

TEST(X509Store, KeepsToThePathLengthConstraints)
{
    const Authority root = Root("Root", 1);
    // The limit counts the CAs below the one that carries it, without the certificate being
    // verified. Under Upper the signer has one such CA, Lower, so a limit of 0 is exceeded and 1
    // is enough.
    for (const long limit : {0L, 1L}) {
        SCOPED_TRACE(limit);
        const Authority upper = SubordinateCA(root, "Upper", 2, {.pathLength = limit});
        const Authority lower = SubordinateCA(upper, "Lower", 3);
        X509Store store = StoreOf({&root.certificate, &upper.certificate, &lower.certificate});
        EXPECT_EQ(Verify(store, Signer(lower)),
                  limit == 0 ? X509StoreStatus::PathLengthExceeded : X509StoreStatus::Verified);
        // Lower is the certificate verified here, so no CA stands between it and Upper, and even a
        // limit of 0 allows it.
        EXPECT_EQ(Verify(store, lower.certificate), X509StoreStatus::Verified);
    }
}

TEST(X509Store, RefusesAnIssuerThatIsNoCA)
{
    const Authority root = Root("Root", 1);
    // 0x8000 is the digital signature bit alone, without the one for signing certificates
    // (0x0400). Its signature on the signer is genuine, so the status names the issuer's role and
    // not the signature.
    const Authority notCA = SubordinateCA(root, "Not a CA", 2, {.keyUsage = 0x8000});
    X509Store store = StoreOf({&root.certificate, &notCA.certificate});
    EXPECT_EQ(Verify(store, Signer(notCA)), X509StoreStatus::IssuerNotCA);
}

// In the chain model only the certificate asked about is checked at the given time. Its issuer has
// to be valid at the moment the issued certificate begins, so signatures outlive the CA's own
// validity.
TEST(X509Store, ChecksEachIssuerAtTheStartOfWhatItIssued)
{
    const Authority root = Root("Root", 1, {.notAfter = Epoch + 2 * Year});
    const ByteVector signer = Signer(root, {0x42}, {.notBefore = Epoch + Year, .notAfter = Epoch + 5 * Year});
    // Begins a year after the root has ended, so it fails even at times when it is valid itself.
    const ByteVector late = Signer(root, {0x43}, {.notBefore = Epoch + 3 * Year, .notAfter = Epoch + 5 * Year});
    X509Store store = StoreOf({&root.certificate});

    struct Row {
        const ByteVector* certificate;
        Seconds time;
        X509StoreStatus status;
    };
    // Both limits count as valid: the first and last second pass, one second outside fails. The
    // last row is within its own dates at four years, but its root is checked at three years and
    // ended at two.
    const Row rows[] = {
        {&signer, Epoch + Year, X509StoreStatus::Verified},
        {&signer, Epoch + Year - 1, X509StoreStatus::NotYetValid},
        {&signer, Epoch + 5 * Year, X509StoreStatus::Verified},
        {&signer, Epoch + 5 * Year + 1, X509StoreStatus::Expired},
        {&signer, Epoch + 4 * Year, X509StoreStatus::Verified}, // The root has expired, but had not at the start.
        {&late, Epoch + 4 * Year, X509StoreStatus::Expired},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time - Epoch);
        EXPECT_EQ(Verify(store, *row.certificate, row.time), row.status);
    }
}

TEST(X509Store, RevokesFromTheRevocationDateOn)
{
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42});
    X509Store store = StoreOf({&root.certificate});
    const Seconds revoked = Epoch + Year;
    const Seconds lifted = Epoch + 2 * Year;
    // Serial 42 is listed twice: revoked with reason 1, then released with reason 8 a year later.
    // The entry for 41 is there to show that other serial numbers have no effect.
    ASSERT_EQ(store.AddCRL(DecodedCRL(CRLOf(root, {{{0x42}, revoked, 1}, {{0x42}, lifted, 8}, {{0x41}, Epoch, 2}}))),
              X509StoreStatus::Verified);

    struct Row {
        Seconds time;
        X509StoreStatus status;
        uint32_t reason;
    };
    // An entry applies from its very second on, and of several entries the latest one before the
    // given time decides.
    const Row rows[] = {
        {revoked - 1, X509StoreStatus::Verified, 0},
        {revoked, X509StoreStatus::Revoked, 1},
        {lifted - 1, X509StoreStatus::Revoked, 1},
        {lifted, X509StoreStatus::Verified, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time - Epoch);
        // The 99 shows that the reason is written on success too, where it has to become 0.
        uint32_t reason = 99;
        EXPECT_EQ(store.VerifyCertificate(Decoded(signer), At(row.time), reason), row.status);
        EXPECT_EQ(reason, row.reason);
    }

    // The second argument turns the revocation check off, so the revoked certificate verifies and
    // the reason is reset.
    store.SetOptions(1800, false);
    uint32_t reason = 99;
    EXPECT_EQ(store.VerifyCertificate(Decoded(signer), At(revoked), reason), X509StoreStatus::Verified);
    EXPECT_EQ(reason, 0u);
}

TEST(X509Store, FindsEveryRevokedSerialNumberAmongManyNames)
{
    // Names that differ in case, string type, white space and order of attributes are equal, and an order that did
    // not agree with that equality would lose the issuer or its CRL among the others.
    std::vector<Authority> roots;
    // The other roots give a sorted search something to go wrong in; with one or two names a wrong
    // order might still find its way.
    for (int i = 0; i < 24; ++i) roots.push_back(Root("CA " + std::to_string(i), static_cast<uint8_t>(i + 1)));
    // The reference stays valid because the vector does not grow after this.
    Authority& issuer = roots[13];
    issuer.name = {{"C", "UA", V_ASN1_PRINTABLESTRING}, {"O", "State Service"}, {"CN", "Country Signing CA"}};
    // The certificate made by Root carries the old name, so it is issued again under the new one
    // with the same key and key identifier.
    issuer.certificate = MakeCertificate({.subject = issuer.name,
                                          .key = issuer.key.get(),
                                          .serial = {0x55, 0x55},
                                          .isCA = true,
                                          .keyUsage = 0x0600,
                                          .subjectKeyID = issuer.keyID});
    // The same name in other words: changed case, a double space, another string type and another
    // order of attributes. The CRL and the signers use this form, the CA certificate uses the
    // first.
    const Name written{{"CN", "country  signing ca"}, {"C", "ua", V_ASN1_UTF8STRING}, {"O", "STATE SERVICE"}};

    // Serial numbers of different lengths, with and without the top bit, some of them the
    // beginning of others. A comparison that treats bytes as signed or ignores the length would
    // mix them up.
    const std::vector<ByteVector> revoked = {
        {0x01}, {0x01, 0x00}, {0x7F}, {0x80}, {0xFF}, {0xFF, 0x00, 0x01}, {0x12, 0x34, 0x56, 0x78, 0x9A}, {0xC3, 0xA9}};
    // Near misses of the revoked ones: {12 34 56 78} is the beginning of a revoked serial number,
    // and {01 01} differs from {01 00} in its last octet.
    const std::vector<ByteVector> kept = {{0x02}, {0x01, 0x01}, {0x7E}, {0xFE, 0xFF}, {0x12, 0x34, 0x56, 0x78}};
    std::vector<Revocation> entries;
    for (const ByteVector& serial : revoked) entries.push_back({serial, Epoch, 4});
    // These have reason 1 and the ones looked for have reason 4, so a hit on the wrong entry shows
    // in the reason.
    for (int i = 0; i < 200; ++i) entries.push_back({{0x20, static_cast<uint8_t>(i)}, Epoch, 1});
    // Shuffled so that the store cannot rely on sorted input; the fixed seed keeps the generator's
    // sequence the same in each run.
    std::shuffle(entries.begin(), entries.end(), std::mt19937(6));
    CRLSpec crl{.issuer = written, .signer = issuer.key.get(), .authorityKeyID = issuer.keyID};
    crl.revoked = entries;

    X509Store store;
    for (const Authority& root : roots) store.AddCertificate(Decoded(root.certificate));
    ASSERT_EQ(store.AddCRL(DecodedCRL(MakeCRL(crl))), X509StoreStatus::Verified);

    const auto signer = [&](const ByteVector& serial) { return Signer(issuer, serial, {.issuer = written}); };
    for (const ByteVector& serial : revoked) {
        SCOPED_TRACE(ToHex(serial));
        uint32_t reason = 0;
        EXPECT_EQ(store.VerifyCertificate(Decoded(signer(serial)), At(Epoch + Year), reason), X509StoreStatus::Revoked);
        EXPECT_EQ(reason, 4u);
    }
    for (const ByteVector& serial : kept) {
        SCOPED_TRACE(ToHex(serial));
        EXPECT_EQ(Verify(store, signer(serial)), X509StoreStatus::Verified);
    }
}

// Each refusal has its own status: no issuer in the store, an issuer without the right to sign
// CRLs, and a signature by a different key.
TEST(X509Store, KeepsOnlyCRLsOfACAThatMaySignThem)
{
    const Authority root = Root("Root", 1);
    // 0x0400 allows signing certificates but lacks the bit for CRLs, 0x0200.
    const Authority noCRLs = SubordinateCA(root, "No CRLs", 2, {.keyUsage = 0x0400});
    const Authority unknown = Root("Unknown", 3);
    X509Store store = StoreOf({&root.certificate, &noCRLs.certificate});

    // Names the root as issuer but is signed with the key of an authority that the store does not
    // hold.
    CRLSpec badlySigned;
    badlySigned.signer = unknown.key.get();
    EXPECT_EQ(store.AddCRL(DecodedCRL(CRLOf(unknown, {}))), X509StoreStatus::CRLIssuerNotFound);
    EXPECT_EQ(store.AddCRL(DecodedCRL(CRLOf(noCRLs, {}))), X509StoreStatus::IssuerNotCA);
    EXPECT_EQ(store.AddCRL(DecodedCRL(CRLOf(root, {}, badlySigned))), X509StoreStatus::SignatureError);
    // Index 0 is out of range, so none of the three refused CRLs was kept.
    EXPECT_THROW_TEXT(store.CRL(0), std::out_of_range, "X.509 store - index out of range");
    EXPECT_EQ(store.AddCRL(DecodedCRL(CRLOf(root, {}))), X509StoreStatus::Verified);
    // An empty issuer and an empty key identifier set no condition, so this counts all CRLs in the
    // store.
    EXPECT_EQ(store.FindCRLs({}, {}).size(), 1u);
}

TEST(X509Store, TakesACRLInThePlaceOfAnOlderOneOfItsIssuerAndNoOlderOne)
{
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42});
    X509Store store = StoreOf({&root.certificate});
    // Of the four, only this one revokes the signer, so the signer's status tells which CRL is in
    // force.
    const X509CRL newer = DecodedCRL(CRLOf(root, {{{0x42}, Epoch, 1}}, {.thisUpdate = Epoch + Day, .number = 2}));
    const X509CRL older = DecodedCRL(CRLOf(root, {}, {.thisUpdate = Epoch, .number = 1}));
    const X509CRL sameDay = DecodedCRL(CRLOf(root, {}, {.thisUpdate = Epoch + Day, .number = 1}));
    const X509CRL later = DecodedCRL(CRLOf(root, {}, {.thisUpdate = Epoch + 2 * Day, .number = 3}));

    ASSERT_EQ(store.AddCRL(older), X509StoreStatus::Verified);
    ASSERT_EQ(store.AddCRL(newer), X509StoreStatus::Verified);
    // The newer CRL has replaced the older one instead of standing beside it.
    EXPECT_EQ(store.FindCRLs({}, {}).size(), 1u);
    EXPECT_EQ(Verify(store, signer), X509StoreStatus::Revoked);
    EXPECT_TRUE(store.HasLaterCRL(older));
    // Both have the same date, so the CRL number decides: 2 is later than 1. A CRL is not later
    // than itself, as the next check of the newer one shows.
    EXPECT_TRUE(store.HasLaterCRL(sameDay)) << "by its number";
    EXPECT_FALSE(store.HasLaterCRL(newer));

    // Expired means here that a later CRL is already held. Taking an older one would bring a
    // revoked certificate back to life.
    EXPECT_EQ(store.AddCRL(older), X509StoreStatus::Expired);
    EXPECT_EQ(store.AddCRL(sameDay), X509StoreStatus::Expired);
    EXPECT_EQ(Verify(store, signer), X509StoreStatus::Revoked) << "the newer CRL stays";
    // Adding the CRL that is already held succeeds, so a repeated import does no harm.
    EXPECT_EQ(store.AddCRL(newer), X509StoreStatus::Verified) << "the same CRL again";
    ASSERT_EQ(store.AddCRL(later), X509StoreStatus::Verified);
    EXPECT_EQ(store.FindCRLs({}, {}).size(), 1u);
    EXPECT_EQ(Verify(store, signer), X509StoreStatus::Verified) << "the later CRL has taken the newer one's place";

    store.RemoveCRL(later, false);
    // Nothing comes back after the removal: the CRLs that were replaced are gone for good.
    EXPECT_TRUE(store.FindCRLs({}, {}).empty());
}

TEST(X509Store, TellsWhetherACRLIsCurrent)
{
    const Authority root = Root("Root", 1);
    X509Store store = StoreOf({&root.certificate});
    ASSERT_EQ(store.AddCRL(DecodedCRL(CRLOf(root, {}, {.thisUpdate = Epoch, .nextUpdate = Epoch + Year}))),
              X509StoreStatus::Verified);
    const X509DN issuer = Decoded(root.certificate).SubjectDN();

    // Both thisUpdate and nextUpdate count as current; one second before or after does not.
    EXPECT_TRUE(store.HasValidCRL(issuer, root.keyID, At(Epoch)));
    EXPECT_TRUE(store.HasValidCRL(issuer, root.keyID, At(Epoch + Year)));
    EXPECT_FALSE(store.HasValidCRL(issuer, root.keyID, At(Epoch - 1)));
    EXPECT_FALSE(store.HasValidCRL(issuer, root.keyID, At(Epoch + Year + 1)));
    // An empty key identifier is compared as it is here, whereas for FindCRLs it means no
    // condition.
    EXPECT_FALSE(store.HasValidCRL(issuer, {}, At(Epoch))) << "the key identifier must be the same";
    EXPECT_FALSE(store.HasValidCRL(Decoded(Root("Other", 2).certificate).SubjectDN(), root.keyID, At(Epoch)));
}

TEST(X509Store, RequiresTheUsagesAskedFor)
{
    const Authority root = Root("Root", 1);
    // Has no extended key usage, which leaves every purpose open.
    const ByteVector any = Signer(root, {0x01});
    const ByteVector client = Signer(root, {0x02}, {.purposes = {"1.3.6.1.5.5.7.3.4", "1.3.6.1.5.5.7.3.2"}});
    const ByteVector server = Signer(root, {0x03}, {.purposes = {"1.3.6.1.5.5.7.3.2", "1.3.6.1.5.5.7.3.1"}});
    X509Store store = StoreOf({&root.certificate});

    struct Row {
        const ByteVector* certificate;
        uint32_t usage;
        X509StoreStatus status;
    };
    // Several usages may be joined with a bitwise or. CRL signing is judged by the key usage and
    // not by the purposes, and its absence is reported as IssuerNotCA rather than InvalidUsage.
    const Row rows[] = {
        {&any, X509Usage::ServerAuthentication | X509Usage::ClientAuthentication, X509StoreStatus::Verified},
        {&client, X509Usage::ClientAuthentication, X509StoreStatus::Verified},
        {&client, X509Usage::ServerAuthentication, X509StoreStatus::InvalidUsage},
        {&server, X509Usage::ServerAuthentication | X509Usage::ClientAuthentication, X509StoreStatus::Verified},
        {&any, X509Usage::CRLSigning, X509StoreStatus::IssuerNotCA}, // Its key usage is for signatures alone.
        {&root.certificate, X509Usage::CRLSigning, X509StoreStatus::Verified},
    };
    for (const Row& row : rows) {
        uint32_t reason = 0;
        EXPECT_EQ(store.VerifyCertificate(Decoded(*row.certificate), At(Epoch + Year), reason, row.usage), row.status);
    }
}

// The order of the calls matters: IsChecked clears the mark when it finds it outdated, so a
// question that failed once keeps failing until MarkVerified is called again.
TEST(X509Store, RemembersAVerificationForTheCacheTime)
{
    const Authority root = Root("Root", 1);
    StoredCertificate stored(Decoded(root.certificate), "");
    EXPECT_FALSE(stored.IsChecked(1800, 1000, 7));
    EXPECT_THROW_TEXT(stored.Status(), InvalidState, "X.509 store - certificate not checked");
    stored.MarkVerified(1000, 7);
    // Marked at 1000 and good for 1800 seconds, the mark holds up to and including 2800.
    EXPECT_TRUE(stored.IsChecked(1800, 2800, 7));
    EXPECT_EQ(stored.Status(), X509StoreStatus::Verified);
    EXPECT_FALSE(stored.IsChecked(1800, 2801, 7));
    EXPECT_FALSE(stored.IsChecked(1800, 1000, 7)) << "the mark is gone";
    stored.MarkVerified(1000, 7);
    // The last argument has to equal the number given to MarkVerified. A change of the store makes
    // old verdicts void, even within the cache time.
    EXPECT_FALSE(stored.IsChecked(1800, 1000, 8)) << "the store has changed";
    EXPECT_FALSE(stored.IsChecked(1800, 1000, 7)) << "the mark is gone";

    X509Store store = StoreOf({&root.certificate});
    ASSERT_EQ(Verify(store, root.certificate), X509StoreStatus::Verified);
    EXPECT_TRUE(store.IsCertificateVerified(Decoded(root.certificate)));
}

// Two certificates are the same to the store when their names are equal and their key identifiers
// do not differ. A missing key identifier differs from none.
TEST(X509Store, HoldsOneCertificateOfEachIdentity)
{
    const Authority root = Root("Root", 1);
    const ByteVector withoutKeyID = Signer(root, {0x01}, {.subject = {{"CN", "Holder"}}});
    // "holder" equals "Holder", as names are compared without regard to case.
    const ByteVector sameName = Signer(root, {0x02}, {.subject = {{"CN", "holder"}}, .subjectKeyID = KeyID(5)});
    const ByteVector first = Signer(root, {0x03}, {.subject = {{"CN", "Keyed"}}, .subjectKeyID = KeyID(6)});
    const ByteVector second = Signer(root, {0x04}, {.subject = {{"CN", "Keyed"}}, .subjectKeyID = KeyID(7)});
    X509Store store;

    EXPECT_TRUE(store.AddCertificate(Decoded(root.certificate)));
    EXPECT_FALSE(store.AddCertificate(Decoded(root.certificate)));
    EXPECT_TRUE(store.AddCertificate(Decoded(withoutKeyID)));
    EXPECT_FALSE(store.AddCertificate(Decoded(sameName))) << "a certificate without a key identifier matches any";
    EXPECT_TRUE(store.AddCertificate(Decoded(first)));
    // Same name as the one before but another key identifier, so both have their place, as a CA's
    // certificates for successive keys need.
    EXPECT_TRUE(store.AddCertificate(Decoded(second)));
    EXPECT_EQ(store.CertificateCount(), 4u);
    // The first argument turns the filter on and the second chooses between CAs and the others: 1
    // root and 3 signers make the 4.
    EXPECT_EQ(store.CertificateCount(true, true), 1u);
    EXPECT_EQ(store.CertificateCount(true, false), 3u);
    // The index counts within the filtered certificates in their order of adding: Holder is 0, and
    // the two named Keyed are 1 and 2.
    EXPECT_EQ(ToVector(store.Certificate(2, true, false).BEREncode()), second);
    EXPECT_THROW_TEXT(store.Certificate(3, true, false), std::out_of_range, "X.509 store - index out of range");
    EXPECT_THROW_TEXT(store.Certificate(4), std::out_of_range, "X.509 store - index out of range");

    store.RemoveCertificate(Decoded(first));
    EXPECT_EQ(store.CertificateCount(), 3u);
    EXPECT_EQ(store.FindCertificatesByKeyID(KeyID(7)).size(), 1u);
    EXPECT_TRUE(store.FindCertificatesByKeyID(KeyID(6)).empty());
    // An empty key identifier finds the certificates that have none, here Holder, and does not
    // stand for all of them.
    EXPECT_EQ(store.FindCertificatesByKeyID({}).size(), 1u);

    X509Store noCAs = StoreOf({&withoutKeyID});
    EXPECT_THROW_TEXT(noCAs.Certificate(0, true, true), std::out_of_range, "X.509 store - index out of range");
}

// Serial numbers are unique for one issuer only, so both signers have 5. An empty issuer or serial
// number leaves that condition out.
TEST(X509Store, FindsCertificatesByIssuerAndSerialNumber)
{
    const Authority root = Root("Root", 1);
    const Authority other = Root("Other", 2);
    const ByteVector a = Signer(root, {0x05}, {.subject = {{"CN", "A"}}});
    const ByteVector b = Signer(other, {0x05}, {.subject = {{"CN", "B"}}});
    X509Store store = StoreOf({&root.certificate, &a, &b});
    const X509DN rootName = Decoded(root.certificate).SubjectDN();
    const ByteVector five = {0x05};

    EXPECT_EQ(EncodingsOf(store.FindCertificates(rootName, five)), std::vector<ByteVector>{a});
    EXPECT_EQ(EncodingsOf(store.FindCertificates({}, five)), (std::vector<ByteVector>{a, b}));
    // The root is found too, since it is its own issuer.
    EXPECT_EQ(EncodingsOf(store.FindCertificates(rootName, {})), (std::vector<ByteVector>{root.certificate, a}));
    EXPECT_TRUE(store.FindCertificates(rootName, ByteVector{0x06}).empty());
}

/// OpenSSL's verdict on the leaf under the root, with the CRL, at the time.
int OpenSSLVerdict(const ByteVector& root, const ByteVector& leaf, const ByteVector& crl, Seconds time)
{
    const OpenSSL::Ptr<X509_STORE> store = OpenSSL::Own(X509_STORE_new());
    const OpenSSL::Ptr<X509> trusted = OpenSSL::Decode(d2i_X509, root);
    const OpenSSL::Ptr<X509_CRL> list = OpenSSL::Decode(d2i_X509_CRL, crl);
    // The store takes its own reference to the certificate, and to the CRL below, so the smart
    // pointers here may release theirs.
    OpenSSL::Check(X509_STORE_add_cert(store.get(), trusted.get()));
    OpenSSL::Check(X509_STORE_add_crl(store.get(), list.get()));
    // Without this flag OpenSSL does not look at the CRL at all. It checks the leaf alone, which
    // is enough under a single root.
    X509_STORE_set_flags(store.get(), X509_V_FLAG_CRL_CHECK);
    const OpenSSL::Ptr<X509> subject = OpenSSL::Decode(d2i_X509, leaf);
    // Declared last and so freed first, before the store and the leaf that it works on.
    const OpenSSL::Ptr<X509_STORE_CTX> context = OpenSSL::Own(X509_STORE_CTX_new());
    OpenSSL::Check(X509_STORE_CTX_init(context.get(), store.get(), subject.get(), nullptr));
    X509_STORE_CTX_set_time(context.get(), 0, static_cast<time_t>(time));
    // The result is not needed, as the error code read next is X509_V_OK on success.
    X509_verify_cert(context.get());
    return X509_STORE_CTX_get_error(context.get());
}

// Certificates and CRL come from the library's own CA code here and not from the test helpers, so
// OpenSSL judges the issuing side as well as the store.
TEST(X509Store, AgreesWithOpenSSLOnWhatOurOwnCAIssues)
{
    for (const std::string kind : {"RSA", "ECDSA"}) {
        SCOPED_TRACE(kind);
        X509CertificateParameters rootNames("Own Root/UA");
        rootNames.isCA = true;
        const X509Certificate root =
            CreateSelfSignedCertificate(rootNames, *KeyPair(kind).ours, "SHA-256", 1, GlobalPseudoRNG);
        X509CA ca(root, *KeyPair(kind).ours, "SHA-256");
        const X509CertificateParameters leafNames("Own Signer/UA");
        const PKCS10Request request =
            CreatePKCS10Request(leafNames, *KeyPair("ECDSA 2").ours, "SHA-256", GlobalPseudoRNG);
        // Both certificates are signed from one request, so they share name and key, and the CRL
        // must hit one without the other.
        const X509Certificate kept =
            ca.SignRequest(request, GlobalPseudoRNG, 2, leafNames.start, leafNames.end, {}, {}, leafNames);
        const X509Certificate revoked =
            ca.SignRequest(request, GlobalPseudoRNG, 3, leafNames.start, leafNames.end, {}, {}, leafNames);
        // One reading of the clock serves all dates: the CRL was issued 900 seconds ago, the
        // revocation took effect 600 seconds ago, and the next update is a day ahead, so both
        // libraries see a current CRL at this time.
        const int64_t now = SystemTimeSeconds();
        const std::vector<X509CRLEntry> entries = {X509CRLEntry(revoked, X509Time(now - 600), 1)};
        const X509CRL crl =
            ca.NewCRL(entries, 1, static_cast<uint32_t>(now - 900), static_cast<uint32_t>(now + Day), GlobalPseudoRNG);

        X509Store store;
        store.AddCertificate(root);
        ASSERT_EQ(store.AddCRL(crl), X509StoreStatus::Verified);
        const ByteVector rootBytes = ToVector(root.BEREncode());
        const ByteVector crlBytes = ToVector(crl.BEREncode());
        struct Row {
            const X509Certificate* leaf;
            X509StoreStatus ours;
            int theirs;
        };
        // The two codes stand side by side because each library has its own; what must agree is
        // verified against revoked.
        for (const Row& row : {Row{&kept, X509StoreStatus::Verified, X509_V_OK},
                               Row{&revoked, X509StoreStatus::Revoked, X509_V_ERR_CERT_REVOKED}}) {
            uint32_t reason = 0;
            EXPECT_EQ(store.VerifyCertificate(*row.leaf, X509Time(now), reason), row.ours);
            EXPECT_EQ(reason, row.ours == X509StoreStatus::Revoked ? 1u : 0u);
            EXPECT_EQ(OpenSSLVerdict(rootBytes, ToVector(row.leaf->BEREncode()), crlBytes, now), row.theirs);
        }
    }
}

/// Link certificates by which a CA's new key vouches for its old one, dated back to the old key's certificate: in the
/// chain model the signer is checked at that date, before its own certificate begins.
const std::map<std::string, X509StoreStatus> RefusedByTheChainModel = {
    {"IE-4e7f24a4.cer", X509StoreStatus::NotYetValid}, // Signed 2020 by IE-a1866a3a.cer, valid from 2025.
    {"JP-4bfdbf58.cer", X509StoreStatus::NotYetValid}, // Signed 2013 by JP-5434b41e.cer, valid from 2015.
};

TEST(X509Store, VerifiesEveryCountrySigningCertificateUnderItsSigner)
{
    SKIP_WITHOUT_CORPUS();
    X509Store store;
    // The cases are read once and used twice, since the store has to be complete before the first
    // verification: a signer may come later in the list than what it signed.
    const std::vector<Case> cases = ReadCorpusCases("csca.txt");
    // The result is not checked, as a link and a root of one key share an identity and one of them
    // is turned away or replaced.
    for (const Case& entry : cases) store.AddCertificate(Decoded(ReadCorpusFile("csca/" + entry.Name())));

    size_t links = 0;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.Name());
        const X509Certificate certificate = Decoded(ReadCorpusFile("csca/" + entry.Name()));
        const X509Certificate signer = Decoded(ReadCorpusFile("csca/" + entry.Text("signed_by")));
        uint32_t reason = 0;
        const auto refused = RefusedByTheChainModel.find(entry.Name());
        // Checked at the certificate's own start, so the verdict does not change with the day of
        // the test. Certificates without an entry in the table above must verify; the others must
        // give the status listed there.
        EXPECT_EQ(store.VerifyCertificate(certificate, certificate.StartTime(), reason),
                  refused == RefusedByTheChainModel.end() ? X509StoreStatus::Verified : refused->second);
        // The issuer that the store has found holds the signer's key, wherever that key's certificate came from.
        EXPECT_EQ(ToHex(store.BuildChain(certificate).front()->RawPublicKey()), ToHex(signer.RawPublicKey()));
        if (!certificate.IsRoot()) ++links;
    }
    // Makes sure that the corpus held certificates other than roots; otherwise the search for
    // issuers would have passed without being tried.
    EXPECT_GT(links, 0u);
}

} // namespace

TEST(X509Store, RefusesASignatureThatLeavesBitsUnused)
{
    const Authority root = Root("Root", 1);
    // Not const, because one octet is changed below. The signature octets stay as they are, and
    // only the count in front of them becomes 1.
    ByteVector signer = Signer(root);
    // The signature BIT STRING ends the certificate; its first octet counts the unused bits.
    signer[signer.size() - Decoded(signer).Signature().size() - 1] = 0x01;
    // Asserted first, so that the test stops if the change hit the wrong octet and left a valid
    // certificate.
    ASSERT_FALSE(VerifiesUnder(signer, root.certificate)) << "OpenSSL refuses it";

    X509Store store = StoreOf({&root.certificate});
    EXPECT_EQ(Verify(store, signer), X509StoreStatus::SignatureError);
    // An unchanged signer of the same root verifies, so the refusal above comes from the count
    // alone.
    EXPECT_EQ(Verify(store, Signer(root)), X509StoreStatus::Verified);
}
