/*
 * Exercises the certificate store both in memory and over a folder of .cer, .crt and .crl files.
 * Most tests build a small PKI, add its certificates and CRLs or write them as files, and then ask
 * for the verdict on a signer's certificate, since that shows which root and which CRL are in
 * force. What was added is often checked again through a second store opened on the same folder,
 * because a reload must reach the same state. Where the rules of path validation are subtle,
 * OpenSSL gives its verdict on the same objects. Helpers turn failed calls into exceptions through
 * Require.
 */
#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPKI.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>

using namespace TestPKI;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

using Store = Handle<ICPCertificatesStore>;

// Throws for a time that the library cannot express, so a test does not go on with a zeroed time.
HostTime TimeAt(Seconds seconds)
{
    HostTime time{};
    if (!Library().SecondsToTime(seconds, &time)) throw std::runtime_error("no such time");
    return time;
}

Handle<ICPCertificate> CertificateOf(const ByteVector& der)
{
    return Decoded<ICPCertificate>(EntityType::CPCertificate, der);
}

Handle<ICPCRL> CRLEntityOf(const ByteVector& der)
{
    return Decoded<ICPCRL>(EntityType::CPCRL, der);
}

Store NewStore()
{
    return Create<ICPCertificatesStore>(EntityType::CPCertificateStore);
}

// Open also loads: the result already holds what the folder's files contain.
Store StoreOver(const std::string& folder)
{
    Store store = NewStore();
    Require(store->Open(folder.c_str()));
    return store;
}

// Pairs the two outputs of CheckCertificate, so that one comparison covers both and a failure
// prints both. The reason is that of the revocation, and 0 where there is none.
struct Verdict {
    uint32_t status;
    uint32_t reason;

    bool operator==(const Verdict&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Verdict& verdict)
{
    return out << "status " << verdict.status << ", reason " << verdict.reason;
}

Verdict Check(ICPCertificatesStore* store, const ByteVector& certificate, Seconds time = Epoch + Year)
{
    const HostTime at = TimeAt(time);
    // The value 99 is no expected result. If the call succeeded without writing an output, the
    // comparison would show it.
    Verdict verdict{99, 99};
    Require(store->CheckCertificate(CertificateOf(certificate), &at, &verdict.status, &verdict.reason));
    return verdict;
}

constexpr Verdict Good{X509StoreStatusId::Verified, 0};

// With a filter of 0 all certificates count, whatever the type; with 1 only those of the given
// type do.
uint32_t CountOf(ICPCertificatesStore* store, int32_t filter = 0, int32_t type = 0)
{
    uint32_t count = 99;
    Require(store->GetCertificatesCount(filter, type, &count));
    return count;
}

template <class Interface>
ByteVector EncodingOf(const Handle<Interface>& entity)
{
    return Encoded(entity);
}

std::string FileNameOf(const ByteVector& certificate)
{
    char name[256] = {};
    Require(CertificateOf(certificate)->GetFileName(name));
    return name;
}

Handle<ICPCertificateNames> NamesOf(const std::string& commonName, const std::string& country)
{
    Handle<ICPCertificateNames> names = Create<ICPCertificateNames>(EntityType::CPCertificateNames);
    // Clear has to come first: a new names entity holds no names yet, and the store would take it
    // for no restriction at all.
    Require(names->Clear());
    Require(names->SetCommonName(commonName.c_str()));
    Require(names->SetLocation(country.c_str(), nullptr, nullptr));
    return names;
}

/// The encodings of all the stored certificates, sorted.
std::vector<ByteVector> HeldBy(ICPCertificatesStore* store)
{
    std::vector<ByteVector> held;
    for (uint32_t index = 0; index < CountOf(store); ++index) {
        Handle<ICPCertificate> certificate;
        Require(store->GetCertificateAt(index, certificate.Out()));
        held.push_back(EncodingOf(certificate));
    }
    // The order in the store follows the adds or the files, so two stores are compared by their
    // sorted contents.
    std::ranges::sort(held);
    return held;
}

/// OpenSSL's verdict on the certificate under the trusted root, with the CA certificates between them untrusted. With
/// CRLs it checks the certificate's revocation, with the support of RFC 5280's CRLs of every scope.
int OpenSSLVerdict(const ByteVector& certificate, const ByteVector& root, const std::vector<ByteVector>& between,
                   Seconds time, const std::vector<ByteVector>& crls = {})
{
    const auto store = OpenSSL::Own(X509_STORE_new());
    // The store takes a reference of its own, so the decoded certificate may go at the end of the
    // statement.
    OpenSSL::Check(X509_STORE_add_cert(store.get(), OpenSSL::Decode(d2i_X509, root).get()));
    for (const ByteVector& crl : crls) {
        OpenSSL::Check(X509_STORE_add_crl(store.get(), OpenSSL::Decode(d2i_X509_CRL, crl).get()));
    }
    // The CRL check is switched on only with CRLs at hand; without one, OpenSSL would report a
    // missing CRL in place of the verdict on the path.
    if (!crls.empty()) {
        OpenSSL::Check(X509_STORE_set_flags(store.get(), X509_V_FLAG_CRL_CHECK | X509_V_FLAG_EXTENDED_CRL_SUPPORT));
    }
    // The deleter frees the stack together with its certificates, whose ownership passes to it by
    // release() below.
    const std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> untrusted(
        sk_X509_new_null(), [](STACK_OF(X509) * stack) { sk_X509_pop_free(stack, X509_free); });
    for (const ByteVector& ca : between)
        OpenSSL::Check(sk_X509_push(untrusted.get(), OpenSSL::Decode(d2i_X509, ca).release()));
    const auto subject = OpenSSL::Decode(d2i_X509, certificate);
    const auto context = OpenSSL::Own(X509_STORE_CTX_new());
    OpenSSL::Check(X509_STORE_CTX_init(context.get(), store.get(), subject.get(), untrusted.get()));
    // Replaces the current time, so that the verdict does not depend on the day of the run.
    X509_STORE_CTX_set_time(context.get(), 0, static_cast<time_t>(time));
    // A result other than 1 is explained by the error kept in the context, which the callers
    // compare with X509_V_ERR codes.
    return X509_verify_cert(context.get()) == 1 ? X509_V_OK : X509_STORE_CTX_get_error(context.get());
}

std::string PEM(const ByteVector& certificate)
{
    char* base64 = Library().BytesToBase64(In(certificate));
    // The text is copied before the library's buffer is given back. A null result gives an empty
    // body.
    const std::string text = base64 ? base64 : "";
    Library().Free(base64);
    return "-----BEGIN CERTIFICATE-----\n" + text + "\n-----END CERTIFICATE-----\n";
}

} // namespace

// A new store works without a folder; Close makes it refuse work, and Load makes it usable again
// but empty.
TEST(CertificateStore, WorksInMemoryUntilItIsOpenedOnAFolder)
{
    const Authority root = Root("Root", 1);
    Store store = NewStore();
    EXPECT_EQ(store->IsLoaded(), 1);
    // Not empty beforehand, so the empty directory name must have been written by the call.
    char directory[16] = "x";
    EXPECT_EQ(store->GetDirectory(directory), Status::Ok);
    EXPECT_STREQ(directory, "");

    EXPECT_EQ(store->AddCertificate(CertificateOf(root.certificate)), Status::Ok);
    EXPECT_EQ(CountOf(store), 1u);
    EXPECT_EQ(Check(store, Signer(root)), Good);

    EXPECT_EQ(store->Close(), Status::Ok);
    EXPECT_EQ(store->IsLoaded(), 0);
    uint32_t count = 0;
    // A closed store answers WrongState instead of a count of 0, so a caller can tell closed from
    // empty.
    EXPECT_EQ(store->GetCertificatesCount(0, 0, &count), Status::WrongState);
    EXPECT_EQ(store->AddCertificate(CertificateOf(root.certificate)), Status::WrongState);
    EXPECT_EQ(store->Load(), Status::Ok);
    EXPECT_EQ(CountOf(store), 0u) << "what was only in memory is gone";
}

// Of the four objects added, three get files. The certificate added in memory only is counted now
// but must be missing after the folder is opened again.
TEST(CertificateStore, KeepsWhatItAddsInItsFolder)
{
    const TemporaryFolder folder;
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42});
    {
        // The inner block lets go of the store before the folder is listed and read again, so the
        // result rests on the files alone.
        Store store = StoreOver(folder.Path());
        ASSERT_EQ(store->AddCertificate(CertificateOf(root.certificate)), Status::Ok);
        ASSERT_EQ(store->AddCertificateEncoded(In(signer)), Status::Ok);
        ASSERT_EQ(store->AddCRLEncoded(In(CRLOf(root, {{{0x42}, Epoch + Year, 1}}))), Status::Ok);
        ASSERT_EQ(store->AddCertificateInMemoryEncoded(In(Signer(root, {0x43}, {.subject = {{"CN", "Other"}}}))),
                  Status::Ok);
        EXPECT_EQ(CountOf(store), 3u);
    }
    // A certificate's file is named by its common name and serial number in hex, a CRL's by the
    // common name of its issuer and the key identifier.
    EXPECT_THAT(folder.Names(),
                ElementsAre("Document Signer-42.cer", "Root-01.cer", "Root-" + ToHex(root.keyID) + ".crl"));
    EXPECT_EQ(ReadBytes(folder.PathOf("Root-01.cer")), root.certificate);

    Store reopened = StoreOver(folder.Path());
    EXPECT_EQ(CountOf(reopened), 2u);
    // The CRL dates the revocation at Epoch + Year. One second earlier the certificate is still
    // good; at that very second it counts as revoked.
    EXPECT_EQ(Check(reopened, signer, Epoch + Year - 1), Good);
    EXPECT_EQ(Check(reopened, signer, Epoch + Year), (Verdict{X509StoreStatusId::Revoked, 1}));
}

// A certificate that the store refuses must leave no trace on the disk either, or the next load
// would see a file that the store did not accept.
TEST(CertificateStore, WritesNoFileForACertificateThatItWouldNotHold)
{
    const TemporaryFolder folder;
    const Authority root = Root("Root", 1);
    const Authority other = Root("Other", 2);
    // The same subject and no key identifier, from another issuer: the store would keep the first.
    const ByteVector first = Signer(root, {0x01});
    const ByteVector second = Signer(other, {0x02});
    // Its issuer's, its serial number and its name, but another key.
    const ByteVector copy = Signer(root, {0x01});
    Store store = StoreOver(folder.Path());
    ASSERT_EQ(store->AddCertificateEncoded(In(first)), Status::Ok);
    // With the file gone, adding the same certificate shows two things at once: it is no error to
    // add it twice, and its file comes back.
    std::filesystem::remove(folder.PathOf("Document Signer-01.cer"));

    EXPECT_EQ(store->AddCertificateEncoded(In(first)), Status::Ok) << "the same certificate: its file is written again";
    // Both refused certificates are tried with and without a file, so the rule holds for the
    // contents of the store and not only for its folder.
    EXPECT_EQ(store->AddCertificateEncoded(In(second)), Status::TransformationFailed);
    EXPECT_EQ(store->AddCertificateInMemoryEncoded(In(second)), Status::TransformationFailed);
    EXPECT_EQ(store->AddCertificateEncoded(In(copy)), Status::TransformationFailed);
    EXPECT_EQ(store->AddCertificateInMemoryEncoded(In(copy)), Status::TransformationFailed);
    EXPECT_THAT(folder.Names(), ElementsAre("Document Signer-01.cer"));
    EXPECT_EQ(ReadBytes(folder.PathOf("Document Signer-01.cer")), first);
    EXPECT_EQ(CountOf(store), 1u);
}

// Mixes good files with broken, empty, foreign and orphaned ones. Loading must take the good ones
// and must not stop at the others.
TEST(CertificateStore, LoadsEveryReadableFileAndPassesOverTheOthers)
{
    const TemporaryFolder folder;
    const Authority root = Root("Root", 1);
    const Authority second = Root("Second", 2);
    const Authority orphan = Root("Orphan", 3);
    WriteBytes(folder.PathOf("root.cer"), root.certificate);
    // Covers two variations in one file: the extension in capitals and the contents in PEM.
    WriteBytes(folder.PathOf("second.CRT"), ToBytes(PEM(second.certificate)));
    WriteBytes(folder.PathOf("broken.cer"), ByteVector(root.certificate.begin(), root.certificate.end() - 9));
    WriteBytes(folder.PathOf("empty.cer"), ByteVector{});
    // A proper certificate, but the extension .der is not among those that the store reads.
    WriteBytes(folder.PathOf("other.der"), Root("Other", 4).certificate);
    const ByteVector crl = CRLOf(root, {});
    WriteBytes(folder.PathOf("root.crl"), crl);
    // The certificate of this issuer is in no file, so nothing in the store can vouch for the CRL.
    WriteBytes(folder.PathOf("orphan.crl"), CRLOf(orphan, {}));
    // The SEQUENCE announces three bytes, but only two follow.
    WriteBytes(folder.PathOf("broken.crl"), ByteVector{0x30, 0x03, 0x02, 0x01});

    Store store = StoreOver(folder.Path());
    // Only root.cer and second.CRT are taken.
    EXPECT_EQ(CountOf(store), 2u);
    EXPECT_EQ(Check(store, Signer(second)), Good);
    Handle<ICPCRL> kept;
    ASSERT_EQ(store->GetCRL(0, kept.Out()), Status::Ok);
    EXPECT_EQ(EncodingOf(kept), crl);
    EXPECT_EQ(store->GetCRL(1, kept.Out()), Status::EndOfList) << "a CRL without its issuer is not kept";
}

