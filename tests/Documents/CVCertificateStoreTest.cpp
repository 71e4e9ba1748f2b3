#include "Documents/CVChains.h"
#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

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

} // namespace

TEST(CVCertificateStore, VerifiesEveryForeignChainAndHandsItOut)
{
    for (const Chain& chain : Chains()) {
        SCOPED_TRACE(chain.name);
        auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
        EXPECT_EQ(store->IsLoaded(), 1);
        EXPECT_EQ(store->AddCertificateInMemoryEncoded(In(chain.cvca)), Status::Ok);
        EXPECT_EQ(store->AddCertificateInMemoryEncoded(In(chain.dv)), Status::Ok);
        auto system = Certificate(chain.system);
        auto cvca = Certificate(chain.cvca);

        uint32_t status = 99;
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
        EXPECT_EQ(store->IsCertificateVerified(system, &verified), Status::Ok);
        EXPECT_EQ(verified, 0);

        Handle<ICVCertificatesList> list;
        ASSERT_EQ(store->GetChain(system, list.Out()), Status::Ok);
        EXPECT_EQ(Contents(list), (std::vector<ByteVector>{chain.system, chain.dv, chain.cvca}));
        Handle<ICVCertificate> root;
        ASSERT_EQ(store->GetRootCertificate(system, root.Out()), Status::Ok);
        EXPECT_EQ(Encoded(root), chain.cvca);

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
    ASSERT_EQ(store->CheckCertificate(Certificate(chain.cvca), &issued, &status), Status::Ok);
    EXPECT_EQ(status, 3u);
    Handle<ICVCertificatesList> list;
    EXPECT_EQ(store->GetChain(Certificate(chain.dv), list.Out()), Status::TransformationFailed);
    const HostTime invalid = At(2026, 13, 1);
    EXPECT_EQ(store->CheckCertificate(Certificate(chain.cvca), &invalid, &status), Status::WrongParameter);
}

TEST(CVCertificateStore, KeepsItsCertificatesInAFolder)
{
    const Chain chain = Chains()[0];
    TemporaryFolder folder;
    WriteBytes(folder.PathOf("garbage.cvcert"), ToBytes("not a certificate"));
    std::filesystem::create_directory(folder.PathOf("folder.cvcert"));
    WriteBytes(folder.PathOf("ignored.cer"), chain.dv);
    {
        auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
        ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
        uint32_t count = 99;
        ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(store->AddCertificateEncoded(In(chain.cvca)), Status::Ok);
        EXPECT_EQ(store->AddCertificate(Certificate(chain.dv)), Status::Ok);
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
    ASSERT_EQ(store->GetCertificatesCount(1, 0x80, &count), Status::Ok);
    EXPECT_EQ(count, 1u);
    Handle<ICVCertificate> found;
    ASSERT_EQ(store->FindCertificate("ZZB256DV00001", found.Out()), Status::Ok);
    EXPECT_EQ(Encoded(found), chain.dv);
    EXPECT_EQ(store->FindCertificate("ZZNONE00001", found.Out()), Status::NotFound);
    EXPECT_EQ(store->GetCertificate(2, 0, 0, found.Out()), Status::EndOfList);
    ASSERT_EQ(store->GetCertificate(0, 1, 0x80, found.Out()), Status::Ok);
    EXPECT_EQ(Encoded(found), chain.dv);

    uint32_t status = 99;
    const HostTime issued = At(2026, 3, 1);
    ASSERT_EQ(store->CheckCertificate(Certificate(chain.system), &issued, &status), Status::Ok);
    EXPECT_EQ(status, 0u);

    EXPECT_EQ(store->RemoveCertificate(found), Status::Ok);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"ZZB256CA00001.cvcert", "folder.cvcert", "garbage.cvcert", "ignored.cer"}));
    EXPECT_EQ(store->Close(), Status::Ok);
    EXPECT_EQ(store->IsLoaded(), 0);
    EXPECT_EQ(store->AddCertificate(Certificate(chain.dv)), Status::WrongState);
    EXPECT_EQ(folder.Names().size(), 4u);
}

