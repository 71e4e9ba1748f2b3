/*
 * Exercises the CV certificate store and list: adding, finding and removing certificates in memory
 * or in a folder, and checking chains up to a root that the store holds. A StatusCode tells
 * whether a call worked, while CheckCertificate writes its verdict separately; the tests meet 0
 * for verified, 2 for a wrong signature, 3 for a missing root, 5 for a time too late and 6 for a
 * role out of place. Folder tests open a second store or call Load again, so that what they find
 * comes from the files and not from memory. The last tests make their own certificates to vary
 * schemes and roles.
 */
#include "Documents/CVChains.h"
#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPKI.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

// Reads the list by rising index until EndOfList, the one status that ends the walk normally; any
// other failure goes to Require rather than passing for a shorter list.
std::vector<ByteVector> Contents(ICVCertificatesList* list)
{
    std::vector<ByteVector> certificates;
    for (uint32_t index = 0;; ++index) {
        Handle<ICVCertificate> certificate;
        const StatusCode status = list->Get(index, certificate.Out());
        if (status == Status::EndOfList) return certificates;
        Require(status);
        certificates.push_back(Encoded(certificate));
    }
}

/// A store that holds the certificates in memory.
Handle<ICVCertificatesStore> StoreOf(const std::vector<ByteVector>& certificates)
{
    // Open is not called, so nothing touches the disk. Adding does not check chains or signatures,
    // which lets tests put in certificates that must fail later.
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    for (const ByteVector& certificate : certificates) Require(store->AddCertificateInMemoryEncoded(In(certificate)));
    return store;
}

uint32_t Verdict(ICVCertificatesStore* store, ByteView certificate, HostTime time = At(2026, 3, 1))
{
    // 99 is no verdict that a test expects, so a call that returned Ok without writing the status
    // would show.
    uint32_t status = 99;
    Require(store->CheckCertificate(Certificate(certificate), &time, &status));
    return status;
}

using TestPKI::CVRole::CVCA;
using TestPKI::CVRole::DomesticDV;
using TestPKI::CVRole::InspectionSystem;

} // namespace

TEST(CVCertificateStore, VerifiesEveryForeignChainAndHandsItOut)
{
    for (const Chain& chain : Chains()) {
        SCOPED_TRACE(chain.name);
        auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
        // A new store counts as loaded before any folder is opened, and takes certificates in
        // memory at once.
        EXPECT_EQ(store->IsLoaded(), 1);
        EXPECT_EQ(store->AddCertificateInMemoryEncoded(In(chain.cvca)), Status::Ok);
        EXPECT_EQ(store->AddCertificateInMemoryEncoded(In(chain.dv)), Status::Ok);
        auto system = Certificate(chain.system);
        auto cvca = Certificate(chain.cvca);

        uint32_t status = 99;
        // The same certificate gets 0 at the first time and 5 at the second, so the verdict
        // depends on the time passed in. A null time is accepted too.
        const HostTime issued = At(2026, 3, 1), late = At(2033, 12, 31, 0, 0, 1);
        ASSERT_EQ(store->CheckCertificate(system, &issued, &status), Status::Ok);
        EXPECT_EQ(status, 0u);
        ASSERT_EQ(store->CheckCertificate(system, &late, &status), Status::Ok);
        EXPECT_EQ(status, 5u);
        ASSERT_EQ(store->CheckCertificate(system, nullptr, &status), Status::Ok);
        EXPECT_EQ(status, 0u);
        HostBool verified = 0;
        EXPECT_EQ(store->IsCertificateVerified(cvca, &verified), Status::Ok);
        EXPECT_EQ(verified, 1);
        // The system certificate has just passed its check, but the store does not hold it:
        // checking a certificate does not add it.
        EXPECT_EQ(store->IsCertificateVerified(system, &verified), Status::Ok);
        EXPECT_EQ(verified, 0);

        Handle<ICVCertificatesList> list;
        // The chain runs upwards from the certificate asked about, which comes first although the
        // store does not hold it, to the self-signed root.
        ASSERT_EQ(store->GetChain(system, list.Out()), Status::Ok);
        EXPECT_EQ(Contents(list), (std::vector<ByteVector>{chain.system, chain.dv, chain.cvca}));
        Handle<ICVCertificate> root;
        ASSERT_EQ(store->GetRootCertificate(system, root.Out()), Status::Ok);
        EXPECT_EQ(Encoded(root), chain.cvca);

        // The way down can list only what the store holds, so the system certificate goes in
        // first. The authority itself is left out of the result, and one with nothing beneath it
        // gives TransformationFailed instead of an empty list.
        EXPECT_EQ(store->AddCertificateInMemoryEncoded(In(chain.system)), Status::Ok);
        ASSERT_EQ(store->GetAuthorityChain(cvca, &issued, list.Out()), Status::Ok);
        EXPECT_EQ(Contents(list), (std::vector<ByteVector>{chain.dv, chain.system}));
        EXPECT_EQ(store->GetAuthorityChain(system, &issued, list.Out()), Status::TransformationFailed);
    }
}