// The common name in a certificate is chosen by whoever issued it, so it must not be able to lead
// a file out of the folder or give it a name that the system cannot take.
TEST(CertificateStore, NamesItsFilesSafelyInsideItsFolder)
{
    // The store's folder lies inside another temporary one, where a file that got out by ".."
    // would show.
    const TemporaryFolder parent;
    const std::string folder = parent.PathOf("store");
    std::filesystem::create_directory(folder);
    const Authority root = Root("Root", 1);
    struct Row {
        std::string commonName;
        std::string fileName;
    };
    // In turn: path separators, characters that file names may not have and a tab, a name cut to
    // 64 characters, a device name of Windows whose dot is replaced, and a subject without a
    // common name.
    const Row rows[] = {
        {"..\\..\\evil/name", ".._.._evil_name-01.cer"},
        {"a:b*c?d\"e<f>g|h\ti", "a_b_c_d_e_f_g_h_i-02.cer"},
        {std::string(100, 'x'), std::string(64, 'x') + "-03.cer"},
        {"NUL.txt", "NUL_txt-04.cer"},
        {"", "-05.cer"},
    };
    Store store = StoreOver(folder);
    ASSERT_EQ(store->AddCertificate(CertificateOf(root.certificate)), Status::Ok);
    std::vector<std::string> expected = {"Root-01.cer"};
    uint8_t serial = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fileName);
        // An empty common name means here that the subject has none at all, only a country.
        const Name subject = row.commonName.empty() ? Name{{"C", "UA"}} : Name{{"CN", row.commonName}};
        const ByteVector signer = Signer(root, {serial++}, {.subject = subject});
        // GetFileName of the certificate must agree with the name that the store gives the file,
        // which is checked after the loop.
        EXPECT_EQ(FileNameOf(signer), row.fileName);
        EXPECT_EQ(store->AddCertificate(CertificateOf(signer)), Status::Ok);
        expected.push_back(row.fileName);
    }
    std::ranges::sort(expected);
    EXPECT_EQ(NamesIn(folder), expected);
    EXPECT_THAT(parent.Names(), ElementsAre("store"));
    // The root and the five signers are all read back, so each name made for a file is also one
    // that the load finds.
    EXPECT_EQ(CountOf(StoreOver(folder)), 6u);
}

// The CRL in place revokes the signer. If a refused one displaced it, in memory or in the file,
// the verdict would turn good.
TEST(CertificateStore, NeverLetsARefusedCRLTakeTheStoredOnesPlace)
{
    const TemporaryFolder folder;
    const Authority root = Root("Root", 1);
    const Authority impostor = Root("Impostor", 2);
    const ByteVector signer = Signer(root, {0x42});
    const ByteVector genuine = CRLOf(root, {{{0x42}, Epoch, 1}}, {.number = 1});
    const std::string file = "Root-" + ToHex(root.keyID) + ".crl";
    Store store = StoreOver(folder.Path());
    ASSERT_EQ(store->AddCertificate(CertificateOf(root.certificate)), Status::Ok);
    ASSERT_EQ(store->AddCRL(CRLEntityOf(genuine)), Status::Ok);

    // The same issuer and key identifier, so the same file name, but another key's signature.
    const ByteVector forged = CRLOf(root, {}, {.signer = impostor.key.get(), .number = 2});
    // The forged CRL has the higher number, so nothing but its signature speaks against it.
    EXPECT_EQ(store->AddCRL(CRLEntityOf(forged)), Status::TransformationFailed);
    EXPECT_EQ(store->AddCRLInMemory(CRLEntityOf(forged)), Status::TransformationFailed);
    // This CRL is properly signed, but its issuer's certificate is not in the store.
    EXPECT_EQ(store->AddCRLEncoded(In(CRLOf(impostor, {}))), Status::TransformationFailed);
    EXPECT_EQ(ReadBytes(folder.PathOf(file)), genuine);
    EXPECT_THAT(folder.Names(), ElementsAre("Root-01.cer", file));
    EXPECT_EQ(Check(store, signer).status, X509StoreStatusId::Revoked);
    // A new store over the folder proves that the file kept the genuine CRL too.
    EXPECT_EQ(Check(StoreOver(folder.Path()), signer).status, X509StoreStatusId::Revoked);
}

// Writing is made to fail, and the former CRL must survive both in the file and in memory.
TEST(CertificateStore, LosesNothingWhenItCannotWriteAFile)
{
    const TemporaryFolder folder;
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42});
    const ByteVector stored = CRLOf(root, {{{0x42}, Epoch, 1}}, {.number = 1});
    const std::string file = "Root-" + ToHex(root.keyID) + ".crl";
    Store store = StoreOver(folder.Path());
    ASSERT_EQ(store->AddCertificate(CertificateOf(root.certificate)), Status::Ok);
    ASSERT_EQ(store->AddCRL(CRLEntityOf(stored)), Status::Ok);
    // A folder where the new file would be written first.
    std::filesystem::create_directory(folder.PathOf(file + ".tmp"));

    // The new CRL is genuine, later in number, and revokes nothing. Were it taken into memory in
    // spite of the failed write, the last check would find the signer good.
    EXPECT_EQ(store->AddCRL(CRLEntityOf(CRLOf(root, {}, {.number = 2}))), Status::FileCreationFailed);
    EXPECT_EQ(ReadBytes(folder.PathOf(file)), stored);
    EXPECT_EQ(Check(store, signer).status, X509StoreStatusId::Revoked) << "the store keeps the CRL of its file";
}

// Only the newer CRL revokes the signer, so the verdict tells which of the two is in force.
TEST(CertificateStore, LoadsTheLatestCRLOfAnIssuerWhateverTheOrderOfItsFiles)
{
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42});
    const ByteVector older = CRLOf(root, {}, {.thisUpdate = Epoch, .number = 1});
    const ByteVector newer = CRLOf(root, {{{0x42}, Epoch, 1}}, {.thisUpdate = Epoch + Day, .number = 2});
    for (const bool newerFirst : {true, false}) {
        SCOPED_TRACE(newerFirst ? "newer first" : "older first");
        const TemporaryFolder folder;
        WriteBytes(folder.PathOf("root.cer"), root.certificate);
        // The two file names swap their contents between the rounds, so a rule such as "the last
        // file read wins" would fail in one of them.
        WriteBytes(folder.PathOf("a.crl"), newerFirst ? newer : older);
        WriteBytes(folder.PathOf("b.crl"), newerFirst ? older : newer);

        Store store = StoreOver(folder.Path());
        Handle<ICPCRL> kept;
        ASSERT_EQ(store->GetCRL(0, kept.Out()), Status::Ok);
        EXPECT_EQ(EncodingOf(kept), newer);
        // One CRL is kept for the issuer; the older one is dropped, not listed beside it.
        EXPECT_EQ(store->GetCRL(1, kept.Out()), Status::EndOfList);
        EXPECT_EQ(Check(store, signer).status, X509StoreStatusId::Revoked);
    }
}

// A replayed older CRL would lift the revocations of the newer one (RFC 5280, 6.3.3: the latest CRL speaks).
TEST(CertificateStore, TakesNoCRLOlderThanTheOneItHolds)
{
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42});
    const ByteVector newer = CRLOf(root, {{{0x42}, Epoch, 1}}, {.thisUpdate = Epoch + Day, .number = 2});
    const std::string file = "Root-" + ToHex(root.keyID) + ".crl";
    // The date counts before the number: the first CRL has number 3 against 2 but an earlier date,
    // and is older all the same. The number decides only between equal dates, as in the second
    // row.
    const struct {
        const char* name;
        ByteVector crl;
    } older[] = {
        {"an earlier thisUpdate", CRLOf(root, {}, {.thisUpdate = Epoch, .number = 3})},
        {"the same thisUpdate, a smaller number", CRLOf(root, {}, {.thisUpdate = Epoch + Day, .number = 1})},
    };
    const TemporaryFolder folder;
    Store store = StoreOver(folder.Path());
    ASSERT_EQ(store->AddCertificate(CertificateOf(root.certificate)), Status::Ok);
    ASSERT_EQ(store->AddCRL(CRLEntityOf(newer)), Status::Ok);
    for (const auto& row : older) {
        SCOPED_TRACE(row.name);
        // All three ways of adding have to refuse, as a gap in one of them would be enough to lift
        // the revocation.
        EXPECT_EQ(store->AddCRL(CRLEntityOf(row.crl)), Status::TransformationFailed);
        EXPECT_EQ(store->AddCRLEncoded(In(row.crl)), Status::TransformationFailed);
        EXPECT_EQ(store->AddCRLInMemory(CRLEntityOf(row.crl)), Status::TransformationFailed);
        EXPECT_EQ(Check(store, signer).status, X509StoreStatusId::Revoked);
    }
    EXPECT_EQ(ReadBytes(folder.PathOf(file)), newer);
    EXPECT_EQ(Check(StoreOver(folder.Path()), signer).status, X509StoreStatusId::Revoked);
    // The same CRL again, and a later one, are taken.
    EXPECT_EQ(store->AddCRL(CRLEntityOf(newer)), Status::Ok);
    EXPECT_EQ(store->AddCRL(CRLEntityOf(CRLOf(root, {}, {.thisUpdate = Epoch + 2 * Day, .number = 3}))), Status::Ok);
    // The later CRL revokes nothing, so a good verdict shows that it took the other's place.
    EXPECT_EQ(Check(store, signer), Good);
}

// When a CA changes its key, a link certificate signed with the old key carries the new one. The
// new root and the link stand for the same name and key, and the store keeps the root of the two.
TEST(CertificateStore, GivesLinkAndRootTheSameVerdictInEitherOrderOfFiles)
{
    const Rollover rollover;
    for (const bool linkFirst : {true, false}) {
        SCOPED_TRACE(linkFirst ? "link first" : "root first");
        const TemporaryFolder folder;
        WriteBytes(folder.PathOf("a.cer"), linkFirst ? rollover.link : rollover.newRoot.certificate);
        WriteBytes(folder.PathOf("b.cer"), linkFirst ? rollover.newRoot.certificate : rollover.link);
        Store store = StoreOver(folder.Path());
        // One certificate is held from two files: the link gives way to the self-signed root
        // whichever is read first.
        EXPECT_EQ(CountOf(store), 1u);
        EXPECT_EQ(Check(store, rollover.signer), Good);
        EXPECT_EQ(Check(store, rollover.newRoot.certificate), Good);
        EXPECT_EQ(folder.Names().size(), 2u) << "the link's file stays";
    }

    const TemporaryFolder linkAlone;
    WriteBytes(linkAlone.PathOf("link.cer"), rollover.link);
    // Without either root the link is a certificate whose issuer is missing, and it does not
    // become an anchor itself.
    EXPECT_EQ(Check(StoreOver(linkAlone.Path()), rollover.signer).status, X509StoreStatusId::IssuerNotFound);

    const TemporaryFolder bothKeys;
    WriteBytes(bothKeys.PathOf("link.cer"), rollover.link);
    WriteBytes(bothKeys.PathOf("old.cer"), rollover.oldRoot.certificate);
    Store store = StoreOver(bothKeys.Path());
    // With the old root at hand the link does its work: the path runs from the signer over the
    // link to the old root.
    EXPECT_EQ(Check(store, rollover.signer), Good);
    Handle<ICPCertificatesList> chain;
    // The chain starts with the issuer and does not contain the certificate asked about, so index
    // 0 is the link and index 1 the old root.
    ASSERT_EQ(store->GetChain(CertificateOf(rollover.signer), chain.Out()), Status::Ok);
    Handle<ICPCertificate> link;
    ASSERT_EQ(chain->Get(0, link.Out()), Status::Ok);
    EXPECT_EQ(EncodingOf(link), rollover.link);
    Handle<ICPCertificate> root;
    ASSERT_EQ(chain->Get(1, root.Out()), Status::Ok);
    EXPECT_EQ(EncodingOf(root), rollover.oldRoot.certificate);
    EXPECT_EQ(chain->Get(2, root.Out()), Status::EndOfList);
}

