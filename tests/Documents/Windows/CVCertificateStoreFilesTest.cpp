#include "Documents/CVChains.h"
#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <windows.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(WindowsCVCertificateStore, ReadsAndRemovesNoFileThatANameInItsFolderLeadsTo)
{
    const Chain chain = Chains()[0];
    TemporaryFolder folder;
    fs::create_directory(folder.PathOf("store"));
    fs::create_directory(folder.PathOf("other"));
    WriteBytes(folder.PathOf("other/ZZB256DV00001.cvcert"), chain.dv);
    // The fullwidth reverse solidus U+FF3C, which the code page's best fit turns into '\' in the names that the ANSI
    // functions give; the file of that name holds nothing.
    std::ofstream(fs::path(folder.PathOf("store")) / L"..\uFF3Cother\uFF3CZZB256DV00001.cvcert") << "crafted";

    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.PathOf("store").c_str()), Status::Ok);
    uint32_t count = 99;
    ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
    EXPECT_EQ(count, 0u) << "a certificate of another folder";
    EXPECT_EQ(store->RemoveCertificate(Certificate(chain.dv)), Status::Ok);
    EXPECT_EQ(ReadBytes(folder.PathOf("other/ZZB256DV00001.cvcert")), chain.dv);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.PathOf("store")), fs::directory_iterator()), 1);
}

TEST(WindowsCVCertificateStore, WritesAndRemovesItsFilesInAFolderReachedByItsShortName)
{
    const Chain chain = Chains()[0];
    TemporaryFolder folder;
    const std::string longPath = folder.PathOf("a store folder with a long name");
    fs::create_directory(longPath);
    // Such as GetTempPath gives on many systems: a folder named by its short name, which the file system resolves.
    char shortPath[MAX_PATH] = {};
    const DWORD length = GetShortPathNameA(longPath.c_str(), shortPath, MAX_PATH);
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, MAX_PATH);
    if (fs::path(shortPath).filename() == fs::path(longPath).filename()) {
        GTEST_SKIP() << "the file system gives the folder no short name";
    }

    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(shortPath), Status::Ok);
    EXPECT_EQ(store->AddCertificateEncoded(In(chain.cvca)), Status::Ok);
    EXPECT_EQ(ReadBytes(longPath + "/ZZB256CA00001.cvcert"), chain.cvca);
    EXPECT_EQ(store->RemoveCertificate(Certificate(chain.cvca)), Status::Ok);
    EXPECT_EQ(std::distance(fs::directory_iterator(longPath), fs::directory_iterator()), 0);
}
