/*
 * Removing a certificate whose bytes lie in two files of the folder, one of them read-only, has to
 * answer DeletionFailed, yet still delete the other file and drop the certificate from memory.
 * Both stores go through the same steps: write two copies, protect one, open the store, remove,
 * then compare the folder's names and the store's count.
 */
#include "Documents/CVChains.h"
#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPKI.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

/// A file that Windows will not delete until it is made writable again.
class ReadOnly {
public:
    // The file must exist by now, since fs::permissions throws for a path that leads nowhere.
    explicit ReadOnly(std::string path) : m_path(std::move(path)) { Set(fs::perm_options::remove); }
    ~ReadOnly() { Set(fs::perm_options::add); }

private:
    void Set(fs::perm_options option) const
    {
        // Windows keeps a single read-only attribute for the three write bits, so they are taken
        // away and given back together.
        fs::permissions(m_path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, option);
    }

    std::string m_path;
};

} // namespace

TEST(WindowsCertificateStore, AnswersAFailureWhileAFileOfARemovedCertificateRemains)
{
    const TestPKI::Authority root = TestPKI::Root("Root", 1);
    const TemporaryFolder folder;
    WriteBytes(folder.PathOf("root.cer"), root.certificate);
    WriteBytes(folder.PathOf("copy.cer"), root.certificate);
    // Declared after the folder and so destroyed before it, which makes the file writable again by
    // the time the folder's destructor runs.
    const ReadOnly protectedCopy(folder.PathOf("copy.cer"));
    auto store = Create<ICPCertificatesStore>(EntityType::CPCertificateStore);
    ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);

    EXPECT_EQ(store->RemoveCertificate(Decoded<ICPCertificate>(EntityType::CPCertificate, root.certificate)),
              Status::DeletionFailed);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"copy.cer"});
    // Starts at 99 so that the 0 expected below can only have come from the store.
    uint32_t count = 99;
    ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
    EXPECT_EQ(count, 0u) << "it is gone from memory all the same";
}

TEST(WindowsCVCertificateStore, AnswersAFailureWhileAFileOfARemovedCertificateRemains)
{
    const Chain chain = Chains()[0];
    const TemporaryFolder folder;
    WriteBytes(folder.PathOf("cvca.cvcert"), chain.cvca);
    WriteBytes(folder.PathOf("copy.cvcert"), chain.cvca);
    const ReadOnly protectedCopy(folder.PathOf("copy.cvcert"));
    auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    ASSERT_EQ(store->Open(folder.Path().c_str()), Status::Ok);

    EXPECT_EQ(store->RemoveCertificate(Certificate(chain.cvca)), Status::DeletionFailed);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"copy.cvcert"});
    uint32_t count = 99;
    ASSERT_EQ(store->GetCertificatesCount(0, 0, &count), Status::Ok);
    EXPECT_EQ(count, 0u) << "it is gone from memory all the same";
}