// Collects the verdicts that a caller must be able to tell apart, and the switch that turns
// revocation off.
TEST(CertificateStore, GivesForgedExpiredAndRevokedSignersTheirVerdicts)
{
    const Authority root = Root("Root", 1);
    const Authority forged = Impostor(root);
    const Authority selfMade = Root("Self-made", 3);
    const ByteVector revoked = Signer(root, {0x66});
    Store store = NewStore();
    ASSERT_EQ(store->AddCertificate(CertificateOf(root.certificate)), Status::Ok);
    ASSERT_EQ(store->AddCRLInMemoryEncoded(In(CRLOf(root, {{{0x66}, Epoch + Day, 4}}))), Status::Ok);

    EXPECT_EQ(Check(store, Signer(root)), Good);
    // SignatureError means that an issuer of that name was found but its key does not fit.
    // IssuerNotFound, further down, means that no such issuer is held.
    EXPECT_EQ(Check(store, Signer(forged)).status, X509StoreStatusId::SignatureError);
    EXPECT_EQ(Check(store, forged.certificate).status, X509StoreStatusId::SignatureError);
    EXPECT_EQ(Check(store, selfMade.certificate).status, X509StoreStatusId::IssuerNotFound);
    EXPECT_EQ(Check(store, Signer(selfMade)).status, X509StoreStatusId::IssuerNotFound);
    EXPECT_EQ(Check(store, Signer(root), Epoch + 3 * Year + 1).status, X509StoreStatusId::Expired);
    EXPECT_EQ(Check(store, revoked), (Verdict{X509StoreStatusId::Revoked, 4}));

    int32_t verified = 99;
    ASSERT_EQ(store->IsCertificateVerified(CertificateOf(root.certificate), &verified), Status::Ok);
    EXPECT_EQ(verified, 1);
    ASSERT_EQ(store->IsCertificateVerified(CertificateOf(forged.certificate), &verified), Status::Ok);
    EXPECT_EQ(verified, 0);

    // A second argument of 0 makes the store ignore its CRLs, and the revoked certificate passes.
    ASSERT_EQ(store->SetOptions(1800, 0), Status::Ok);
    EXPECT_EQ(Check(store, revoked), Good);
    // This store has no folder, so Load empties it, and the root and the CRL must be added again
    // before the check can say anything about the options.
    ASSERT_EQ(store->Load(), Status::Ok);
    ASSERT_EQ(store->AddCertificate(CertificateOf(root.certificate)), Status::Ok);
    ASSERT_EQ(store->AddCRLInMemoryEncoded(In(CRLOf(root, {{{0x66}, Epoch + Day, 4}}))), Status::Ok);
    EXPECT_EQ(Check(store, revoked), Good) << "the options outlive a load";
}

namespace {

/// Link certificates by which a CA's new key vouches for its old one, dated back to the old key's certificate: in the
/// chain model the signer is checked at that date, before its own certificate begins.
const std::map<std::string, uint32_t> RefusedByTheChainModel = {
    {"IE-4e7f24a4.cer", X509StoreStatusId::NotYetValid},
    {"JP-4bfdbf58.cer", X509StoreStatusId::NotYetValid},
};

} // namespace

// Runs over real certificates where the corpus is installed. Each is checked at the start of its
// own validity, so that expired ones count too.
TEST(CertificateStore, VerifiesEveryCountrySigningCertificateInTheCorpusFolder)
{
    SKIP_WITHOUT_CORPUS();
    Store store = StoreOver(CorpusPath("csca"));
    const std::vector<Case> cases = ReadCorpusCases("csca.txt");
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.Name());
        const Handle<ICPCertificate> certificate = CertificateOf(ReadCorpusFile("csca/" + entry.Name()));
        HostTime start{};
        HostTime end{};
        Require(certificate->GetValidity(&start, &end));
        uint32_t status = 99;
        // The reason is not asked for; null is accepted for it, but not for the status.
        ASSERT_EQ(store->CheckCertificate(certificate, &start, &status, nullptr), Status::Ok);
        const auto refused = RefusedByTheChainModel.find(entry.Name());
        // Verified is expected unless the certificate is in the map of exceptions, which names the
        // exact status.
        EXPECT_EQ(status, refused == RefusedByTheChainModel.end() ? X509StoreStatusId::Verified : refused->second);
    }
}

// Covers the find functions with their wildcards. Missing names or an empty identifier leave that
// criterion open, while a null identifier is an error.
TEST(CertificateStore, FindsCertificatesAndCRLs)
{
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x01, 0x02});
    const ByteVector crl = CRLOf(root, {});
    Store store = NewStore();
    ASSERT_EQ(store->AddCertificateEncoded(In(root.certificate)), Status::Ok);
    ASSERT_EQ(store->AddCertificateEncoded(In(signer)), Status::Ok);
    ASSERT_EQ(store->AddCRLEncoded(In(crl)), Status::Ok);
    const Handle<ICPCertificateNames> rootNames = NamesOf("Root", "UA");
    const Handle<ICPCertificateNames> otherNames = NamesOf("Other", "UA");
    Handle<ICPCertificate> found;

    // Neither criterion is given, so the first certificate held is the answer.
    EXPECT_EQ(store->FindCertificate(nullptr, In({}), found.Out()), Status::Ok);
    EXPECT_EQ(EncodingOf(found), root.certificate);
    EXPECT_EQ(store->FindCertificate(rootNames, In(ByteVector{0x01, 0x02}), found.Out()), Status::Ok);
    EXPECT_EQ(EncodingOf(found), signer);
    // The serial number fits, but the issuer's name does not; both criteria must hold.
    EXPECT_EQ(store->FindCertificate(otherNames, In(ByteVector{0x01, 0x02}), found.Out()), Status::NotFound);
    // The value 0x0102 stands for the same serial number as the two bytes 01 02.
    EXPECT_EQ(store->FindCertificateBySerialValue(rootNames, 0x0102, found.Out()), Status::Ok);
    EXPECT_EQ(EncodingOf(found), signer);
    // OutOfMemory is the status that this interface gives for a serial value of 0, and below for a
    // text that is not made of pairs of hex digits. Callers have to expect it there instead of
    // WrongParameter.
    EXPECT_EQ(store->FindCertificateBySerialValue(rootNames, 0, found.Out()), Status::OutOfMemory);
    EXPECT_EQ(store->FindCertificateBySerialText(rootNames, "0102", found.Out()), Status::Ok);
    EXPECT_EQ(store->FindCertificateBySerialText(rootNames, "01 0", found.Out()), Status::OutOfMemory);
    EXPECT_EQ(store->FindCertificateByKeyIdentifier(In(root.keyID), found.Out()), Status::Ok);
    EXPECT_EQ(EncodingOf(found), root.certificate);
    EXPECT_EQ(store->FindCertificateByKeyIdentifier(In(KeyID(9)), found.Out()), Status::NotFound);
    EXPECT_EQ(store->FindCertificate(rootNames, nullptr, found.Out()), Status::WrongParameter);
    EXPECT_EQ(store->FindCertificateByKeyIdentifier(nullptr, found.Out()), Status::WrongParameter);

    Handle<ICPCRL> foundCRL;
    EXPECT_EQ(store->FindCRL(rootNames, In(root.keyID), foundCRL.Out()), Status::Ok);
    EXPECT_EQ(EncodingOf(foundCRL), crl);
    // Null names are accepted here, and the key identifier alone decides.
    EXPECT_EQ(store->FindCRLByKeyIdentifierText(nullptr, ToHex(root.keyID).c_str(), foundCRL.Out()), Status::Ok);
    EXPECT_EQ(store->FindCRL(otherNames, In({}), foundCRL.Out()), Status::NotFound);
    EXPECT_EQ(store->FindCRL(rootNames, nullptr, foundCRL.Out()), Status::WrongParameter);

    const HostTime now = TimeAt(Epoch + Year);
    int32_t valid = 99;
    EXPECT_EQ(store->HasValidCRL(rootNames, In(root.keyID), &now, &valid), Status::Ok);
    EXPECT_EQ(valid, 1);
    // For an issuer without a CRL the answer is Ok and 0, unlike the finders, which report
    // NotFound.
    EXPECT_EQ(store->HasValidCRL(otherNames, In(root.keyID), &now, &valid), Status::Ok);
    EXPECT_EQ(valid, 0);
    EXPECT_EQ(store->HasValidCRL(rootNames, nullptr, &now, &valid), Status::WrongParameter);
    // Here null names are refused, though the find functions take them as "any issuer".
    EXPECT_EQ(store->HasValidCRL(nullptr, In(root.keyID), &now, &valid), Status::WrongParameter);
}

// Roots and signers are added in turn, so an index within one type differs from the index over
// all.
TEST(CertificateStore, EnumeratesItsCertificatesByType)
{
    const Authority root = Root("Root", 1);
    const Authority second = Root("Second", 2);
    Store store = NewStore();
    for (const ByteVector& certificate : {root.certificate, Signer(root, {1}, {.subject = {{"CN", "One"}}}),
                                          second.certificate, Signer(root, {2}, {.subject = {{"CN", "Two"}}})}) {
        ASSERT_EQ(store->AddCertificateEncoded(In(certificate)), Status::Ok);
    }
    EXPECT_EQ(CountOf(store), 4u);
    EXPECT_EQ(CountOf(store, 1, CertificateTypeId::Issuer), 2u);
    EXPECT_EQ(CountOf(store, 1, CertificateTypeId::EndOwner), 2u);

    Handle<ICPCertificate> certificate;
    // The second root is number 1 among the issuers but number 2 over all certificates, as the
    // next lookups show.
    ASSERT_EQ(store->GetCertificate(1, 1, CertificateTypeId::Issuer, certificate.Out()), Status::Ok);
    EXPECT_EQ(EncodingOf(certificate), second.certificate);
    EXPECT_EQ(store->GetCertificate(2, 1, CertificateTypeId::Issuer, certificate.Out()), Status::EndOfList);
    ASSERT_EQ(store->GetCertificateAt(2, certificate.Out()), Status::Ok);
    EXPECT_EQ(EncodingOf(certificate), second.certificate);
    EXPECT_EQ(store->GetCertificateAt(4, certificate.Out()), Status::EndOfList);
}

// Removing an object must also remove its file, or the next load would bring it back.
TEST(CertificateStore, DeletesTheFilesOfWhatItRemoves)
{
    const TemporaryFolder folder;
    const Authority root = Root("Root", 1);
    const ByteVector inMemory = Signer(root, {0x01});
    const ByteVector crl = CRLOf(root, {});
    Store store = StoreOver(folder.Path());
    ASSERT_EQ(store->AddCertificateEncoded(In(root.certificate)), Status::Ok);
    ASSERT_EQ(store->AddCRLEncoded(In(crl)), Status::Ok);
    ASSERT_EQ(store->AddCertificateInMemoryEncoded(In(inMemory)), Status::Ok);
    // The certificate was added in memory only. This file appears behind the store's back, under
    // the name that the store itself would choose.
    WriteBytes(folder.PathOf("Document Signer-01.cer"), inMemory);

    EXPECT_EQ(store->RemoveCertificate(CertificateOf(inMemory)), Status::Ok);
    // Left are the files of the root and of the CRL.
    EXPECT_EQ(folder.Names().size(), 2u) << "it had no file of its own, but the next load would read this one";
    EXPECT_EQ(store->RemoveCRL(CRLEntityOf(crl)), Status::Ok);
    EXPECT_EQ(store->RemoveCertificate(CertificateOf(root.certificate)), Status::Ok);
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_EQ(CountOf(store), 0u);
}

// Separates three kinds of bad input: an entity that nothing was decoded into gives WrongState, a
// null pointer WrongParameter, and bytes that are no certificate WrongFormat.
TEST(CertificateStore, RefusesMissingAndEmptyArguments)
{
    const Authority root = Root("Root", 1);
    const TemporaryFolder folder;
    Store store = StoreOver(folder.Path());
    ASSERT_EQ(store->AddCertificateEncoded(In(root.certificate)), Status::Ok);
    const Handle<ICPCertificate> empty = Create<ICPCertificate>(EntityType::CPCertificate);
    const Handle<ICPCRL> emptyCRL = Create<ICPCRL>(EntityType::CPCRL);
    Handle<ICPCertificatesList> list;
    uint32_t status = 0;
    int32_t flag = 0;

    EXPECT_EQ(store->AddCertificate(empty), Status::WrongState);
    EXPECT_EQ(store->AddCertificateInMemory(empty), Status::WrongState);
    EXPECT_EQ(store->AddCRL(emptyCRL), Status::WrongState);
    EXPECT_EQ(store->AddCRLInMemory(emptyCRL), Status::WrongState);
    EXPECT_EQ(store->IsCertificateVerified(empty, &flag), Status::WrongState);
    EXPECT_EQ(store->CheckCertificate(empty, nullptr, &status, nullptr), Status::WrongState);
    EXPECT_EQ(store->GetChain(empty, list.Out()), Status::WrongState);
    EXPECT_EQ(store->RemoveCertificate(empty), Status::WrongState);
    EXPECT_EQ(store->RemoveCRL(emptyCRL), Status::WrongState);

    EXPECT_EQ(store->AddCertificate(nullptr), Status::WrongParameter);
    EXPECT_EQ(store->AddCRL(nullptr), Status::WrongParameter);
    EXPECT_EQ(store->AddCertificateEncoded(nullptr), Status::WrongParameter);
    // An empty SEQUENCE is proper DER, but it has none of the parts of a certificate.
    EXPECT_EQ(store->AddCertificateEncoded(In(ByteVector{0x30, 0x00})), Status::WrongFormat);
    // The status is the point of the call and cannot be left out, whereas the reason can.
    EXPECT_EQ(store->CheckCertificate(CertificateOf(root.certificate), nullptr, nullptr, nullptr),
              Status::WrongParameter);
    // There is no month 13, so this time cannot be converted.
    const HostTime noTime = At(2024, 13, 1);
    EXPECT_EQ(store->CheckCertificate(CertificateOf(root.certificate), &noTime, &status, nullptr),
              Status::WrongParameter);
    EXPECT_EQ(store->Open(nullptr), Status::WrongParameter);
    // None of the refused calls has written a file.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Root-01.cer"});

    ASSERT_EQ(store->CheckCertificate(CertificateOf(root.certificate), nullptr, &status, nullptr), Status::Ok);
    EXPECT_EQ(status, X509StoreStatusId::Verified) << "now, with no reason asked for";
}

