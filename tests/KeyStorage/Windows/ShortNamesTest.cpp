/*
 * Stores an object under a long name and then asks for it by the short name that the drive gave
 * the file, which every call must treat as the name of no object.
 */
#include "../TestDrives.h"
#include "Support/Cases.h"

#include <windows.h>

using testing::ElementsAre;

namespace {

using WindowsNames = TestDrives;

} // namespace

TEST_F(WindowsNames, TheShortNameOfAnObjectsFileReachesNoObject)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", "performer's password");
    const ByteVector stored = ToBytes("the stored certificate");
    ASSERT_EQ(performer->WriteObject(DiskObjectKindId::X509Certificate, "CSCA-Longname-1234", In(stored)), Status::Ok);
    char shortPath[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameA(FileOf('E', "CSCA-Longname-1234.cer").c_str(), shortPath, MAX_PATH), 0u);
    // Such as "CSCA-L~1.CER": a name of up to eight characters and an extension of three, which a host may give.
    const std::string shortName = std::string(shortPath).substr(3, std::string(shortPath).size() - 3 - 4);
    if (shortName == "CSCA-Longname-1234") GTEST_SKIP() << "the drive gives its files no short names";

    int32_t exists = -1;
    EXPECT_EQ(performer->ObjectExists(DiskObjectKindId::X509Certificate, shortName.c_str(), &exists), Status::Ok);
    EXPECT_EQ(exists, 0);
    Blob read;
    EXPECT_EQ(performer->ReadObject(DiskObjectKindId::X509Certificate, shortName.c_str(), read.Out()),
              Status::OpenFailed);
    // Windows would open the long-named file under this name, so a write that went ahead would
    // replace the certificate.
    EXPECT_EQ(performer->WriteObject(DiskObjectKindId::X509Certificate, shortName.c_str(), In(ToBytes("other"))),
              Status::FileCreationFailed);
    EXPECT_EQ(performer->DeleteObject(DiskObjectKindId::X509Certificate, shortName.c_str()), Status::WriteFailed);

    // The failed write has left no file of its own behind either.
    EXPECT_THAT(FilesOf('E'), ElementsAre("CSCA-Longname-1234.cer"));
    EXPECT_EQ(ReadBytes(FileOf('E', "CSCA-Longname-1234.cer")), stored);
}