TEST(CVCertificateStore, MakesAHolderReferenceSafeForItsFileName)
{
    // The document verifier of the first chain, another holder reference of the same length in place of its own.
    std::string hex = ToHex(Chains()[0].dv);
    const std::string holder = ToHex(ToBytes("ZZB256DV00001"));
    hex.replace(hex.find("5F200D" + holder) + 6, holder.size(), ToHex(ToBytes("..\\../ZZ:0001")));
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.PathOf("store"));
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.PathOf("store").c_str()), Status::Ok);
    EXPECT_EQ(store->AddCertificateEncoded(In(FromHex(hex))), Status::Ok);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"store"});
    EXPECT_EQ(NamesIn(folder.PathOf("store")), std::vector<std::string>{".._.._ZZ_0001.cvcert"});
}

TEST(CVCertificatesList, KeepsTheOrderOfWhatWasAddedLastFirst)
{
    const Chain chain = Chains()[0];
    auto list = Create<ICVCertificatesList>(EntityType::CVCertificatesList);
    EXPECT_EQ(list->GetType(), 290u);
    Blob encoding;
    EXPECT_EQ(list->Encode(encoding.Out()), Status::OutOfMemory);
    ASSERT_EQ(list->AddEncoded(In(chain.cvca)), Status::Ok);
    ASSERT_EQ(list->Add(Certificate(chain.dv)), Status::Ok);
    ASSERT_EQ(list->AddEncoded(In(chain.system)), Status::Ok);
    EXPECT_EQ(list->Add(Create<ICVCertificate>(EntityType::CVCertificate)), Status::WrongParameter);
    const std::vector<ByteVector> expected = {chain.system, chain.dv, chain.cvca};
    EXPECT_EQ(Contents(list), expected);

    ASSERT_EQ(list->Encode(encoding.Out()), Status::Ok);
    auto copy = Decoded<ICVCertificatesList>(EntityType::CVCertificatesList, encoding.Bytes());
    EXPECT_EQ(Contents(copy), expected);
    Handle<ICVCertificate> certificate;
    EXPECT_EQ(copy->GetAt(3, certificate.Out()), Status::EndOfList);

    // SEQUENCE { SEQUENCE { OCTET STRING certificate }, SEQUENCE { OCTET STRING garbage } }
    const auto element = [](const ByteVector& bytes) {
        ByteVector octets = {0x04, 0x81, static_cast<uint8_t>(bytes.size())};
        octets.insert(octets.end(), bytes.begin(), bytes.end());
        ByteVector sequence = {0x30, 0x81, static_cast<uint8_t>(octets.size())};
        sequence.insert(sequence.end(), octets.begin(), octets.end());
        return sequence;
    };
    ByteVector body = element(chain.dv);
    const ByteVector bad = element(ByteVector(200, 0x41));
    body.insert(body.end(), bad.begin(), bad.end());
    ByteVector damaged = {0x30, 0x82, static_cast<uint8_t>(body.size() >> 8), static_cast<uint8_t>(body.size())};
    damaged.insert(damaged.end(), body.begin(), body.end());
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
    ASSERT_EQ(store->Open(missing.c_str()), Status::Ok);
    EXPECT_EQ(store->IsLoaded(), 1);
    EXPECT_EQ(store->AddCertificateEncoded(In(chain.cvca)), Status::FileCreationFailed);
    uint32_t count = 99;
    ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_EQ(store->AddCertificate(Create<ICVCertificate>(EntityType::CVCertificate)), Status::WrongState);
    EXPECT_EQ(store->AddCertificate(nullptr), Status::WrongParameter);
}