// File names are built from parts of a name, so different objects can arrive at the same one. The
// store must then find another name instead of overwriting.
TEST(CertificateStore, GivesEveryCertificateAndCRLAFileOfItsOwn)
{
    const TemporaryFolder folder;
    // One common name, serial number and key identifier under three names: one file name for each kind, where names
    // ignore case.
    const Authority first = NamedRoot({{"C", "UA"}, {"O", "First"}, {"CN", "CSCA"}}, 1);
    const Authority second = NamedRoot({{"C", "UA"}, {"O", "Second"}, {"CN", "CSCA"}}, 1);
    const Authority third = NamedRoot({{"C", "UA"}, {"O", "Third"}, {"CN", "csca"}}, 1);
    // Pointers, because an Authority owns its key; the three objects above outlive the list.
    const std::vector<const Authority*> roots = {&first, &second, &third};
    // A file of no stored object, under the name of the first CRL.
    const std::string stray = "csca-" + ToHex(KeyID(1)) + ".crl";
    WriteBytes(folder.PathOf(stray), ToBytes("not a CRL"));
    std::vector<ByteVector> signers;
    {
        Store store = StoreOver(folder.Path());
        for (const Authority* root : roots) {
            EXPECT_EQ(store->AddCertificateEncoded(In(root->certificate)), Status::Ok);
            signers.push_back(Signer(*root, {0x42}));
            // Each of the three CRLs revokes serial number 0x42, but only for its own issuer.
            EXPECT_EQ(store->AddCRLEncoded(In(CRLOf(*root, {{{0x42}, Epoch, 1}}))), Status::Ok);
        }
        EXPECT_EQ(HeldBy(store).size(), 3u);
    }
    const std::vector<std::string> names = folder.Names();
    // Three certificates, three CRLs and the stray file.
    EXPECT_EQ(names.size(), 7u);
    // Folding the case must not merge any names, or two of the files would be one on a file system
    // that ignores case.
    EXPECT_EQ(CaseFolded(names).size(), names.size()) << testing::PrintToString(names);
    EXPECT_EQ(ReadBytes(folder.PathOf("CSCA-01.cer")), first.certificate) << "the first keeps the usual name";
    EXPECT_EQ(ReadBytes(folder.PathOf(stray)), ToBytes("not a CRL"));

    Store reloaded = StoreOver(folder.Path());
    std::vector<ByteVector> expected = {first.certificate, second.certificate, third.certificate};
    std::ranges::sort(expected);
    EXPECT_EQ(HeldBy(reloaded), expected);
    // Each signer is still matched with the CRL of its own root, though the three roots share
    // serial number, key identifier and, but for its case, the common name.
    for (const ByteVector& signer : signers)
        EXPECT_EQ(Check(reloaded, signer), (Verdict{X509StoreStatusId::Revoked, 1}));

    // Each removal takes its own file and no other.
    ASSERT_EQ(reloaded->RemoveCertificate(CertificateOf(second.certificate)), Status::Ok);
    // The CRL passed here is not the stored one: it lists no revocation. The removal goes by the
    // issuer and not by the bytes.
    ASSERT_EQ(reloaded->RemoveCRL(CRLEntityOf(CRLOf(second, {}))), Status::Ok);
    // Seven files less one certificate and one CRL.
    EXPECT_EQ(folder.Names().size(), 5u);
    Store remaining = StoreOver(folder.Path());
    EXPECT_EQ(CountOf(remaining), 2u);
    EXPECT_EQ(Check(remaining, signers[0]).status, X509StoreStatusId::Revoked);
    // The signer of the removed root must not fall to one of the other two, whose names differ in
    // the organization.
    EXPECT_EQ(Check(remaining, signers[1]).status, X509StoreStatusId::IssuerNotFound);
    EXPECT_EQ(Check(remaining, signers[2]).status, X509StoreStatusId::Revoked);
    EXPECT_EQ(ReadBytes(folder.PathOf(stray)), ToBytes("not a CRL"));
}

// A name stays taken as long as a stored certificate claims it, even when the file itself has
// disappeared.
TEST(CertificateStore, WritesNoFileUnderTheNameOfAStoredCertificateWhoseFileIsGone)
{
    const TemporaryFolder folder;
    const Authority first = NamedRoot({{"C", "UA"}, {"O", "First"}, {"CN", "CSCA"}}, 1);
    const Authority second = NamedRoot({{"C", "UA"}, {"O", "Second"}, {"CN", "CSCA"}}, 1);
    Store store = StoreOver(folder.Path());
    ASSERT_EQ(store->AddCertificateEncoded(In(first.certificate)), Status::Ok);
    ASSERT_THAT(folder.Names(), ElementsAre("CSCA-01.cer"));
    // Deleted behind the store's back: the name still belongs to the first certificate, whose removal deletes it.
    std::filesystem::remove(folder.PathOf("CSCA-01.cer"));
    // This certificate would get the name CSCA-01.cer as well. If it did, the removal of the first
    // one below would delete the second's file.
    ASSERT_EQ(store->AddCertificateEncoded(In(second.certificate)), Status::Ok);
    ASSERT_EQ(store->RemoveCertificate(CertificateOf(first.certificate)), Status::Ok);
    ASSERT_EQ(folder.Names().size(), 1u);
    // Whatever name the store chose, the one file left holds the second certificate.
    EXPECT_EQ(ReadBytes(folder.PathOf(folder.Names().front())), second.certificate);
}

// A certificate that is read from a file under a name of its owner's choice keeps that file;
// adding it again must not create Root-01.cer beside it.
TEST(CertificateStore, GivesACertificateAddedAgainTheFileThatItHas)
{
    const TemporaryFolder folder;
    const Authority root = Root("Root", 1);
    WriteBytes(folder.PathOf("root.cer"), root.certificate);
    Store store = StoreOver(folder.Path());
    ASSERT_EQ(store->AddCertificateEncoded(In(root.certificate)), Status::Ok);
    EXPECT_THAT(folder.Names(), ElementsAre("root.cer"));

    // Held in memory, then added with a file: the file is its own, and goes with it.
    const ByteVector signer = Signer(root);
    ASSERT_EQ(store->AddCertificateInMemoryEncoded(In(signer)), Status::Ok);
    ASSERT_EQ(store->AddCertificateEncoded(In(signer)), Status::Ok);
    // The second add gives the certificate, held in memory until now, its file; it does not count
    // as already done.
    EXPECT_EQ(folder.Names().size(), 2u);
    ASSERT_EQ(store->RemoveCertificate(CertificateOf(signer)), Status::Ok);
    EXPECT_THAT(folder.Names(), ElementsAre("root.cer"));
    EXPECT_EQ(CountOf(StoreOver(folder.Path())), 1u);
}

TEST(CertificateStore, AcceptsConsecutiveLinkCertificatesAsOpenSSLDoes)
{
    // A CA of the key, under its own name or another, and with a path length constraint of 0 as ICAO's profile has.
    struct Row {
        const char* name;
        std::string upper, lower; ///< Common names of the two CAs below the root "CSCA".
        std::optional<long> rootPathLength;
    };
    // By RFC 5280 a certificate whose issuer and subject are the same does not count towards the
    // path length. A length of 0 therefore permits "lower" under "upper" where both have one name,
    // as in the first and third rows, and forbids it where the names differ.
    const Row rows[] = {
        {"two links in a row", "CSCA", "CSCA", 0},
        {"two CAs of other names in a row", "Upper", "Lower", std::nullopt},
        {"a link below a CA of another name", "Upper", "Upper", std::nullopt},
        {"a CA of another name below a link", "CSCA", "Lower", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Authority root = Root("CSCA", 1, {.pathLength = row.rootPathLength});
        const Authority upper = SubordinateCA(root, row.upper, 2, {.serial = {0x02}, .pathLength = 0});
        const Authority lower = SubordinateCA(upper, row.lower, 3, {.serial = {0x03}, .pathLength = 0});
        const ByteVector signer = Signer(lower);
        const int oracle =
            OpenSSLVerdict(signer, root.certificate, {upper.certificate, lower.certificate}, Epoch + Year);
        // The comparison below turns any verdict of OpenSSL but OK into PathLengthExceeded, so
        // another error must stop the test here.
        ASSERT_TRUE(oracle == X509_V_OK || oracle == X509_V_ERR_PATH_LENGTH_EXCEEDED) << oracle;

        Store store = NewStore();
        for (const Authority* ca : {&root, &upper, &lower}) Require(store->AddCertificateEncoded(In(ca->certificate)));
        EXPECT_EQ(Check(store, signer).status,
                  oracle == X509_V_OK ? X509StoreStatusId::Verified : X509StoreStatusId::PathLengthExceeded);
        // The CA at the end of the path is no intermediate certificate, so it stays good even in
        // the rows where a signer below it is refused.
        EXPECT_EQ(Check(store, lower.certificate), Good);
    }
}

// Two root certificates share name and key but not validity. Unlike a root and its link, both are
// held, and the store must choose the one that is valid at the time in question.
TEST(CertificateStore, TrustsARootRenewedForTheSameKeyWhateverTheOrderOfItsFiles)
{
    const Authority shortLived = Root("CSCA", 1, {.notAfter = Epoch + Year});
    // The same name and key under another serial number, so the signer's signature fits both
    // certificates.
    const ByteVector renewed = Renewed(shortLived, {.serial = {0x02}});
    // Issued after the first root certificate expired, which the chain model checks at the signer's start.
    const ByteVector signer = Signer(shortLived, {0x42}, {.notBefore = Epoch + 2 * Year, .notAfter = Epoch + 4 * Year});
    // Made to be current for long after the first root has expired, so that its acceptance depends
    // on which root vouches for it.
    const ByteVector crl = CRLOf(shortLived, {}, {.nextUpdate = Epoch + 15 * Year});
    for (const bool shortLivedFirst : {true, false}) {
        SCOPED_TRACE(shortLivedFirst ? "short-lived first" : "renewed first");
        const TemporaryFolder folder;
        WriteBytes(folder.PathOf("a.cer"), shortLivedFirst ? shortLived.certificate : renewed);
        WriteBytes(folder.PathOf("b.cer"), shortLivedFirst ? renewed : shortLived.certificate);
        WriteBytes(folder.PathOf("csca.crl"), crl);
        Store store = StoreOver(folder.Path());
        EXPECT_EQ(CountOf(store), 2u);
        // The signer begins at two years, when the first root has been expired for one. Only the
        // renewed root can carry this verdict.
        EXPECT_EQ(Check(store, signer, Epoch + 3 * Year), Good);
        EXPECT_EQ(Check(store, renewed, Epoch + 3 * Year), Good);
        EXPECT_EQ(Check(store, shortLived.certificate, Epoch + 3 * Year).status, X509StoreStatusId::Expired);
        Handle<ICPCRL> kept;
        EXPECT_EQ(store->GetCRL(0, kept.Out()), Status::Ok) << "the renewed root, valid now, has signed it";

        // The same two orders again, this time by calls and not by files.
        Store inMemory = NewStore();
        EXPECT_EQ(inMemory->AddCertificateEncoded(In(shortLivedFirst ? shortLived.certificate : renewed)), Status::Ok);
        EXPECT_EQ(inMemory->AddCertificateEncoded(In(shortLivedFirst ? renewed : shortLived.certificate)), Status::Ok);
        EXPECT_EQ(inMemory->AddCRLEncoded(In(crl)), Status::Ok);
        EXPECT_EQ(Check(inMemory, signer, Epoch + 3 * Year), Good);
        // Both roots match by name and key, so the removal has to compare the certificates
        // themselves.
        ASSERT_EQ(inMemory->RemoveCertificate(CertificateOf(renewed)), Status::Ok);
        EXPECT_EQ(HeldBy(inMemory), std::vector<ByteVector>{shortLived.certificate}) << "it removes the very one";
        // With the renewed root gone, the first one is the only issuer left, and the answer turns
        // to Expired, not to IssuerNotFound.
        EXPECT_EQ(Check(inMemory, signer, Epoch + 3 * Year).status, X509StoreStatusId::Expired);
    }
}

TEST(CertificateStore, TakesTheRenewedRootThatItsCRLLeavesStandingWhateverTheOrderOfItsFiles)
{
    // The CA revokes one of its two self-signed certificates for one key; the other still vouches for the key.
    const Authority first = Root("CSCA", 1);
    const ByteVector renewed = Renewed(first, {.serial = {0x02}});
    const ByteVector signer = Signer(first, {0x42});
    // Serial number 1 is the first certificate and 2 the renewed one, so each of them is revoked
    // once.
    for (const uint8_t revoked : {uint8_t{0x01}, uint8_t{0x02}}) {
        const ByteVector crl = CRLOf(first, {{{revoked}, Epoch, 1}});
        for (const bool firstFirst : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "revoked " << int{revoked} << (firstFirst ? ", first" : ", renewed") << " file first");
            const TemporaryFolder folder;
            WriteBytes(folder.PathOf("a.cer"), firstFirst ? first.certificate : renewed);
            WriteBytes(folder.PathOf("b.cer"), firstFirst ? renewed : first.certificate);
            WriteBytes(folder.PathOf("csca.crl"), crl);
            Store store = StoreOver(folder.Path());
            // The store must pass over the revoked root and use its twin, although either one
            // would fit the signature.
            EXPECT_EQ(Check(store, signer), Good);
            // Asked about directly, the revoked root gets no help from the other.
            EXPECT_EQ(Check(store, revoked == 0x01 ? first.certificate : renewed),
                      (Verdict{X509StoreStatusId::Revoked, 1}));
        }
    }
    // Revoked both, the key has no certificate left.
    Store store = NewStore();
    Require(store->AddCertificateEncoded(In(first.certificate)));
    Require(store->AddCertificateEncoded(In(renewed)));
    Require(store->AddCRLEncoded(In(CRLOf(first, {{{0x01}, Epoch, 1}, {{0x02}, Epoch, 1}}))));
    EXPECT_EQ(Check(store, signer), (Verdict{X509StoreStatusId::Revoked, 1}));
}

