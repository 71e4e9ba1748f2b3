#include "Documents/CVChains.h"
#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <filesystem>

TEST(PosixCVCertificateStore, ReadsAndRemovesNoFileThatANameInItsFolderLeadsTo)
{
    const Chain chain = Chains()[0];
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.PathOf("store"));
    std::filesystem::create_directory(folder.PathOf("other"));
    WriteBytes(folder.PathOf("other/ZZB256DV00001.cvcert"), chain.dv);
    // A name that only a POSIX file system gives a file, and that leads out of the folder as a Windows path.
    WriteBytes(folder.PathOf("store/..\\other\\ZZB256DV00001.cvcert"), ToBytes("crafted"));

    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.PathOf("store").c_str()), Status::Ok);
    uint32_t count = 99;
    ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(store->RemoveCertificate(Certificate(chain.dv)), Status::Ok);
    EXPECT_EQ(ReadBytes(folder.PathOf("other/ZZB256DV00001.cvcert")), chain.dv);
    EXPECT_EQ(NamesIn(folder.PathOf("store")).size(), 1u);
}