TEST(CVCertificateStore, DoesNotTrustARootThatItDoesNotHold)
{
    const Chain chain = Chains()[0];
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    uint32_t status = 99;
    const HostTime issued = At(2026, 3, 1);
    // A CVCA certificate signed by itself proves nothing unless the store holds it. The call still
    // returns Ok, because verdict 3 is its result and not its failure.
    ASSERT_EQ(store->CheckCertificate(Certificate(chain.cvca), &issued, &status), Status::Ok);
    EXPECT_EQ(status, 3u);
    Handle<ICVCertificatesList> list;
    EXPECT_EQ(store->GetChain(Certificate(chain.dv), list.Out()), Status::TransformationFailed);
    // Month 13 is no time at all, so the call itself fails instead of giving a verdict.
    const HostTime invalid = At(2026, 13, 1);
    EXPECT_EQ(store->CheckCertificate(Certificate(chain.cvca), &invalid, &status), Status::WrongParameter);
}

TEST(CVCertificateStore, KeepsItsCertificatesInAFolder)
{
    const Chain chain = Chains()[0];
    TemporaryFolder folder;
    // Three entries that opening must pass over without failing: a file that does not decode, a
    // directory with the right extension, and a good certificate with another extension.
    WriteBytes(folder.PathOf("garbage.cvcert"), ToBytes("not a certificate"));
    std::filesystem::create_directory(folder.PathOf("folder.cvcert"));
    WriteBytes(folder.PathOf("ignored.cer"), chain.dv);
    {
        // This store is gone at the end of the block, so the one opened after it can know the
        // certificates only from their files.
        auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
        ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
        uint32_t count = 99;
        ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(store->AddCertificateEncoded(In(chain.cvca)), Status::Ok);
        EXPECT_EQ(store->AddCertificate(Certificate(chain.dv)), Status::Ok);
        // Adding the same certificate a second time succeeds and makes neither a second file nor a
        // second entry: the count below is 2.
        EXPECT_EQ(store->AddCertificateEncoded(In(chain.dv)), Status::Ok);
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"ZZB256CA00001.cvcert", "ZZB256DV00001.cvcert", "folder.cvcert",
                                                        "garbage.cvcert", "ignored.cer"}));
    EXPECT_EQ(ReadBytes(folder.PathOf("ZZB256DV00001.cvcert")), chain.dv);

    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
    uint32_t count = 0;
    ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
    EXPECT_EQ(count, 2u);
    // With 0, 0 both certificates count; the pair 1, 0x80 leaves one, and GetCertificate below
    // shows that it is the document verifier. The index counts within what the filter leaves.
    ASSERT_EQ(store->GetCertificatesCount(1, 0x80, &count), Status::Ok);
    EXPECT_EQ(count, 1u);
    Handle<ICVCertificate> found;
    ASSERT_EQ(store->FindCertificate("ZZB256DV00001", found.Out()), Status::Ok);
    EXPECT_EQ(Encoded(found), chain.dv);
    EXPECT_EQ(store->FindCertificate("ZZNONE00001", found.Out()), Status::NotFound);
    // With two certificates the last index is 1, so index 2 is the first past the end.
    EXPECT_EQ(store->GetCertificate(2, 0, 0, found.Out()), Status::EndOfList);
    ASSERT_EQ(store->GetCertificate(0, 1, 0x80, found.Out()), Status::Ok);
    EXPECT_EQ(Encoded(found), chain.dv);

    uint32_t status = 99;
    const HostTime issued = At(2026, 3, 1);
    ASSERT_EQ(store->CheckCertificate(Certificate(chain.system), &issued, &status), Status::Ok);
    EXPECT_EQ(status, 0u);

    // The handle holds the document verifier from the filtered GetCertificate above. Removing it
    // deletes its file and leaves the entries that the store passed over.
    EXPECT_EQ(store->RemoveCertificate(found), Status::Ok);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"ZZB256CA00001.cvcert", "folder.cvcert", "garbage.cvcert", "ignored.cer"}));
    EXPECT_EQ(store->Close(), Status::Ok);
    EXPECT_EQ(store->IsLoaded(), 0);
    // After Close the store refuses to add, and the four remaining entries stay in the folder.
    EXPECT_EQ(store->AddCertificate(Certificate(chain.dv)), Status::WrongState);
    EXPECT_EQ(folder.Names().size(), 4u);
}