// Adds the real certificates one by one, in both orders, and requires that a reload gives the same
// contents and the same verdicts.
TEST(CertificateStore, KeepsEveryCountrySigningCertificateOfTheCorpusAcrossAReload)
{
    SKIP_WITHOUT_CORPUS();
    std::vector<std::string> names;
    for (const Case& entry : ReadCorpusCases("csca.txt")) names.push_back(entry.Name());
    std::map<ByteVector, std::string> nameOf;
    // Maps the bytes back to the name of the file, so that a difference is reported by names and
    // not by long encodings.
    for (const std::string& name : names) nameOf[ReadCorpusFile("csca/" + name)] = name;
    // Uses at(), which throws if the store hands out a certificate that is not one of the corpus.
    const auto NamesOf = [&](const std::vector<ByteVector>& certificates) {
        std::vector<std::string> found;
        for (const ByteVector& certificate : certificates) found.push_back(nameOf.at(certificate));
        return found;
    };
    // Checks each certificate of the corpus, not just those held, at the start of its own
    // validity.
    const auto verdicts = [&](ICPCertificatesStore* store) {
        std::map<std::string, uint32_t> statuses;
        for (const std::string& name : names) {
            const Handle<ICPCertificate> certificate = CertificateOf(ReadCorpusFile("csca/" + name));
            HostTime start{};
            HostTime end{};
            Require(certificate->GetValidity(&start, &end));
            uint32_t status = 99;
            Require(store->CheckCertificate(certificate, &start, &status, nullptr));
            statuses[name] = status;
        }
        return statuses;
    };
    /// What the store holds, and its verdicts on every certificate, after the adds and after a reload.
    const auto heldAndReloaded = [&](const std::vector<std::string>& added) {
        const TemporaryFolder folder;
        Store store = StoreOver(folder.Path());
        for (const std::string& name : added) {
            SCOPED_TRACE(name);
            const Handle<ICPCertificate> certificate = CertificateOf(ReadCorpusFile("csca/" + name));
            // Only a refusal goes on to the lines below, which must then find a reason for it.
            if (store->AddCertificate(certificate) == Status::Ok) continue;
            // Only where a certificate of its name and key stands for it: a root for its link certificate.
            Blob keyID;
            Require(certificate->GetSubjectKeyIdentifier(keyID.Out()));
            Handle<ICPCertificate> found;
            EXPECT_EQ(store->FindCertificateByKeyIdentifier(keyID, found.Out()), Status::Ok);
        }
        const Store reloaded = StoreOver(folder.Path());
        // Both lists come sorted by their bytes, so equal contents give the same names in the same
        // order.
        EXPECT_EQ(NamesOf(HeldBy(reloaded)), NamesOf(HeldBy(store)));
        const std::map<std::string, uint32_t> before = verdicts(store);
        EXPECT_EQ(verdicts(reloaded), before);
        return before;
    };

    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "in reverse order" : "in the order of the list");
        std::vector<std::string> added = names;
        // The reverse order brings the pairs of root and link certificate in the other way round.
        if (reversed) std::ranges::reverse(added);
        for (const auto& [name, status] : heldAndReloaded(added)) {
            const auto refused = RefusedByTheChainModel.find(name);
            EXPECT_EQ(status, refused == RefusedByTheChainModel.end() ? X509StoreStatusId::Verified : refused->second)
                << name;
        }
    }
    // One common name and serial number; the second is the link certificate of the first one's successor.
    const std::map<std::string, uint32_t> pair = heldAndReloaded({"IL-25f58e58.cer", "IL-f653061d.cer"});
    // This certificate is in the corpus but was not added. It can be verified only through the
    // pair that was, and so needs both to have been kept.
    EXPECT_EQ(pair.at("IL-0c7e858d.cer"), X509StoreStatusId::Verified);
}

// Names read from an object must find objects of exactly that name, even if the name has more
// parts than the fields of ICPCertificateNames can show.
TEST(CertificateStore, FindsByTheNamesThatItsCertificatesAndCRLsHandOut)
{
    // Two units and a title: more than the fields of a names entity hold.
    const Authority root =
        NamedRoot({{"C", "UA"}, {"O", "Org"}, {"OU", "One"}, {"OU", "Two"}, {"title", "Head"}, {"CN", "Root"}}, 1);
    const Authority plain = NamedRoot({{"C", "UA"}, {"O", "Org"}, {"OU", "One"}, {"CN", "Plain"}}, 2);
    const ByteVector serial = {0x01, 0x02};
    const ByteVector signer = Signer(root, serial);
    // Has the same serial number as the root's signer, so the issuer's names alone decide between
    // the two.
    const ByteVector plainSigner = Signer(plain, serial, {.subject = {{"C", "UA"}, {"CN", "Other Signer"}}});
    const ByteVector crl = CRLOf(root, {});
    Store store = NewStore();
    for (const ByteVector& certificate : {root.certificate, plain.certificate, signer, plainSigner}) {
        ASSERT_EQ(store->AddCertificateEncoded(In(certificate)), Status::Ok);
    }
    ASSERT_EQ(store->AddCRLEncoded(In(crl)), Status::Ok);
    ASSERT_EQ(store->AddCRLEncoded(In(CRLOf(plain, {}))), Status::Ok);

    Handle<ICPCertificateNames> ofSigner;
    Handle<ICPCertificateNames> ofCRL;
    Handle<ICPCertificateNames> ofRoot;
    Require(CertificateOf(signer)->GetIssuerNames(ofSigner.Out()));
    Require(CRLEntityOf(crl)->GetIssuerNames(ofCRL.Out()));
    Require(CertificateOf(root.certificate)->GetSubjectNames(ofRoot.Out()));
    const HostTime now = TimeAt(Epoch + Year);
    // Runs all the lookups by name with one entity. A failed assertion leaves only this lambda,
    // not the test.
    const auto findsTheRootsObjects = [&](ICPCertificateNames* names) {
        Handle<ICPCertificate> found;
        ASSERT_EQ(store->FindCertificate(names, In(serial), found.Out()), Status::Ok);
        EXPECT_EQ(EncodingOf(found), signer);
        ASSERT_EQ(store->FindCertificateBySerialText(names, "0102", found.Out()), Status::Ok);
        EXPECT_EQ(EncodingOf(found), signer);
        ASSERT_EQ(store->FindCertificateBySerialValue(names, 0x0102, found.Out()), Status::Ok);
        EXPECT_EQ(EncodingOf(found), signer);
        Handle<ICPCRL> foundCRL;
        ASSERT_EQ(store->FindCRL(names, In(root.keyID), foundCRL.Out()), Status::Ok);
        EXPECT_EQ(EncodingOf(foundCRL), crl);
        ASSERT_EQ(store->FindCRLByKeyIdentifierText(names, ToHex(root.keyID).c_str(), foundCRL.Out()), Status::Ok);
        EXPECT_EQ(EncodingOf(foundCRL), crl);
        int32_t valid = 99;
        ASSERT_EQ(store->HasValidCRL(names, In(root.keyID), &now, &valid), Status::Ok);
        EXPECT_EQ(valid, 1);
    };
    const std::pair<const char*, ICPCertificateNames*> handedOut[] = {
        {"the signer's issuer", ofSigner}, {"the CRL's issuer", ofCRL}, {"the root's subject", ofRoot}};
    for (const auto& [whose, names] : handedOut) {
        SCOPED_TRACE(whose);
        findsTheRootsObjects(names);
    }

    // Once a field differs from what was read, the names stand for the name that their fields make.
    ASSERT_EQ(ofSigner->SetOrganization("Org", "One"), Status::Ok);
    // The call above set the values that were already there. The entity still stands for the full
    // name that it was read from, second unit and title included.
    findsTheRootsObjects(ofSigner);
    // Now a field differs. The fields spell out the name of the other root, so the same serial
    // number leads to its signer.
    ASSERT_EQ(ofSigner->SetCommonName("Plain"), Status::Ok);
    Handle<ICPCertificate> found;
    ASSERT_EQ(store->FindCertificate(ofSigner, In(serial), found.Out()), Status::Ok);
    EXPECT_EQ(EncodingOf(found), plainSigner);
    // Back to the value that was read, the fields agree with the full name again and find the
    // root's objects as before.
    ASSERT_EQ(ofSigner->SetCommonName("Root"), Status::Ok);
    findsTheRootsObjects(ofSigner);
    ASSERT_EQ(ofSigner->Clear(), Status::Ok);
    // Both signers have this serial number; the first one held is returned.
    ASSERT_EQ(store->FindCertificate(ofSigner, In(serial), found.Out()), Status::Ok);
    EXPECT_EQ(EncodingOf(found), signer) << "no names match any issuer";
}

TEST(CertificateStore, MatchesNamesWrittenInAnyStringType)
{
    // The same word in two encodings: the letter after B is C3 BC in UTF-8 and the single byte FC
    // in Latin-1.
    const Attribute utf8 = {"CN", "B\xC3\xBCrger", V_ASN1_UTF8STRING};
    const Attribute latin1 = {"CN", "B\xFCrger", V_ASN1_T61STRING};
    struct Row {
        const char* what;
        Attribute stored; ///< In the root's subject.
        Attribute named;  ///< In the issuer of a signer and of a CRL.
        bool same;
    };
    // The BMPString has two bytes for a letter and contains zeros, so its length of 12 for six
    // letters must be given. The row "T61String of UTF-8" has UTF-8 bytes under the type
    // T61String, which must still match. The last two rows keep the comparison from being too
    // generous.
    const Row rows[] = {
        {"UTF8String, T61String", utf8, latin1, true},
        {"T61String, UTF8String", latin1, utf8, true},
        {"BMPString, T61String", {"CN", std::string("\0B\0\xFC\0r\0g\0e\0r", 12), V_ASN1_BMPSTRING}, latin1, true},
        {"UTF8String, T61String of UTF-8", utf8, {"CN", utf8.value, V_ASN1_T61STRING}, true},
        {"PrintableString, UTF8String in capitals",
         {"CN", "Burger", V_ASN1_PRINTABLESTRING},
         {"CN", "BURGER", V_ASN1_UTF8STRING},
         true},
        {"other letters", utf8, {"CN", "Burger", V_ASN1_UTF8STRING}, false},
        {"other letters in T61String", latin1, {"CN", "B\xF6rger", V_ASN1_T61STRING}, false},
    };
    uint8_t keyTag = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a key of its own from the rising tag.
        const Authority root = NamedRoot({{"C", "UA"}, row.stored}, keyTag++);
        const Name named = {{"C", "UA"}, row.named};
        // Signed by the root's key, but with its issuer's name written in the other form, so only
        // the comparison of names is tested.
        const ByteVector signer = Signer(root, {0x42}, {.issuer = named});
        // Its issuer is written as in the root. The CRL names that issuer in the other form, so a
        // revocation needs the two forms to be matched.
        const ByteVector revoked = Signer(root, {0x66});
        const ByteVector crl = MakeCRL({.issuer = named,
                                        .signer = root.key.get(),
                                        .authorityKeyID = root.keyID,
                                        .revoked = {{{0x66}, Epoch + Day, 1}}});
        Store store = NewStore();
        ASSERT_EQ(store->AddCertificateEncoded(In(root.certificate)), Status::Ok);

        EXPECT_EQ(Check(store, signer).status,
                  row.same ? X509StoreStatusId::Verified : X509StoreStatusId::IssuerNotFound);
        EXPECT_EQ(store->AddCRLInMemoryEncoded(In(crl)), row.same ? Status::Ok : Status::TransformationFailed);
        // Where the names differ, the CRL was refused, and the certificate stays good.
        EXPECT_EQ(Check(store, revoked), (row.same ? Verdict{X509StoreStatusId::Revoked, 1} : Good));
    }
}

