#include "Documents/CVChains.h"
#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/TemporaryFolder.h"

#include <gmock/gmock.h>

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