TEST(CVCertificateStore, MakesAHolderReferenceSafeForItsFileName)
{
    // The document verifier of the first chain, another holder reference of the same length in place of its own.
    std::string hex = ToHex(Chains()[0].dv);
    const std::string holder = ToHex(ToBytes("ZZB256DV00001"));
    // The search includes tag 5F20 and length 0D, and + 6 skips those three bytes in hex. The new
    // reference also has 13 characters, so every length field stays right; the signature no longer
    // fits, but adding does not check it.
    hex.replace(hex.find("5F200D" + holder) + 6, holder.size(), ToHex(ToBytes("..\\../ZZ:0001")));
    TemporaryFolder folder;
    // The store gets a folder inside the temporary one, so a file that escaped through the two
    // dots would appear in folder.Names().
    std::filesystem::create_directory(folder.PathOf("store"));
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.PathOf("store").c_str()), Status::Ok);
    EXPECT_EQ(store->AddCertificateEncoded(In(FromHex(hex))), Status::Ok);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"store"});
    // The backslash, the slash and the colon each become an underscore, while the dots stay:
    // without separators they no longer lead to a parent folder.
    EXPECT_EQ(NamesIn(folder.PathOf("store")), std::vector<std::string>{".._.._ZZ_0001.cvcert"});
}

TEST(CVCertificatesList, KeepsTheOrderOfWhatWasAddedLastFirst)
{
    const Chain chain = Chains()[0];
    auto list = Create<ICVCertificatesList>(EntityType::CVCertificatesList);
    EXPECT_EQ(list->GetType(), 290u);
    Blob encoding;
    // An empty list has no encoding, and Encode says so with OutOfMemory.
    EXPECT_EQ(list->Encode(encoding.Out()), Status::OutOfMemory);
    ASSERT_EQ(list->AddEncoded(In(chain.cvca)), Status::Ok);
    ASSERT_EQ(list->Add(Certificate(chain.dv)), Status::Ok);
    ASSERT_EQ(list->AddEncoded(In(chain.system)), Status::Ok);
    // An entity that holds no certificate is refused, and the list keeps its three entries.
    EXPECT_EQ(list->Add(Create<ICVCertificate>(EntityType::CVCertificate)), Status::WrongParameter);
    // Each addition goes to the front, so adding from the root down gives the order of GetChain,
    // subject first.
    const std::vector<ByteVector> expected = {chain.system, chain.dv, chain.cvca};
    EXPECT_EQ(Contents(list), expected);

    ASSERT_EQ(list->Encode(encoding.Out()), Status::Ok);
    // Decoding keeps the encoded order instead of adding one by one to the front, which would
    // reverse it.
    auto copy = Decoded<ICVCertificatesList>(EntityType::CVCertificatesList, encoding.Bytes());
    EXPECT_EQ(Contents(copy), expected);
    Handle<ICVCertificate> certificate;
    EXPECT_EQ(copy->GetAt(3, certificate.Out()), Status::EndOfList);

    // SEQUENCE { SEQUENCE { OCTET STRING certificate }, SEQUENCE { OCTET STRING garbage } }
    const auto element = [](const ByteVector& bytes) {
        // 0x81 announces one length byte, which is right for 128 to 255. The 200 bytes below give
        // 04 81 C8 and 203 bytes, then 30 81 CB and 206 in all; a certificate over 252 bytes would
        // overflow the outer length.
        ByteVector octets = {0x04, 0x81, static_cast<uint8_t>(bytes.size())};
        octets.insert(octets.end(), bytes.begin(), bytes.end());
        ByteVector sequence = {0x30, 0x81, static_cast<uint8_t>(octets.size())};
        sequence.insert(sequence.end(), octets.begin(), octets.end());
        return sequence;
    };
    ByteVector body = element(chain.dv);
    const ByteVector bad = element(ByteVector(200, 0x41));
    body.insert(body.end(), bad.begin(), bad.end());
    // The two elements together exceed 255 bytes, so 0x82 announces two length bytes, the high one
    // first.
    ByteVector damaged = {0x30, 0x82, static_cast<uint8_t>(body.size() >> 8), static_cast<uint8_t>(body.size())};
    damaged.insert(damaged.end(), body.begin(), body.end());
    // Decode reports the bad element but keeps the good one before it. The three certificates that
    // the list held earlier are gone, so a failed Decode does not leave the list as it was.
    EXPECT_EQ(copy->Decode(In(damaged)), Status::TransformationFailed);
    EXPECT_EQ(Contents(copy), std::vector<ByteVector>{chain.dv});
    EXPECT_EQ(copy->Clear(), Status::Ok);
    EXPECT_TRUE(Contents(copy).empty());
}