// The store orders CRLs by numbers of any length, while GetCRLNumber can only return 32 bits.
TEST(CertificateStore, TakesCRLNumbersOfAnySizeAndOrdersThemAsNumbers)
{
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42});
    // Issuer and date are the same for all of these CRLs, so between two of them nothing but the
    // number can decide.
    const auto crlNumbered = [&](const ByteVector& number, bool revokes) {
        return CRLOf(root, revokes ? std::vector<Revocation>{{{0x42}, Epoch, 1}} : std::vector<Revocation>{},
                     {.longNumber = number});
    };
    // 2^32 - 1 still fits into the result; the next value, 2^32, needs a fifth byte and does not.
    const ByteVector largest32 = {0xFF, 0xFF, 0xFF, 0xFF};
    const ByteVector above32 = {0x01, 0x00, 0x00, 0x00, 0x00};
    ByteVector twentyOctets(20, 0x00);
    // With 7F in front the number is positive and keeps to 20 bytes; a first byte from 80 on would
    // need a zero before it.
    twentyOctets[0] = 0x7F;
    // Beyond what RFC 5280 allows, but no more work than its length.
    const ByteVector hugeNumber(1 << 20, 0x5A);

    struct Number {
        ByteVector bytes;
        StatusCode read;
        uint32_t value;
    };
    for (const Number& number :
         {Number{largest32, Status::Ok, 0xFFFFFFFF}, Number{above32, Status::FieldTooLong, 0},
          Number{twentyOctets, Status::FieldTooLong, 0}, Number{hugeNumber, Status::FieldTooLong, 0}}) {
        SCOPED_TRACE(number.bytes.size());
        const ByteVector crl = crlNumbered(number.bytes, true);
        uint32_t value = 99;
        EXPECT_EQ(CRLEntityOf(crl)->GetCRLNumber(&value), number.read);
        // After FieldTooLong nothing is asked of the value.
        if (number.read == Status::Ok) {
            EXPECT_EQ(value, number.value);
        }
        Store store = NewStore();
        ASSERT_EQ(store->AddCertificateEncoded(In(root.certificate)), Status::Ok);
        // A number too long for the getter is no ground for the store to refuse the CRL, whose
        // revocations count as usual.
        EXPECT_EQ(store->AddCRLInMemoryEncoded(In(crl)), Status::Ok);
        EXPECT_EQ(Check(store, signer), (Verdict{X509StoreStatusId::Revoked, 1}));
    }

    // Of two CRLs of one issuer and thisUpdate, the one of the larger number stays, whatever the order of the files.
    const std::pair<ByteVector, ByteVector> olderAndNewer[] = {
        {{0x09}, {0x0A}}, {largest32, above32}, {above32, twentyOctets}};
    // The second pair catches a comparison from the first byte on: FF is larger than 01, yet
    // FFFFFFFF is smaller than 0100000000. The first pair differs in the value alone, the third in
    // the length.
    for (const auto& [older, newer] : olderAndNewer) {
        for (const bool newerFirst : {true, false}) {
            SCOPED_TRACE(ToHex(newer) + (newerFirst ? ", newer first" : ", older first"));
            const TemporaryFolder folder;
            WriteBytes(folder.PathOf("root.cer"), root.certificate);
            // Only the newer CRL revokes, so the verdict below confirms which one was kept.
            const ByteVector newerCRL = crlNumbered(newer, true);
            WriteBytes(folder.PathOf("a.crl"), newerFirst ? newerCRL : crlNumbered(older, false));
            WriteBytes(folder.PathOf("b.crl"), newerFirst ? crlNumbered(older, false) : newerCRL);
            Store store = StoreOver(folder.Path());
            Handle<ICPCRL> kept;
            ASSERT_EQ(store->GetCRL(0, kept.Out()), Status::Ok);
            EXPECT_EQ(EncodingOf(kept), newerCRL);
            EXPECT_EQ(Check(store, signer).status, X509StoreStatusId::Revoked);
        }
    }
}

namespace {

/// A CRL of the root that speaks for less than all of its certificates, or for another CA's too.
struct PartialCRL {
    const char* kind;
    // The tests fill in date and number themselves; a row sets just what makes the CRL partial.
    CRLSpec spec;
    /// Whether OpenSSL, which supports the kind, also finds that it does not speak for a document signer's certificate.
    /// It takes the other kinds for the signer's current CRL, where the store refuses them.
    bool narrowsForOpenSSL;
};

std::vector<PartialCRL> PartialCRLs()
{
    return {
        {"a delta CRL", {.deltaOf = 1}, true},
        {"an authority revocation list", {.scope = CRLScope{.onlyCACertificates = true}}, true},
        {"a CRL of some reasons", {.scope = CRLScope{.onlySomeReasons = 1u << 1}}, true},
        {"a CRL of attribute certificates", {.scope = CRLScope{.onlyAttributeCertificates = true}}, true},
        {"a CRL of one distribution point", {.scope = CRLScope{.distributionPoint = "http://crl.example/1.crl"}}, true},
        {"a CRL of end entities alone", {.scope = CRLScope{.onlyUserCertificates = true}}, false},
        {"an indirect CRL", {.scope = CRLScope{.indirect = true}}, false},
    };
}

int32_t HasValidCRL(ICPCertificatesStore* store, const Authority& issuer, Seconds time)
{
    // Takes the last attribute of the issuer's name for its common name and "UA" for the country,
    // so it suits only authorities whose names are made that way.
    const Handle<ICPCertificateNames> names = NamesOf(issuer.name.back().value, "UA");
    const HostTime at = TimeAt(time);
    int32_t valid = 99;
    Require(store->HasValidCRL(names, In(issuer.keyID), &at, &valid));
    return valid;
}

ByteVector HeldCRL(ICPCertificatesStore* store, uint32_t index)
{
    Handle<ICPCRL> crl;
    // A status other than Ok gives an empty result, so a missing CRL can be compared in the same
    // way as a present one.
    const StatusCode status = store->GetCRL(index, crl.Out());
    return status == Status::Ok ? EncodingOf(crl) : ByteVector{};
}

Seconds Now()
{
    return static_cast<Seconds>(std::time(nullptr));
}

} // namespace

// ICAO's CRL profile (Doc 9303-12) has none of these kinds.
TEST(CertificateStore, TakesOnlyACompleteCRLForTheCurrentOneOfItsIssuer)
{
    // Each partial CRL is later than the complete one and has the higher number. Taken for the
    // current CRL, it would therefore win and lift the revocation.
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42});
    const ByteVector complete = CRLOf(root, {{{0x42}, Epoch, 1}}, {.number = 1});
    const std::string file = "Root-" + ToHex(root.keyID) + ".crl";
    const Verdict revoked{X509StoreStatusId::Revoked, 1};
    // Not const, because the loop completes the specification of each row before it makes the CRL
    // from it.
    for (PartialCRL& row : PartialCRLs()) {
        SCOPED_TRACE(row.kind);
        // Later than the complete one, and revoking nothing.
        row.spec.thisUpdate = Epoch + Day;
        row.spec.number = 2;
        const ByteVector partial = CRLOf(root, {}, row.spec);
        if (row.narrowsForOpenSSL) {
            // OpenSSL sees both CRLs and still goes by the complete one for these kinds, which
            // confirms the verdict that the store must reach.
            EXPECT_EQ(OpenSSLVerdict(signer, root.certificate, {}, Epoch + Year, {complete, partial}),
                      X509_V_ERR_CERT_REVOKED);
        }

        Store alone = NewStore();
        Require(alone->AddCertificateEncoded(In(root.certificate)));
        // NotSupported tells the host that the CRL is genuine but of a kind that the store does
        // not use, unlike TransformationFailed for a CRL that is older or not properly signed.
        EXPECT_EQ(alone->AddCRLInMemoryEncoded(In(partial)), Status::NotSupported);
        EXPECT_EQ(HasValidCRL(alone, root, Epoch + Year), 0) << "it is no current CRL of the issuer";
        EXPECT_EQ(HeldCRL(alone, 0), ByteVector{});

        const TemporaryFolder folder;
        Store store = StoreOver(folder.Path());
        Require(store->AddCertificateEncoded(In(root.certificate)));
        Require(store->AddCRLEncoded(In(complete)));
        // The four ways of adding are tried in turn, from an entity and from bytes, with a file
        // and without.
        EXPECT_EQ(store->AddCRL(CRLEntityOf(partial)), Status::NotSupported);
        EXPECT_EQ(store->AddCRLEncoded(In(partial)), Status::NotSupported);
        EXPECT_EQ(store->AddCRLInMemory(CRLEntityOf(partial)), Status::NotSupported);
        EXPECT_EQ(store->AddCRLInMemoryEncoded(In(partial)), Status::NotSupported);
        EXPECT_THAT(folder.Names(), ElementsAre("Root-01.cer", file));
        EXPECT_EQ(ReadBytes(folder.PathOf(file)), complete);
        EXPECT_EQ(Check(store, signer), revoked);

        for (const bool partialFirst : {true, false}) {
            SCOPED_TRACE(partialFirst ? "partial file first" : "complete file first");
            const TemporaryFolder files;
            WriteBytes(files.PathOf("root.cer"), root.certificate);
            WriteBytes(files.PathOf("a.crl"), partialFirst ? partial : complete);
            WriteBytes(files.PathOf("b.crl"), partialFirst ? complete : partial);
            Store loaded = StoreOver(files.Path());
            EXPECT_EQ(Check(loaded, signer), revoked);
            EXPECT_EQ(HeldCRL(loaded, 0), complete);
            // Index 1 is empty in both orders: the partial CRL is not kept beside the complete one
            // either.
            EXPECT_EQ(HeldCRL(loaded, 1), ByteVector{});
            EXPECT_EQ(ReadBytes(files.PathOf(partialFirst ? "a.crl" : "b.crl")), partial) << "its file stays";
        }
    }
}