TEST(CVCertificateStore, NeverPutsAnotherCertificateOfAHolderInThePlaceOfTheOneItHolds)
{
    const Chain chain = Chains()[0];
    // The same holder reference and fields, another signature: the store keeps the certificate that it holds.
    ByteVector other = chain.cvca;
    other.back() ^= 0x01;
    TemporaryFolder folder;
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
    ASSERT_EQ(store->AddCertificateEncoded(In(chain.cvca)), Status::Ok);

    EXPECT_EQ(store->AddCertificateEncoded(In(other)), Status::TransformationFailed);
    EXPECT_EQ(store->AddCertificateInMemoryEncoded(In(other)), Status::TransformationFailed);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"ZZB256CA00001.cvcert"});
    EXPECT_EQ(ReadBytes(folder.PathOf("ZZB256CA00001.cvcert")), chain.cvca);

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
    const auto holding = [&](const std::string& holder) {
        std::string hex = ToHex(chain.dv);
        const std::string own = ToHex(ToBytes("ZZB256DV00001"));
        hex.replace(hex.find("5F200D" + own) + 6, own.size(), ToHex(ToBytes(holder)));
        return FromHex(hex);
    };
    const std::vector<std::string> holders = {"ZZB/256DV0001", "ZZB_256DV0001", "zzb_256dv0001"};
    TemporaryFolder folder;
    {
        auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
        ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
        for (const std::string& holder : holders)
            EXPECT_EQ(store->AddCertificateEncoded(In(holding(holder))), Status::Ok);
    }
    std::set<std::string> folded;
    for (std::string name : folder.Names()) {
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        folded.insert(name);
    }
    EXPECT_EQ(folded.size(), holders.size()) << testing::PrintToString(folder.Names());
    EXPECT_EQ(ReadBytes(folder.PathOf("ZZB_256DV0001.cvcert")), holding(holders[0]))
        << "the first keeps the usual name";

    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
    for (const std::string& holder : holders) {
        Handle<ICVCertificate> found;
        ASSERT_EQ(store->FindCertificate(holder.c_str(), found.Out()), Status::Ok) << holder;
        EXPECT_EQ(Encoded(found), holding(holder));
    }
    // Each removal takes its own file and no other.
    ASSERT_EQ(store->RemoveCertificate(Certificate(holding(holders[1]))), Status::Ok);
    EXPECT_EQ(folder.Names().size(), 2u);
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
    WriteBytes(folder.PathOf("ZZB256CA00001.cvcert"), chain.cvca);
    WriteBytes(folder.PathOf("copy.cvcert"), chain.cvca);
    WriteBytes(folder.PathOf("dv.cvcert"), chain.dv);
    WriteBytes(folder.PathOf("zz-other.cvcert"), other);
    WriteBytes(folder.PathOf("copy.cer"), chain.cvca);
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
    Handle<ICVCertificate> found;
    ASSERT_EQ(store->FindCertificate("ZZB256CA00001", found.Out()), Status::Ok);
    ASSERT_EQ(Encoded(found), chain.cvca);

    ASSERT_EQ(store->RemoveCertificate(Certificate(chain.cvca)), Status::Ok);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"copy.cer", "dv.cvcert", "zz-other.cvcert"}));
    ASSERT_EQ(store->Load(), Status::Ok);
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
    padded("cvca.cvcert", chain.cvca, Longest);
    padded("dv.cvcert", chain.dv, Longest + 1);
    padded("system.cvcert", chain.system, uintmax_t{1} << 30);
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);
    uint32_t count = 99;
    ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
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
    ASSERT_EQ(store->CheckCertificate(Certificate(chain.system), &issued, &status), Status::Ok);
    ASSERT_EQ(status, 0u);
    HostBool verified = 99;
    ASSERT_EQ(store->IsCertificateVerified(Certificate(chain.dv), &verified), Status::Ok);
    EXPECT_EQ(verified, 1);

    ASSERT_EQ(store->RemoveCertificate(Certificate(chain.cvca)), Status::Ok);
    ASSERT_EQ(store->IsCertificateVerified(Certificate(chain.dv), &verified), Status::Ok);
    EXPECT_EQ(verified, 0) << "its root is gone";
    ASSERT_EQ(store->CheckCertificate(Certificate(chain.dv), &issued, &status), Status::Ok);
    EXPECT_EQ(status, 3u);
}