TEST(CVCertificateStore, AddsNothingWhenItsFileCannotBeWritten)
{
    const Chain chain = Chains()[0];
    TemporaryFolder folder;
    const std::string missing = folder.PathOf("missing");
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    // Opening a folder that does not exist succeeds and does not create it; the lack shows only
    // when a certificate has to be written.
    ASSERT_EQ(store->Open(missing.c_str()), Status::Ok);
    EXPECT_EQ(store->IsLoaded(), 1);
    EXPECT_EQ(store->AddCertificateEncoded(In(chain.cvca)), Status::FileCreationFailed);
    // The failed write must leave the count at 0, or the store would hold a certificate that a
    // later Load could not find.
    uint32_t count = 99;
    ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(folder.Names().empty());
    // An entity without a certificate gives WrongState here, where the list's Add gives
    // WrongParameter; a null one gives WrongParameter.
    EXPECT_EQ(store->AddCertificate(Create<ICVCertificate>(EntityType::CVCertificate)), Status::WrongState);
    EXPECT_EQ(store->AddCertificate(nullptr), Status::WrongParameter);
}

TEST(CVCertificateStore, NeverPutsAnotherCertificateOfAHolderInThePlaceOfTheOneItHolds)
{
    const Chain chain = Chains()[0];
    // The same holder reference and fields, another signature: the store keeps the certificate that it holds.
    ByteVector other = chain.cvca;
    // The last byte belongs to the signature, so the altered certificate still decodes and names
    // the same holder.
    other.back() ^= 0x01;
    TemporaryFolder folder;
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
    ASSERT_EQ(store->AddCertificateEncoded(In(chain.cvca)), Status::Ok);

    // Both ways of adding refuse it, so a certificate added in memory cannot hide the one on disk
    // either.
    EXPECT_EQ(store->AddCertificateEncoded(In(other)), Status::TransformationFailed);
    EXPECT_EQ(store->AddCertificateInMemoryEncoded(In(other)), Status::TransformationFailed);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"ZZB256CA00001.cvcert"});
    EXPECT_EQ(ReadBytes(folder.PathOf("ZZB256CA00001.cvcert")), chain.cvca);

    // Loading again replaces what is in memory by what the folder holds, which shows that the
    // refused certificate did not reach the file.
    ASSERT_EQ(store->Load(), Status::Ok);
    Handle<ICVCertificate> found;
    ASSERT_EQ(store->FindCertificate("ZZB256CA00001", found.Out()), Status::Ok);
    EXPECT_EQ(Encoded(found), chain.cvca);
    EXPECT_EQ(store->AddCertificateEncoded(In(chain.cvca)), Status::Ok)
        << "the same certificate: its file is written again";
}

