#include "Support/Cases.h"
#include "TestDrives.h"

#include <filesystem>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using PerformerTest = TestDrives;

const char* const Password = "performer's password";

/// The names that a performer lists, of key files for kind -1, else of objects of that kind.
std::vector<std::string> NamesListed(ICPPerformer* performer, int kind = -1)
{
    std::vector<std::string> names;
    char name[1025];
    for (uint32_t index = 0;; ++index) {
        const StatusCode status = kind < 0 ? performer->GetKeyName(index, name)
                                           : performer->GetObjectName(index, static_cast<uint32_t>(kind), name);
        if (status == Status::EndOfList) return names;
        if (status != Status::Ok) {
            names.push_back("status " + std::to_string(status));
            return names;
        }
        names.emplace_back(name);
    }
}

} // namespace

TEST_F(PerformerTest, FindsTheRemovableDrivesFromDOnwardsByTheirExactText)
{
    char drive[3] = {};
    EXPECT_EQ(Library().GetRemovableDrive(0, drive), Status::Ok);
    EXPECT_STREQ(drive, "E:");
    EXPECT_EQ(Library().GetRemovableDrive(1, drive), Status::Ok);
    EXPECT_STREQ(drive, "G:");
    EXPECT_EQ(Library().GetRemovableDrive(2, drive), Status::EndOfList);
    EXPECT_EQ(Library().GetRemovableDrive(0, nullptr), Status::WrongParameter);

    const struct {
        const char* drive;
        int32_t present;
    } drives[] = {{"E:", 1}, {"G:", 1}, {"H:", 0}, {"e:", 0}, {"E", 0}, {"E:\\", 0}};
    for (const auto& expected : drives) {
        SCOPED_TRACE(expected.drive);
        int32_t present = -1;
        EXPECT_EQ(PerformerFor(expected.drive)->IsDiskPresent(&present), Status::Ok);
        EXPECT_EQ(present, expected.present);
    }
    ICPPerformer* performer = nullptr;
    EXPECT_EQ(Library().CreatePerformer(nullptr, &performer), Status::WrongParameter);
    EXPECT_EQ(Library().CreatePerformer("E:", nullptr), Status::WrongParameter);
}

TEST_F(PerformerTest, LogsInWithAPasswordOfUpTo64CharactersAndForgetsItAtLogout)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:");
    int32_t loggedIn = -1;
    EXPECT_EQ(performer->GetState(0, &loggedIn), Status::Ok);
    EXPECT_EQ(loggedIn, 0);
    EXPECT_EQ(performer->GetState(0, nullptr), Status::WrongParameter);

    EXPECT_EQ(performer->Login(std::string(65, 'p').c_str()), Status::WrongParameter);
    EXPECT_EQ(performer->Login(""), Status::WrongParameter);
    EXPECT_EQ(performer->Login(nullptr), Status::WrongParameter);
    EXPECT_EQ(performer->Login(std::string(64, 'p').c_str()), Status::Ok);
    EXPECT_EQ(performer->Login(Password), Status::WrongState);
    EXPECT_EQ(performer->GetState(1, &loggedIn), Status::Ok);
    EXPECT_EQ(loggedIn, 1);

    EXPECT_EQ(performer->Logout(), Status::Ok);
    EXPECT_EQ(performer->Logout(), Status::WrongState);
    EXPECT_EQ(performer->GetState(0, &loggedIn), Status::Ok);
    EXPECT_EQ(loggedIn, 0);

    // The disk test reports an absent drive as logged out.
    const Handle<ICPPerformer> absent = PerformerFor("H:", Password);
    EXPECT_EQ(absent->GetState(0, &loggedIn), Status::Ok);
    EXPECT_EQ(loggedIn, 1);
    EXPECT_EQ(absent->GetState(1, &loggedIn), Status::Ok);
    EXPECT_EQ(loggedIn, 0);
}

TEST_F(PerformerTest, CountsItsReferences)
{
    ICPPerformer* performer = nullptr;
    ASSERT_EQ(Library().CreatePerformer("E:", &performer), Status::Ok);
    EXPECT_EQ(performer->AddRef(), 2u);
    performer->Release();
    EXPECT_EQ(performer->AddRef(), 2u);
    performer->Release();
    performer->Release();
}