// An entry of a CRL may name another CA as the issuer of the certificate that it revokes. A reader
// that went by the serial number alone would revoke the wrong certificate.
TEST(CertificateStore, LetsNoEntryForAnotherCARevokeACertificateOfTheIssuer)
{
    const Authority root = Root("Root", 1);
    const Authority other = Root("Other", 2);
    const ByteVector signer = Signer(root, {0x66});
    // The entry of serial number 0x66 belongs to the other CA (RFC 5280, 5.3.3).
    const std::vector<Revocation> entries = {{{0x42}, Epoch, 1}, {{0x66}, Epoch, 1, other.name}};
    const struct {
        const char* kind;
        ByteVector crl;
    } rows[] = {
        {"an indirect CRL", CRLOf(root, entries, {.scope = CRLScope{.indirect = true}})},
        {"a CRL that does not say it is indirect", CRLOf(root, entries)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // OpenSSL applies the entry to the other CA and finds the signer good.
        EXPECT_EQ(OpenSSLVerdict(signer, root.certificate, {}, Epoch + Year, {row.crl}), X509_V_OK);

        Store store = NewStore();
        Require(store->AddCertificateEncoded(In(root.certificate)));
        // The store does not sort out the entries but refuses the CRL as a whole, whether or not
        // it says that it is indirect.
        EXPECT_EQ(store->AddCRLInMemoryEncoded(In(row.crl)), Status::NotSupported);
        EXPECT_EQ(Check(store, signer), Good);

        const TemporaryFolder folder;
        WriteBytes(folder.PathOf("root.cer"), root.certificate);
        WriteBytes(folder.PathOf("root.crl"), row.crl);
        // The same when the CRL is met as a file: it is passed over, and the file is left as it
        // was.
        EXPECT_EQ(Check(StoreOver(folder.Path()), signer), Good);
        EXPECT_EQ(ReadBytes(folder.PathOf("root.crl")), row.crl);
    }
}

// Five minutes, for the clocks of the CA and of the host.
constexpr Seconds ClockTolerance = 5 * 60;

// If a CRL dated in the future were kept, each proper CRL after it would be refused as older, and
// no revocation would arrive until that date.
TEST(CertificateStore, RefusesACRLDatedAheadOfNowAndTakesTheCurrentOneAfterIt)
{
    // The store measures a CRL's date against the real clock, so these CRLs are dated from the
    // present and not from Epoch.
    const Seconds now = Now();
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42}, {.notAfter = Epoch + 9 * Year});
    // A genuine CRL from a CA whose clock stood in 2049, later than any current CRL.
    const Seconds in2049 = 2493072000;
    // The date is the first second of 2049 in UTC. The CRL revokes nothing and has the highest
    // number, so it would win any comparison with the current one.
    const ByteVector ahead = CRLOf(root, {}, {.thisUpdate = in2049, .nextUpdate = in2049 + Year, .number = 9});
    const ByteVector current =
        CRLOf(root, {{{0x42}, Epoch, 1}}, {.thisUpdate = now - Day, .nextUpdate = now + 30 * Day, .number = 2});
    EXPECT_EQ(OpenSSLVerdict(signer, root.certificate, {}, now, {ahead}), X509_V_ERR_CRL_NOT_YET_VALID);
    EXPECT_EQ(OpenSSLVerdict(signer, root.certificate, {}, now, {ahead, current}), X509_V_ERR_CERT_REVOKED);
    const Verdict revoked{X509StoreStatusId::Revoked, 1};

    for (const bool aheadFirst : {true, false}) {
        SCOPED_TRACE(aheadFirst ? "the CRL ahead first" : "the current CRL first");
        const ByteVector& first = aheadFirst ? ahead : current;
        const ByteVector& second = aheadFirst ? current : ahead;
        // The outcome depends on the CRL and not on its turn: the one ahead is refused whether it
        // comes first or second.
        const auto expected = [&](const ByteVector& crl) {
            return crl == ahead ? Status::TransformationFailed : Status::Ok;
        };

        Store store = NewStore();
        Require(store->AddCertificateEncoded(In(root.certificate)));
        EXPECT_EQ(store->AddCRLInMemoryEncoded(In(first)), expected(first));
        EXPECT_EQ(store->AddCRLInMemoryEncoded(In(second)), expected(second));
        EXPECT_EQ(Check(store, signer, now), revoked);
        EXPECT_EQ(HasValidCRL(store, root, now), 1);

        const TemporaryFolder written;
        Store writing = StoreOver(written.Path());
        Require(writing->AddCertificateEncoded(In(root.certificate)));
        EXPECT_EQ(writing->AddCRLEncoded(In(first)), expected(first));
        EXPECT_EQ(writing->AddCRLEncoded(In(second)), expected(second));
        EXPECT_THAT(written.Names(), ElementsAre("Root-01.cer", "Root-" + ToHex(root.keyID) + ".crl"));
        // The folder is read by a new store, which must come to the same verdict from the single
        // CRL file written.
        EXPECT_EQ(Check(StoreOver(written.Path()), signer, now), revoked);

        const TemporaryFolder files;
        WriteBytes(files.PathOf("root.cer"), root.certificate);
        WriteBytes(files.PathOf("a.crl"), first);
        WriteBytes(files.PathOf("b.crl"), second);
        Store loaded = StoreOver(files.Path());
        EXPECT_EQ(Check(loaded, signer, now), revoked);
        EXPECT_EQ(HeldCRL(loaded, 0), current);
        EXPECT_EQ(HeldCRL(loaded, 1), ByteVector{});
        EXPECT_EQ(ReadBytes(files.PathOf(aheadFirst ? "a.crl" : "b.crl")), ahead) << "its file stays";
    }

    // A minute inside the tolerance for clocks, and a minute beyond it.
    Store store = NewStore();
    Require(store->AddCertificateEncoded(In(root.certificate)));
    const auto dated = [&](Seconds thisUpdate, long number) {
        return CRLOf(root, {}, {.thisUpdate = thisUpdate, .nextUpdate = now + 30 * Day, .number = number});
    };
    // The limit is 300 seconds. 360 seconds ahead is refused and 240 is taken, and the minute on
    // either side leaves room for the time that the test itself needs.
    EXPECT_EQ(store->AddCRLInMemoryEncoded(In(dated(now + ClockTolerance + 60, 3))), Status::TransformationFailed);
    EXPECT_EQ(store->AddCRLInMemoryEncoded(In(dated(now + ClockTolerance - 60, 3))), Status::Ok);
}

// IsCertificateVerified must follow each change to the store: a CRL added or removed, the options,
// and the loss of the root. Each step first sees a good verdict and then changes one thing.
TEST(CertificateStore, SaysVerifiedOnlyWhereCheckCertificateWould)
{
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42});
    const ByteVector crl = CRLOf(root, {{{0x42}, Epoch, 1}});
    Store store = NewStore();
    const auto verified = [&] {
        int32_t flag = 99;
        Require(store->IsCertificateVerified(CertificateOf(signer), &flag));
        return flag;
    };
    Require(store->AddCertificateEncoded(In(root.certificate)));
    Require(store->AddCertificateInMemoryEncoded(In(signer)));
    // The check comes before the question on purpose, so that an answer remembered from it would
    // be found out after the next change.
    ASSERT_EQ(Check(store, signer), Good);
    EXPECT_EQ(verified(), 1);

    Require(store->AddCRLInMemoryEncoded(In(crl)));
    EXPECT_EQ(verified(), 0) << "a CRL added since revokes it";
    EXPECT_EQ(Check(store, signer).status, X509StoreStatusId::Revoked);
    EXPECT_EQ(verified(), 0);

    Require(store->RemoveCRL(CRLEntityOf(crl)));
    ASSERT_EQ(Check(store, signer), Good);
    // The CRL is added while revocation is switched off, so it is held without effect.
    Require(store->SetOptions(1800, 0));
    Require(store->AddCRLInMemoryEncoded(In(crl)));
    ASSERT_EQ(Check(store, signer), Good);
    EXPECT_EQ(verified(), 1) << "no CRL revokes";
    // Nothing is added here; switching revocation on again is enough for the CRL already held to
    // count.
    Require(store->SetOptions(1800, 1));
    EXPECT_EQ(verified(), 0) << "CRLs revoke again";
    EXPECT_EQ(Check(store, signer).status, X509StoreStatusId::Revoked);

    Require(store->RemoveCRL(CRLEntityOf(crl)));
    ASSERT_EQ(Check(store, signer), Good);
    Require(store->RemoveCertificate(CertificateOf(root.certificate)));
    EXPECT_EQ(verified(), 0) << "its root is gone";
    EXPECT_EQ(Check(store, signer).status, X509StoreStatusId::IssuerNotFound);
}

// The compiler cannot stop a host that passes the wrong pointer through a cast, so the store has
// to recognize the entity's type itself at run time.
TEST(CertificateStore, RefusesAnEntityOfAnotherTypeForTheNamesOfAnIssuer)
{
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x01, 0x02});
    const ByteVector crl = CRLOf(root, {});
    Store store = NewStore();
    Require(store->AddCertificateEncoded(In(root.certificate)));
    Require(store->AddCertificateEncoded(In(signer)));
    Require(store->AddCRLEncoded(In(crl)));
    const Handle<ICPCertificate> certificate = CertificateOf(signer);
    const Handle<ICPCRL> crlEntity = CRLEntityOf(crl);
    const HostTime now = TimeAt(Epoch + Year);
    // As a host in C passes them, through a pointer of the names' type.
    const std::pair<const char*, IZARNEntity*> entities[] = {
        {"a certificate", certificate}, {"a CRL", crlEntity}, {"the store", store}};
    for (const auto& [what, entity] : entities) {
        SCOPED_TRACE(what);
        // The cast changes only the static type; the object behind the pointer is still a
        // certificate, a CRL or the store.
        auto* names = reinterpret_cast<ICPCertificateNames*>(entity);
        Handle<ICPCertificate> found;
        EXPECT_EQ(store->FindCertificate(names, In(ByteVector{0x01, 0x02}), found.Out()), Status::WrongParameter);
        EXPECT_EQ(store->FindCertificateBySerialText(names, "0102", found.Out()), Status::WrongParameter);
        EXPECT_EQ(store->FindCertificateBySerialValue(names, 0x0102, found.Out()), Status::WrongParameter);
        Handle<ICPCRL> foundCRL;
        EXPECT_EQ(store->FindCRL(names, In(root.keyID), foundCRL.Out()), Status::WrongParameter);
        EXPECT_EQ(store->FindCRLByKeyIdentifierText(names, ToHex(root.keyID).c_str(), foundCRL.Out()),
                  Status::WrongParameter);
        int32_t valid = 99;
        EXPECT_EQ(store->HasValidCRL(names, In(root.keyID), &now, &valid), Status::WrongParameter);
        // The refused call has left the output untouched.
        EXPECT_EQ(valid, 99);
    }

    // Null names, and names that name nothing, match any issuer as before.
    const Handle<ICPCertificateNames> empty = Create<ICPCertificateNames>(EntityType::CPCertificateNames);
    // The second pointer is to a names entity on which Clear was not called, and which therefore
    // names nothing.
    for (ICPCertificateNames* names : {static_cast<ICPCertificateNames*>(nullptr), empty.operator->()}) {
        Handle<ICPCertificate> found;
        ASSERT_EQ(store->FindCertificateBySerialValue(names, 0x0102, found.Out()), Status::Ok);
        EXPECT_EQ(EncodingOf(found), signer);
        Handle<ICPCRL> foundCRL;
        ASSERT_EQ(store->FindCRL(names, In(root.keyID), foundCRL.Out()), Status::Ok);
        EXPECT_EQ(EncodingOf(foundCRL), crl);
    }
}

// A folder may hold one certificate in several files. If one of them stayed, the next load would
// bring the removed certificate back.
TEST(CertificateStore, RemovesEveryFileThatHoldsTheCertificateItRemoves)
{
    const TemporaryFolder folder;
    const Authority root = Root("Root", 1);
    const ByteVector renewed = Renewed(root, {.serial = {0x02}});
    const ByteVector signer = Signer(root);
    WriteBytes(folder.PathOf("root.cer"), root.certificate);
    WriteBytes(folder.PathOf("copy.cer"), root.certificate);
    // The same certificate in PEM under the other extension: the file's bytes differ, so the
    // contents must be decoded to be recognized.
    WriteBytes(folder.PathOf("copy.crt"), ToBytes(PEM(root.certificate)));
    WriteBytes(folder.PathOf("renewed.crt"), renewed);
    WriteBytes(folder.PathOf("garbage.cer"), ToBytes("not a certificate"));
    WriteBytes(folder.PathOf("root.der"), root.certificate);
    Store store = StoreOver(folder.Path());
    // Three files give one certificate and the renewed root is the second; the garbage and the
    // .der file are passed over.
    ASSERT_EQ(HeldBy(store).size(), 2u);

    ASSERT_EQ(store->RemoveCertificate(CertificateOf(root.certificate)), Status::Ok);
    EXPECT_THAT(folder.Names(), ElementsAre("garbage.cer", "renewed.crt", "root.der"))
        << "the renewed root is another certificate, and a file of another kind no file of the store";
    Store reloaded = StoreOver(folder.Path());
    EXPECT_EQ(HeldBy(reloaded), std::vector<ByteVector>{renewed});
    // The removal also works in a store that knows the certificate only from loading it, not from
    // adding it.
    ASSERT_EQ(reloaded->RemoveCertificate(CertificateOf(renewed)), Status::Ok);
    EXPECT_EQ(Check(StoreOver(folder.Path()), signer).status, X509StoreStatusId::IssuerNotFound);

    // In memory, and without a file of its own, the store removes no file.
    WriteBytes(folder.PathOf("root.cer"), root.certificate);
    Store inMemory = NewStore();
    Require(inMemory->AddCertificateEncoded(In(root.certificate)));
    // The folder again contains this very certificate, but the store was not opened on it and must
    // leave the file alone.
    ASSERT_EQ(inMemory->RemoveCertificate(CertificateOf(root.certificate)), Status::Ok);
    EXPECT_THAT(folder.Names(), ElementsAre("garbage.cer", "root.cer", "root.der"));
}