TEST(CVCertificateStore, GivesEveryCertificateAFileOfItsOwn)
{
    // The document verifier of the first chain under holder references that make one file name, where names ignore
    // case; the store holds each once.
    const Chain chain = Chains()[0];
    // Each holder reference must have 13 characters, as the original has, because the length byte
    // 0D in front of it is not changed.
    const auto holding = [&](const std::string& holder) {
        std::string hex = ToHex(chain.dv);
        const std::string own = ToHex(ToBytes("ZZB256DV00001"));
        hex.replace(hex.find("5F200D" + own) + 6, own.size(), ToHex(ToBytes(holder)));
        return FromHex(hex);
    };
    // The slash of the first becomes an underscore, which gives the second's own name, and the
    // third differs from that only in case. A store that relied on the plain name would overwrite
    // one file with another.
    const std::vector<std::string> holders = {"ZZB/256DV0001", "ZZB_256DV0001", "zzb_256dv0001"};
    TemporaryFolder folder;
    {
        auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
        ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
        for (const std::string& holder : holders)
            EXPECT_EQ(store->AddCertificateEncoded(In(holding(holder))), Status::Ok);
    }
    // The names are compared without regard to case, so three distinct ones remain even where the
    // file system ignores it.
    EXPECT_EQ(CaseFolded(folder.Names()).size(), holders.size()) << testing::PrintToString(folder.Names());
    EXPECT_EQ(ReadBytes(folder.PathOf("ZZB_256DV0001.cvcert")), holding(holders[0]))
        << "the first keeps the usual name";

    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
    // The lookup goes by the exact holder reference inside the certificate, case included, and not
    // by the file name, which for two of them is not the usual one.
    for (const std::string& holder : holders) {
        Handle<ICVCertificate> found;
        ASSERT_EQ(store->FindCertificate(holder.c_str(), found.Out()), Status::Ok) << holder;
        EXPECT_EQ(Encoded(found), holding(holder));
    }
    // Each removal takes its own file and no other.
    ASSERT_EQ(store->RemoveCertificate(Certificate(holding(holders[1]))), Status::Ok);
    EXPECT_EQ(folder.Names().size(), 2u);
    // Load shows that the files of the other two are still there and that the removed one does not
    // return.
    ASSERT_EQ(store->Load(), Status::Ok);
    uint32_t count = 0;
    ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
    EXPECT_EQ(count, 2u);
    Handle<ICVCertificate> found;
    EXPECT_EQ(store->FindCertificate(holders[1].c_str(), found.Out()), Status::NotFound);
}

TEST(CVCertificateStore, RemovesEveryFileThatHoldsTheCertificateItRemoves)
{
    const Chain chain = Chains()[0];
    // The same holder reference and fields, another signature: another certificate.
    ByteVector other = chain.cvca;
    other.back() ^= 0x01;
    TemporaryFolder folder;
    // Two files hold the certificate to be removed, one of them under a name that the store would
    // not have chosen. The others hold the document verifier, a different certificate of the same
    // holder, and a copy whose extension the store does not read.
    WriteBytes(folder.PathOf("ZZB256CA00001.cvcert"), chain.cvca);
    WriteBytes(folder.PathOf("copy.cvcert"), chain.cvca);
    WriteBytes(folder.PathOf("dv.cvcert"), chain.dv);
    WriteBytes(folder.PathOf("zz-other.cvcert"), other);
    WriteBytes(folder.PathOf("copy.cer"), chain.cvca);
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
    Handle<ICVCertificate> found;
    ASSERT_EQ(store->FindCertificate("ZZB256CA00001", found.Out()), Status::Ok);
    // Two different certificates claim this holder, so make sure that the store holds the one to
    // be removed before relying on it.
    ASSERT_EQ(Encoded(found), chain.cvca);

    ASSERT_EQ(store->RemoveCertificate(Certificate(chain.cvca)), Status::Ok);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"copy.cer", "dv.cvcert", "zz-other.cvcert"}));
    ASSERT_EQ(store->Load(), Status::Ok);
    // With both copies gone, nothing holds the reference any more, and the other certificate of
    // that holder is taken in.
    ASSERT_EQ(store->FindCertificate("ZZB256CA00001", found.Out()), Status::Ok);
    EXPECT_EQ(Encoded(found), other) << "the removed certificate does not come back";
}