TEST_F(PerformerTest, CountsReferencesFromSeveralThreadsAtOnce)
{
    ICPPerformer* performer = nullptr;
    ASSERT_EQ(Library().CreatePerformer("E:", &performer), Status::Ok);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([performer] {
            for (int count = 0; count < 10000; ++count) {
                performer->AddRef();
                performer->Release();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(performer->AddRef(), 2u);
    performer->Release();
    performer->Release();
}

TEST_F(PerformerTest, RefusesEveryDiskOperationLoggedOutAndEveryBadArgumentLoggedIn)
{
    const HostBlob data{3, const_cast<uint8_t*>(reinterpret_cast<const uint8_t*>("abc"))};
    const Handle<ICPPerformer> loggedOut = PerformerFor("E:");
    char name[1025];
    int32_t exists = 0;
    Blob out;
    EXPECT_EQ(loggedOut->WriteObject(0, "a", &data), Status::WrongState);
    EXPECT_EQ(loggedOut->GetObjectName(0, 0, name), Status::WrongState);
    EXPECT_EQ(loggedOut->ObjectExists(0, "a", &exists), Status::WrongState);
    EXPECT_EQ(loggedOut->ReadObject(0, "a", out.Out()), Status::WrongState);
    EXPECT_EQ(loggedOut->DeleteAllKeys(), Status::WrongState);
    EXPECT_EQ(loggedOut->DeleteAllObjects(3), Status::WrongState);
    EXPECT_EQ(loggedOut->DeleteObject(0, "a"), Status::WrongState);
    EXPECT_EQ(loggedOut->GetKeyName(0, name), Status::WrongState);
    EXPECT_EQ(loggedOut->ChangePassword("new"), Status::WrongState);
    EXPECT_EQ(loggedOut->CopyKeysTo(loggedOut), Status::WrongState);

    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const std::string tooLong(1025, 'n');
    for (const char* bad : {"", "a\\b", "a/b", "E:a", "*", "a?", tooLong.c_str()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(performer->WriteObject(0, bad, &data), Status::WrongParameter);
    }
    // A wildcard may reach a file that is there, where the platform allows it (see the platforms' tests).
    for (const char* bad : {"", "a\\b", "a/b", "E:a", tooLong.c_str()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(performer->ObjectExists(0, bad, &exists), Status::WrongParameter);
        EXPECT_EQ(performer->ReadObject(0, bad, out.Out()), Status::WrongParameter);
        EXPECT_EQ(performer->DeleteObject(0, bad), Status::WrongParameter);
    }
    const HostBlob empty{0, data.data};
    EXPECT_EQ(performer->WriteObject(3, "a", &data), Status::WrongParameter);
    EXPECT_EQ(performer->WriteObject(0, "a", &empty), Status::WrongParameter);
    EXPECT_EQ(performer->WriteObject(0, "a", nullptr), Status::WrongParameter);
    EXPECT_EQ(performer->GetObjectName(0, 3, name), Status::WrongParameter);
    EXPECT_EQ(performer->GetObjectName(0, 0, nullptr), Status::WrongParameter);
    EXPECT_EQ(performer->GetKeyName(0, nullptr), Status::WrongParameter);
    EXPECT_EQ(performer->ObjectExists(0, "a", nullptr), Status::WrongParameter);
    EXPECT_EQ(performer->ReadObject(0, "a", nullptr), Status::WrongParameter);
    EXPECT_EQ(performer->DeleteAllObjects(3), Status::WrongParameter);
    EXPECT_EQ(performer->ChangePassword(std::string(65, 'p').c_str()), Status::WrongParameter);
    EXPECT_EQ(performer->CopyKeysTo(nullptr), Status::WrongParameter);
    EXPECT_THAT(FilesOf('E'), IsEmpty());

    // A drive text of three characters is kept, but no disk operation takes it.
    const Handle<ICPPerformer> longDrive = PerformerFor("E:\\", Password);
    EXPECT_EQ(longDrive->WriteObject(0, "a", &data), Status::WrongParameter);
    EXPECT_EQ(longDrive->GetKeyName(0, name), Status::WrongParameter);
    EXPECT_EQ(longDrive->DeleteAllKeys(), Status::WrongParameter);
}

TEST_F(PerformerTest, RefusesTheNamesOfWindowsDevicesForKeysAndObjects)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    Blob container;
    ASSERT_EQ(key->Generate(KeyParametersId::Brainpool256, "", container.Out()), Status::Ok);
    const HostBlob data{3, const_cast<uint8_t*>(reinterpret_cast<const uint8_t*>("abc"))};
    // Windows opens the device whatever extension follows, and in any case: the file would never be written. Whether
    // a file that is there already is reached under such a name is for each platform to say (see their tests).
    for (const char* device : {"CON", "prn", "Aux", "NUL", "nul.backup", "COM1", "com9.key", "LPT1", "lpt9", "AUX ",
                               "com0", "LPT\xB9", "com\xC2\xB2.key", "lpt\xB3", "conin$", "CONOUT$"}) {
        SCOPED_TRACE(device);
        EXPECT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, device), Status::WrongParameter);
        EXPECT_EQ(key->Import(device, "", container), Status::WrongParameter);
        EXPECT_EQ(performer->WriteObject(0, device, &data), Status::WrongParameter);
    }
    ASSERT_EQ(key->Load(container, ""), Status::Ok);
    EXPECT_EQ(key->StoreTo("nul", nullptr), Status::WrongParameter);
    EXPECT_THAT(FilesOf('E'), IsEmpty());

    // Names that only begin like a device are no device, nor is one with a letter other than a superscript digit.
    for (const char* name : {"com\xE9", "lpt\xC3\xA9"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(key->StoreTo(name, nullptr), Status::Ok);
        EXPECT_EQ(key->DeleteStored(name), Status::Ok);
        ASSERT_EQ(key->Load(container, ""), Status::Ok);
    }
    for (const char* name : {"console", "com10", "nul1", "lpt", "auxiliary.key", "comp", "lpta.key"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(key->StoreTo(name, nullptr), Status::Ok);
        EXPECT_EQ(performer->WriteObject(0, name, &data), Status::Ok);
    }
    EXPECT_THAT(FilesOf('E'), ElementsAre("auxiliary.key.dat", "auxiliary.key.pkcs8", "com10.dat", "com10.pkcs8",
                                          "comp.dat", "comp.pkcs8", "console.dat", "console.pkcs8", "lpt.dat",
                                          "lpt.pkcs8", "lpta.key.dat", "lpta.key.pkcs8", "nul1.dat", "nul1.pkcs8"));
}

TEST_F(PerformerTest, KeepsObjectsOfEachKindInFilesOfTheirExtension)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const ByteVector bytes = ToBytes("the host's bytes");
    const In data(bytes);
    for (const char* name : {"team.lead", "alice"}) {
        for (uint32_t kind = 0; kind < 3; ++kind) EXPECT_EQ(performer->WriteObject(kind, name, data), Status::Ok);
    }
    WriteBytes(FileOf('E', "bob.certificate"), bytes);
    WriteBytes(FileOf('E', ".cer"), bytes);
    EXPECT_THAT(FilesOf('E'), ElementsAre(".cer", "alice.cer", "alice.cvcert", "alice.dat", "bob.certificate",
                                          "team.lead.cer", "team.lead.cvcert", "team.lead.dat"));
    EXPECT_EQ(ReadBytes(FileOf('E', "team.lead.cvcert")), bytes);

    // A name is cut at its extension alone, which matches exactly.
    EXPECT_THAT(NamesListed(performer, 0), ElementsAre("alice", "team.lead"));
    EXPECT_THAT(NamesListed(performer, 1), ElementsAre("status 10"));
    std::filesystem::remove(FileOf('E', ".cer"));
    EXPECT_THAT(NamesListed(performer, 1), ElementsAre("alice", "team.lead"));

    Blob read;
    EXPECT_EQ(performer->ReadObject(2, "team.lead", read.Out()), Status::Ok);
    EXPECT_EQ(read.Bytes(), bytes);
    int32_t exists = -1;
    EXPECT_EQ(performer->ObjectExists(1, "alice", &exists), Status::Ok);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(performer->ObjectExists(1, "carol", &exists), Status::Ok);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(performer->ReadObject(1, "carol", read.Out()), Status::OpenFailed);

    EXPECT_EQ(performer->DeleteObject(0, "alice"), Status::Ok);
    EXPECT_EQ(performer->DeleteObject(0, "alice"), Status::WriteFailed);
    EXPECT_EQ(performer->DeleteAllObjects(1), Status::Ok);
    EXPECT_THAT(FilesOf('E'), ElementsAre("alice.cvcert", "bob.certificate", "team.lead.cvcert", "team.lead.dat"));
}

TEST_F(PerformerTest, DeletesReadOnlyAndEmptyFiles)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    WriteBytes(FileOf('E', "empty.dat"), {});
    WriteBytes(FileOf('E', "locked.dat"), ToBytes("locked"));
    std::filesystem::permissions(FileOf('E', "locked.dat"), std::filesystem::perms::owner_read);
    EXPECT_EQ(performer->DeleteObject(0, "empty"), Status::Ok);
    EXPECT_EQ(performer->DeleteObject(0, "locked"), Status::Ok);
    EXPECT_THAT(FilesOf('E'), IsEmpty());
}

TEST_F(PerformerTest, AnswersWithTheFilesCodesForADriveThatIsNotThere)
{
    const Handle<ICPPerformer> performer = PerformerFor("H:", Password);
    const ByteVector bytes = ToBytes("bytes");
    char name[1025];
    Blob out;
    EXPECT_EQ(performer->WriteObject(0, "a", In(bytes)), Status::FileCreationFailed);
    EXPECT_EQ(performer->ReadObject(0, "a", out.Out()), Status::OpenFailed);
    EXPECT_EQ(performer->GetKeyName(0, name), Status::EnumerationFailed);
    EXPECT_EQ(performer->DeleteAllKeys(), Status::EnumerationFailed);
    EXPECT_EQ(performer->ChangePassword("new"), Status::EnumerationFailed);

    const Handle<ICPPerformer> source = PerformerFor("E:", Password);
    EXPECT_EQ(source->CopyKeysTo(performer), Status::WrongState);
}