TEST(CertificateStore, PassesOverFilesLongerThanAnyCertificateOrCRLThatItTakes)
{
    // A certificate or CRL, and then zeros up to the length, which a reader of the first object passes over.
    const auto padded = [](const TemporaryFolder& folder, const std::string& name, const ByteVector& object,
                           uintmax_t length) {
        // The object is written first and then the file is stretched, which fills it with zeros to
        // the wanted length without building the padding in memory.
        WriteBytes(folder.PathOf(name), object);
        std::filesystem::resize_file(folder.PathOf(name), length);
    };
    // Files of exactly these lengths, 1048576 and 67108864 bytes, must still be read; one byte
    // more is too long.
    constexpr uintmax_t LongestCertificate = 1 << 20;
    // Twenty times a CRL of 100,000 entries.
    constexpr uintmax_t LongestCRL = 64 << 20;
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42});
    const ByteVector crl = CRLOf(root, {{{0x42}, Epoch, 1}});

    const TemporaryFolder longest;
    padded(longest, "root.cer", root.certificate, LongestCertificate);
    padded(longest, "root.crl", crl, LongestCRL);
    // The verdict needs both files: the root to find the issuer and the CRL to find the
    // revocation.
    EXPECT_EQ(Check(StoreOver(longest.Path()), signer).status, X509StoreStatusId::Revoked);

    const TemporaryFolder longer;
    // The contents are the same as above, so only the extra byte can be the cause of the refusal.
    padded(longer, "root.cer", root.certificate, LongestCertificate + 1);
    padded(longer, "other.crt", Root("Other", 2).certificate, uintmax_t{1} << 30);
    EXPECT_EQ(CountOf(StoreOver(longer.Path())), 0u);

    const TemporaryFolder longerCRL;
    WriteBytes(longerCRL.PathOf("root.cer"), root.certificate);
    padded(longerCRL, "root.crl", crl, LongestCRL + 1);
    Store store = StoreOver(longerCRL.Path());
    EXPECT_EQ(HeldCRL(store, 0), ByteVector{});
    // The CRL was passed over, so its revocation has no effect. The length limit applies to a CRL
    // file separately from that of certificates.
    EXPECT_EQ(Check(store, signer), Good);
}

// The CRL profile of ICAO Doc 9303-12: a version 2 CRL with an authority key identifier, a CRL number and an
// issuerAltName, whose entries carry a reason code and an invalidity date.
TEST(CertificateStore, TakesACRLOfTheICAOProfileForTheCurrentOneOfItsIssuer)
{
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42});
    // The values of an entry are serial number, time, reason, certificate issuer and invalidity
    // date. The empty braces stand for no other issuer. The third entry has no reason code, which
    // is why it names its members.
    const ByteVector crl = CRLOf(root,
                                 {{{0x41}, Epoch, 4, {}, Epoch - Day},
                                  {{0x42}, Epoch + Day, 1, {}, Epoch},
                                  {.serial = {0x43}, .time = Epoch, .invalidity = Epoch}},
                                 {.number = 7, .issuerAltName = {{"C", "UA"}, {"O", "Root CA"}}});
    EXPECT_EQ(OpenSSLVerdict(signer, root.certificate, {}, Epoch + Year, {crl}), X509_V_ERR_CERT_REVOKED);
    const Verdict revoked{X509StoreStatusId::Revoked, 1};

    Store store = NewStore();
    Require(store->AddCertificateEncoded(In(root.certificate)));
    EXPECT_EQ(store->AddCRLInMemoryEncoded(In(crl)), Status::Ok);
    // The second entry applies, with reason 1. Its time, Epoch + Day, lies before the time of the
    // check, and its earlier invalidity date does not get in the way.
    EXPECT_EQ(Check(store, signer), revoked);
    EXPECT_EQ(HasValidCRL(store, root, Epoch + Year), 1);

    const TemporaryFolder folder;
    WriteBytes(folder.PathOf("root.cer"), root.certificate);
    WriteBytes(folder.PathOf("root.crl"), crl);
    Store loaded = StoreOver(folder.Path());
    EXPECT_EQ(Check(loaded, signer), revoked);
    EXPECT_EQ(HeldCRL(loaded, 0), crl);
}

// An earlier build took a delta CRL, or one dated ahead of now, and wrote it under the name of the CRL of its issuer.
TEST(CertificateStore, KeepsTheCRLFilesOfEarlierBuildsThatItNowPassesOver)
{
    const Seconds now = Now();
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42}, {.notAfter = Epoch + 9 * Year});
    const std::string file = "Root-" + ToHex(root.keyID) + ".crl";
    // The name given to a CRL when the usual name is occupied by a file that does not belong to
    // it.
    const std::string second = "Root-" + ToHex(root.keyID) + " (2).crl";
    // The complete CRLs are dated before now and remain current for 30 days, so they pass the
    // check against the clock whenever the test runs.
    const ByteVector complete =
        CRLOf(root, {{{0x42}, Epoch, 1}}, {.thisUpdate = now - 2 * Day, .nextUpdate = now + 30 * Day, .number = 1});
    const ByteVector later =
        CRLOf(root, {{{0x42}, Epoch, 1}}, {.thisUpdate = now - Day, .nextUpdate = now + 30 * Day, .number = 2});
    const struct {
        const char* kind;
        ByteVector crl;
    } rows[] = {
        {"a delta CRL", CRLOf(root, {}, {.thisUpdate = now - Day, .nextUpdate = now + 30 * Day, .deltaOf = 1})},
        {"a CRL dated ahead", CRLOf(root, {}, {.thisUpdate = now + Year, .nextUpdate = now + 2 * Year, .number = 9})},
    };
    const Verdict revoked{X509StoreStatusId::Revoked, 1};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // It alone, and then beside the complete CRL that a host added since.
        const TemporaryFolder folder;
        WriteBytes(folder.PathOf("Root-01.cer"), root.certificate);
        WriteBytes(folder.PathOf(file), row.crl);
        Store store = StoreOver(folder.Path());
        // The file is passed over at the load: the store has no current CRL, and the signer counts
        // as good.
        EXPECT_EQ(Check(store, signer, now), Good);
        EXPECT_EQ(HasValidCRL(store, root, now), 0);
        // The usual name is taken by the file that was passed over. The store must not overwrite
        // it, so the complete CRL goes to the second name.
        ASSERT_EQ(store->AddCRLEncoded(In(complete)), Status::Ok);
        EXPECT_THAT(folder.Names(), UnorderedElementsAre(second, "Root-01.cer", file));
        EXPECT_EQ(ReadBytes(folder.PathOf(file)), row.crl);

        // Opens the folder afresh, so that the store has to find out from the files which of the
        // two is its CRL.
        store = StoreOver(folder.Path());
        EXPECT_EQ(Check(store, signer, now), revoked);
        EXPECT_EQ(HasValidCRL(store, root, now), 1);
        // A later complete CRL takes the place of the complete one's file, not of this one.
        ASSERT_EQ(store->AddCRLEncoded(In(later)), Status::Ok);
        EXPECT_THAT(folder.Names(), UnorderedElementsAre(second, "Root-01.cer", file));
        // The store has remembered from the load that its CRL lives under the second name, and
        // replaces that file instead of adding a third.
        EXPECT_EQ(ReadBytes(folder.PathOf(second)), later);
        EXPECT_EQ(ReadBytes(folder.PathOf(file)), row.crl);
        EXPECT_EQ(HeldCRL(StoreOver(folder.Path()), 0), later);
    }
}

// RFC 5280 (5.2) lets no reader use a CRL that marks as critical an extension that it does not know, which may narrow
// the CRL's scope as an issuingDistributionPoint does; OpenSSL refuses it.
TEST(CertificateStore, TakesNoCRLWithACriticalExtensionThatItDoesNotKnow)
{
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42});
    const ByteVector complete = CRLOf(root, {{{0x42}, Epoch, 1}}, {.number = 1});
    const std::string unknown = "1.3.6.1.4.1.55555.1";
    const std::string file = "Root-" + ToHex(root.keyID) + ".crl";
    const Verdict revoked{X509StoreStatusId::Revoked, 1};
    // Neither CRL revokes the signer; the entry of the second is for serial number 0x07. Taking
    // one of them as the newer CRL would therefore lift the revocation.
    const struct {
        const char* kind;
        ByteVector crl;
    } rows[] = {
        {"in the CRL", CRLOf(root, {}, {.thisUpdate = Epoch + Day, .number = 2, .criticalExtensions = {unknown}})},
        {"in an entry", CRLOf(root, {{.serial = {0x07}, .time = Epoch, .reason = 1, .criticalExtensions = {unknown}}},
                              {.thisUpdate = Epoch + Day, .number = 2})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // With this CRL alone OpenSSL reports the extension as the error and gives no verdict on
        // the revocation.
        EXPECT_EQ(OpenSSLVerdict(signer, root.certificate, {}, Epoch + Year, {row.crl}),
                  X509_V_ERR_UNHANDLED_CRITICAL_CRL_EXTENSION);
        // With a usable CRL beside it, OpenSSL goes by that one and finds the revocation.
        EXPECT_EQ(OpenSSLVerdict(signer, root.certificate, {}, Epoch + Year, {complete, row.crl}),
                  X509_V_ERR_CERT_REVOKED);
        // The entity reads it, as before.
        EXPECT_EQ(EncodingOf(CRLEntityOf(row.crl)), row.crl);

        Store alone = NewStore();
        Require(alone->AddCertificateEncoded(In(root.certificate)));
        // Decoding as an entity works; it is the store that draws the line, because here the CRL
        // would decide about certificates.
        EXPECT_EQ(alone->AddCRLInMemoryEncoded(In(row.crl)), Status::NotSupported);
        EXPECT_EQ(HasValidCRL(alone, root, Epoch + Year), 0);

        const TemporaryFolder folder;
        Store store = StoreOver(folder.Path());
        Require(store->AddCertificateEncoded(In(root.certificate)));
        Require(store->AddCRLEncoded(In(complete)));
        EXPECT_EQ(store->AddCRLEncoded(In(row.crl)), Status::NotSupported);
        EXPECT_EQ(store->AddCRLInMemoryEncoded(In(row.crl)), Status::NotSupported);
        EXPECT_EQ(ReadBytes(folder.PathOf(file)), complete);
        EXPECT_EQ(Check(store, signer), revoked);

        // The refusal must not depend on whether a complete CRL is already held when the file is
        // read.
        for (const bool unknownFirst : {true, false}) {
            SCOPED_TRACE(unknownFirst ? "its file first" : "the complete CRL's file first");
            const TemporaryFolder files;
            WriteBytes(files.PathOf("root.cer"), root.certificate);
            WriteBytes(files.PathOf("a.crl"), unknownFirst ? row.crl : complete);
            WriteBytes(files.PathOf("b.crl"), unknownFirst ? complete : row.crl);
            Store loaded = StoreOver(files.Path());
            EXPECT_EQ(Check(loaded, signer), revoked);
            EXPECT_EQ(HeldCRL(loaded, 0), complete);
            EXPECT_EQ(HeldCRL(loaded, 1), ByteVector{});
        }
    }
}

// A store that writes a file must read it back at the next load: an object longer than the files that a load reads
// would be lost there, and with it a CRL's revocations.
TEST(CertificateStore, WritesNoFileLongerThanALoadReads)
{
    constexpr size_t LongestCertificate = 1 << 20;
    constexpr size_t LongestCRL = 64 << 20;
    const Authority root = Root("Root", 1);
    const ByteVector signer = Signer(root, {0x42});
    std::vector<std::string> purposes;
    // The bound gives 87381 purposes. An identifier takes 11 bytes for numbers below 128, 12 below
    // 16384 and 13 from there on, so that the sum comes to more than 1048576 bytes.
    for (int number = 0; purposes.size() < LongestCertificate / 12; ++number) {
        purposes.push_back("1.3.6.1.4.1.55555." + std::to_string(number));
    }
    const ByteVector longCertificate = Signer(root, {0x43}, {.purposes = purposes});
    const ByteVector longCRL = CRLOf(root, {{{0x42}, Epoch, 1}}, {.padding = LongestCRL});
    // Guards the test itself: were the objects not longer than the limits, the refusals below
    // would prove nothing.
    ASSERT_GT(longCertificate.size(), LongestCertificate);
    ASSERT_GT(longCRL.size(), LongestCRL);

    const TemporaryFolder folder;
    Store store = StoreOver(folder.Path());
    Require(store->AddCertificateEncoded(In(root.certificate)));
    // FieldTooLong sets this case apart from a failure of the disk or of the signature.
    EXPECT_EQ(store->AddCertificateEncoded(In(longCertificate)), Status::FieldTooLong);
    EXPECT_EQ(store->AddCRLEncoded(In(longCRL)), Status::FieldTooLong);
    EXPECT_THAT(folder.Names(), ElementsAre("Root-01.cer"));
    // The long CRL would revoke this signer. A good verdict shows that it was not taken into
    // memory after its file was refused.
    EXPECT_EQ(Check(store, signer), Good);
    EXPECT_EQ(CountOf(store), 1u);

    // In memory, where nothing is lost at a load, the store takes them.
    Require(store->AddCertificateInMemoryEncoded(In(longCertificate)));
    Require(store->AddCRLInMemoryEncoded(In(longCRL)));
    EXPECT_EQ(Check(store, longCertificate), Good);
    // The CRL's length is no obstacle in itself: held in memory, it revokes as usual.
    EXPECT_EQ(Check(store, signer).status, X509StoreStatusId::Revoked);
}