TEST(CVCertificateStore, PassesOverAFileLongerThanAnyCVCertificateUnread)
{
    const Chain chain = Chains()[0];
    // A certificate, and then zeros up to the length, which a reader of the certificate passes over.
    constexpr uintmax_t Longest = 64 * 1024;
    TemporaryFolder folder;
    const auto padded = [&](const std::string& name, const ByteVector& certificate, uintmax_t length) {
        WriteBytes(folder.PathOf(name), certificate);
        std::filesystem::resize_file(folder.PathOf(name), length);
    };
    // The bound is inclusive: 65536 bytes are still read, 65537 are not. The third file has 1 GiB,
    // which would be costly to read before refusing it.
    padded("cvca.cvcert", chain.cvca, Longest);
    padded("dv.cvcert", chain.dv, Longest + 1);
    padded("system.cvcert", chain.system, uintmax_t{1} << 30);
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
    uint32_t count = 99;
    ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
    // Only the CVCA counts. All three files begin with a good certificate, so it is the length
    // alone that keeps the other two out.
    EXPECT_EQ(count, 1u);
    Handle<ICVCertificate> found;
    EXPECT_EQ(store->FindCertificate("ZZB256CA00001", found.Out()), Status::Ok);
}

TEST(CVCertificateStore, SaysVerifiedOnlyWhereCheckCertificateWould)
{
    const Chain chain = Chains()[0];
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->AddCertificateInMemoryEncoded(In(chain.cvca)), Status::Ok);
    ASSERT_EQ(store->AddCertificateInMemoryEncoded(In(chain.dv)), Status::Ok);
    const HostTime issued = At(2026, 3, 1);
    uint32_t status = 99;
    // Check a chain through the document verifier while the root is still held, so that a result
    // remembered from here would show after the root is removed.
    ASSERT_EQ(store->CheckCertificate(Certificate(chain.system), &issued, &status), Status::Ok);
    ASSERT_EQ(status, 0u);
    HostBool verified = 99;
    ASSERT_EQ(store->IsCertificateVerified(Certificate(chain.dv), &verified), Status::Ok);
    EXPECT_EQ(verified, 1);

    // The document verifier stays in the store; only its issuer goes. Its verified state must
    // follow, and CheckCertificate must agree with verdict 3.
    ASSERT_EQ(store->RemoveCertificate(Certificate(chain.cvca)), Status::Ok);
    ASSERT_EQ(store->IsCertificateVerified(Certificate(chain.dv), &verified), Status::Ok);
    EXPECT_EQ(verified, 0) << "its root is gone";
    ASSERT_EQ(store->CheckCertificate(Certificate(chain.dv), &issued, &status), Status::Ok);
    EXPECT_EQ(status, 3u);
}

TEST(CVCertificateStore, VerifiesEachCertificateUnderTheSchemeOfItsIssuer)
{
    // BSI TR-03110-3, C.1: the issuer signs with its own key in the scheme that its own certificate names; the
    // subject's scheme tells how the subject signs. Here each authority signs in a scheme other than its subject's.
    using TestPKI::ECDSAWithSHA1;
    using TestPKI::ECDSAWithSHA256;
    const auto oldKey = TestPKI::NewCVKey(), cvcaKey = TestPKI::NewCVKey(), dvKey = TestPKI::NewCVKey(),
               systemKey = TestPKI::NewCVKey();
    // The first CVCA signs itself in SHA-1; its successor's key is for SHA-256, and the link certificate that
    // vouches for it is signed by the old key in SHA-1.
    const ByteVector first = TestPKI::MakeCVCertificate({.authority = "ZZSCHCA00001",
                                                         .holder = "ZZSCHCA00001",
                                                         .key = oldKey.get(),
                                                         .scheme = ECDSAWithSHA1,
                                                         .withDomain = true,
                                                         .signerScheme = ECDSAWithSHA1});
    // The key's .scheme is what the certificate announces for later signatures by its holder;
    // .signerScheme is what this signature is made in. The parameter varies the second alone, so
    // the right value here is SHA-1, the scheme of the old key.
    const auto link = [&](TestPKI::CVScheme signedIn) {
        return TestPKI::MakeCVCertificate({.authority = "ZZSCHCA00001",
                                           .holder = "ZZSCHCA00002",
                                           .key = cvcaKey.get(),
                                           .scheme = ECDSAWithSHA256,
                                           .withDomain = true,
                                           .signer = oldKey.get(),
                                           .signerScheme = signedIn});
    };
    // The right scheme here is SHA-256, which the link certificate names for cvcaKey, although the
    // document verifier's own key is for SHA-1.
    const auto dv = [&](TestPKI::CVScheme signedIn) {
        return TestPKI::MakeCVCertificate({.authority = "ZZSCHCA00002",
                                           .holder = "ZZSCHDV00001",
                                           .chat = DomesticDV | 3,
                                           .key = dvKey.get(),
                                           .scheme = ECDSAWithSHA1,
                                           .signer = cvcaKey.get(),
                                           .signerScheme = signedIn});
    };
    // The right scheme is SHA-1 again, from the document verifier's certificate. The effective
    // date has one digit a byte, year, month and day, and lies before the time that Verdict uses
    // by default.
    const auto system = [&](TestPKI::CVScheme signedIn) {
        return TestPKI::MakeCVCertificate({.authority = "ZZSCHDV00001",
                                           .holder = "ZZSCHIS00001",
                                           .chat = InspectionSystem | 1,
                                           .key = systemKey.get(),
                                           .scheme = ECDSAWithSHA256,
                                           .signer = dvKey.get(),
                                           .signerScheme = signedIn,
                                           .effective = {2, 6, 0, 2, 0, 1}});
    };
    // Check the generated signatures by a way that does not involve the store, so that a verdict
    // below speaks of the store and not of a badly made certificate.
    ASSERT_TRUE(TestPKI::CVVerifiesUnder(link(ECDSAWithSHA1), oldKey.get(), ECDSAWithSHA1));
    ASSERT_TRUE(TestPKI::CVVerifiesUnder(dv(ECDSAWithSHA256), cvcaKey.get(), ECDSAWithSHA256));

    const auto store = StoreOf({first, link(ECDSAWithSHA1), dv(ECDSAWithSHA256)});
    EXPECT_EQ(Verdict(store, first), 0u);
    EXPECT_EQ(Verdict(store, link(ECDSAWithSHA1)), 0u);
    EXPECT_EQ(Verdict(store, dv(ECDSAWithSHA256)), 0u);
    EXPECT_EQ(Verdict(store, system(ECDSAWithSHA1)), 0u);
    // The same keys, each signature made in the subject's scheme: none is the issuer's.
    EXPECT_EQ(Verdict(store, system(ECDSAWithSHA256)), 2u);
    EXPECT_EQ(Verdict(StoreOf({first, link(ECDSAWithSHA256)}), link(ECDSAWithSHA256)), 2u);
    // The system certificate is signed rightly here; the fault lies one step up, where the
    // document verifier is signed in SHA-1 under a key for SHA-256. A bad signature anywhere in
    // the chain decides the verdict of the certificate at its end.
    EXPECT_EQ(Verdict(StoreOf({first, link(ECDSAWithSHA1), dv(ECDSAWithSHA1)}), system(ECDSAWithSHA1)), 2u);

    // The certificate entity checks a signature the same way (under issuers whose keys carry their domain).
    EXPECT_EQ(Certificate(dv(ECDSAWithSHA256))->Verify(Certificate(link(ECDSAWithSHA1))), Status::Ok);
    EXPECT_EQ(Certificate(dv(ECDSAWithSHA1))->Verify(Certificate(link(ECDSAWithSHA1))), Status::WrongSignature);
    EXPECT_EQ(Certificate(link(ECDSAWithSHA1))->Verify(Certificate(first)), Status::Ok);
    // Without an issuer the certificate is checked under its own key, which suits a self-signed
    // one.
    EXPECT_EQ(Certificate(first)->Verify(nullptr), Status::Ok);
}

TEST(CVCertificateStore, TakesTheRoleOfCVCAOnlyFromACVCA)
{
    // BSI TR-03110-3, 2.2: a CVCA signs itself or its successor, and certificates of document verifiers; those sign
    // the terminals' certificates. Verdicts: 0 verified, 6 a role out of place.
    const auto cvcaKey = TestPKI::NewCVKey(), dvKey = TestPKI::NewCVKey(), otherKey = TestPKI::NewCVKey(),
               systemKey = TestPKI::NewCVKey();
    // A certificate carries its domain parameters when it is signed with its own key. That gives
    // them to the self-signed document verifier too, so its signature can be checked and its role
    // is what fails.
    const auto made = [](const char* authority, const char* holder, uint8_t chat, EVP_PKEY* key, EVP_PKEY* signer) {
        return TestPKI::MakeCVCertificate({.authority = authority,
                                           .holder = holder,
                                           .chat = chat,
                                           .key = key,
                                           .withDomain = key == signer,
                                           .signer = signer});
    };
    const ByteVector cvca = made("ZZROLCA00001", "ZZROLCA00001", CVCA | 3, cvcaKey.get(), cvcaKey.get());
    // This verifier has right 1 alone, while the CVCA it makes below claims 3: accepting that one
    // would let a document verifier widen its own rights.
    const ByteVector dv = made("ZZROLCA00001", "ZZROLDV00001", DomesticDV | 1, dvKey.get(), cvcaKey.get());
    // A document verifier that makes itself an authority of both rights, and what it signs.
    const ByteVector madeCVCA = made("ZZROLDV00001", "ZZROLCA00002", CVCA | 3, otherKey.get(), dvKey.get());
    const ByteVector underMade =
        made("ZZROLCA00002", "ZZROLIS00001", InspectionSystem | 3, systemKey.get(), otherKey.get());
    // A self-signed document verifier, and what it signs.
    const ByteVector selfDV = made("ZZROLDV00002", "ZZROLDV00002", DomesticDV | 3, otherKey.get(), otherKey.get());
    const ByteVector underSelfDV =
        made("ZZROLDV00002", "ZZROLIS00002", InspectionSystem | 3, systemKey.get(), otherKey.get());
    // What TR-03110 leaves possible: a document verifier under another, a terminal straight under the CVCA.
    const ByteVector dvUnderDV = made("ZZROLDV00001", "ZZROLDV00003", DomesticDV | 1, otherKey.get(), dvKey.get());
    const ByteVector underDVs =
        made("ZZROLDV00003", "ZZROLIS00003", InspectionSystem | 1, systemKey.get(), otherKey.get());
    const ByteVector underCVCA =
        made("ZZROLCA00001", "ZZROLIS00004", InspectionSystem | 3, systemKey.get(), cvcaKey.get());

    // Certificates with a role out of place are stored like the others; holding one does not make
    // it a root, and its role is judged when a chain is checked.
    const auto store = StoreOf({cvca, dv, madeCVCA, selfDV, dvUnderDV});
    // The rows refer to the certificates above instead of copying them, so those must outlive the
    // table.
    const struct {
        const char* what;
        const ByteVector& certificate;
        uint32_t verdict;
    } rows[] = {
        {"a CVCA made by a document verifier", madeCVCA, 6},
        {"a terminal under it", underMade, 6},
        {"a self-signed document verifier", selfDV, 6},
        {"a terminal under it", underSelfDV, 6},
        {"the CVCA", cvca, 0},
        {"a document verifier under another", dvUnderDV, 0},
        {"a terminal under both", underDVs, 0},
        {"a terminal under the CVCA", underCVCA, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Verdict(store, row.certificate), row.verdict);
    }
    Handle<ICVCertificatesList> list;
    // A chain with a role out of place gives no list at all, not the part below the fault, and the
    // same holds for asking after its root.
    EXPECT_EQ(store->GetChain(Certificate(underMade), list.Out()), Status::TransformationFailed);
    Handle<ICVCertificate> root;
    EXPECT_EQ(store->GetRootCertificate(Certificate(underSelfDV), root.Out()), Status::TransformationFailed);

    // Downwards, the document verifier's made CVCA comes first in the store, and is passed over.
    const auto both = StoreOf({cvca, dv, madeCVCA, underMade, dvUnderDV, underDVs});
    const HostTime now = At(2026, 3, 1);
    ASSERT_EQ(both->GetAuthorityChain(Certificate(dv), &now, list.Out()), Status::Ok);
    // The made CVCA would bring the terminal under it along. Passing it over drops both, and the
    // walk goes on to the second verifier and its terminal.
    EXPECT_EQ(Contents(list), (std::vector<ByteVector>{dvUnderDV, underDVs}));
}
