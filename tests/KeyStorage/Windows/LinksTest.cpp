/*
 * Checks how stored keys and objects fare on a drive with symbolic links, names that differ in
 * case alone, or device names. The tests store files through the library, change the folder behind
 * its back with the functions of HostFiles.h, and then compare the status of each call with what
 * is left on E: and G:. The rename test needs no host call, so it also runs without Wine where the
 * drive folds the case of its two names.
 */
#include "../DriveFiles.h"
#include "HostFiles.h"
#include "Support/Cases.h"
#include "Support/TemporaryFolder.h"

#include <windows.h>

#include <filesystem>

using testing::ElementsAre;

// Drives under Wine are folders of the Linux host, where a crafted drive holds symbolic links and names that differ in
// case alone, or that Windows takes for devices. The tests make them as the host does (HostFiles.h).

namespace {

using WindowsDriveFiles = TestDrives;

} // namespace

// The links lead to a plain file of the host, to a key on the other drive and to a key in the same
// folder. Each call is checked twice: by its status, and by the targets still holding the same
// bytes.
TEST_F(WindowsDriveFiles, ALinkOnTheDriveIsNeitherReadNorWrittenNorWipedNorDeletedThrough)
{
    if (!UnderWine()) GTEST_SKIP() << "the tests make links as Wine's host does";
    const TemporaryFolder outside;
    const std::string hostFile = outside.PathOf("host-file");
    WriteBytes(hostFile, ToBytes("the host's own file"));
    const Handle<ICPPrivateKey> victim = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    // Both drives have the same password, so a key of G: reached through a link on E: would not be
    // refused for its password.
    ASSERT_EQ(victim->SetPerformer(PerformerFor("G:", DrivePassword)), Status::Ok);
    ASSERT_EQ(victim->GenerateAndStore(KeyParametersId::Brainpool256, "victim"), Status::Ok);
    const ByteVector victimKey = ReadBytes(FileOf('G', "victim.pkcs8"));

    const Handle<ICPPerformer> performer = PerformerFor("E:", DrivePassword);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "a"), Status::Ok);
    // Declared after the temporary folder, the links are destroyed before it, while their targets
    // still exist.
    HostLinks links;
    // "leak.dat" stands where an object is looked for, and "x.dat.tmp" in the way of the temporary
    // file through which the object "x" is written; the two links to the key on G: do the same for
    // keys.
    for (const char* link : {"leak.dat", "x.dat.tmp"}) links.Make(hostFile, FileOf('E', ""), link);
    for (const char* link : {"g.pkcs8", "k.pkcs8.tmp"}) links.Make(FileOf('G', "victim.pkcs8"), FileOf('E', ""), link);
    // A link to another name of the same folder.
    links.Make(FileOf('E', "a.pkcs8"), FileOf('E', ""), "same.pkcs8");
    const auto untouched = [&] {
        EXPECT_EQ(ReadBytes(hostFile), ToBytes("the host's own file"));
        EXPECT_EQ(ReadBytes(FileOf('G', "victim.pkcs8")), victimKey);
    };

    Blob read;
    int32_t exists = -1;
    EXPECT_EQ(performer->ReadObject(0, "leak", read.Out()), Status::OpenFailed);
    // A link counts as no object at all, so the question itself succeeds and the answer is 0.
    EXPECT_EQ(performer->ObjectExists(0, "leak", &exists), Status::Ok);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(key->LoadStored("g"), Status::OpenFailed);
    // The target is a good key of this very drive, so the refusal can come from nothing but the
    // link.
    EXPECT_EQ(key->LoadStored("same"), Status::OpenFailed);
    EXPECT_THAT(KeyNames(performer), ElementsAre("a"));

    // Refused where the POSIX build removes the link: Wine would remove what it leads to.
    EXPECT_EQ(performer->WriteObject(0, "x", In(ToBytes("E's object"))), Status::FileCreationFailed);
    EXPECT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "k"), Status::FileCreationFailed);
    untouched();
    EXPECT_EQ(performer->DeleteObject(0, "leak"), Status::OpenFailed);
    EXPECT_EQ(key->DeleteStored("g"), Status::OpenFailed);
    EXPECT_EQ(key->DeleteStored("same"), Status::OpenFailed);
    untouched();
    // The calls over all files go on past a link.
    EXPECT_EQ(performer->ChangePassword("new"), Status::Ok);
    EXPECT_EQ(performer->DeleteAllKeys(), Status::OpenFailed);
    EXPECT_EQ(performer->DeleteAllObjects(0), Status::OpenFailed);
    untouched();
    // DeleteAllKeys reported the links with OpenFailed, yet the real key was deleted.
    EXPECT_FALSE(std::filesystem::exists(FileOf('E', "a.pkcs8")));
}

// On a drive that folds case, the second key of such a pair would land on the first one's file.
// The copy must therefore find the clash before its first write, and not when it comes to the
// second key.
TEST_F(WindowsDriveFiles, CopyingKeysWhoseNamesDifferInCaseAloneIsRefusedBeforeAnythingIsWritten)
{
    if (!UnderWine()) GTEST_SKIP() << "the tests give names as Wine's host does";
    const Handle<ICPPerformer> performer = PerformerFor("E:", DrivePassword);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "a"), Status::Ok);
    // As a drive written on Linux holds them (the host's names are UTF-8): Windows folds the case of every letter.
    const std::pair<const char*, const char*> pairs[] = {{"K", "k"}, {"\xC3\x89", "\xC3\xA9"}};
    for (const auto& [upper, lower] : pairs) {
        SCOPED_TRACE(lower);
        for (const char* name : {"one", "two"}) {
            ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, name), Status::Ok);
        }
        // The keys are stored under unlike names first, because Wine's file functions would take
        // the upper and lower name for one file.
        RenameOnHost(FileOf('E', "one.pkcs8"), FileOf('E', ""), std::string(upper) + ".pkcs8");
        RenameOnHost(FileOf('E', "two.pkcs8"), FileOf('E', ""), std::string(lower) + ".pkcs8");
        // The two renamed keys and "a", which shows that the listing itself tells the pair apart.
        ASSERT_EQ(KeyNames(performer).size(), 3u);

        EXPECT_EQ(performer->CopyKeysTo(PerformerFor("G:", DrivePassword)), Status::NotSupported);
        // Not even "a" is there, although its name clashes with no other.
        EXPECT_TRUE(FilesOf('G').empty());
        // Leaves "a" alone on the drive for the next pair, and for the last copy, whose success
        // shows that the pair was the cause of the refusal.
        for (const char* name : {upper, lower})
            ASSERT_TRUE(RemoveOnHost(FileOf('E', ""), std::string(name) + ".pkcs8"));
    }
    EXPECT_EQ(performer->CopyKeysTo(PerformerFor("G:", DrivePassword)), Status::Ok);
}

// A rename that first removed whatever bears the new name would delete the key itself here, since
// both names reach one file.
TEST_F(WindowsDriveFiles, ARenameToANameThatTheDriveTakesForTheOldOneKeepsTheKey)
{
    // "\xE9t\xE9" and "\xC9T\xC9" in the Windows code page of Western Europe, which differ beyond ASCII alone, so
    // that the library lets the rename go to the drive, and the drive takes both for one file.
    const char* const oldName = "\xE9t\xE9";
    const char* const newName = "\xC9T\xC9";
    const Handle<ICPPerformer> performer = PerformerFor("E:", DrivePassword);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, oldName), Status::Ok);
    int32_t exists = 0;
    ASSERT_EQ(key->IsStored(newName, &exists), Status::Ok);
    // Nothing was stored under the new name, so finding it means that the drive folds the case of
    // these letters.
    if (!exists) GTEST_SKIP() << "the drive tells these names apart";
    ASSERT_EQ(key->LoadStored(oldName), Status::Ok);
    Blob publicKey;
    // The public key identifies the pair: equal bytes after the rename mean that the same key was
    // loaded from the file.
    ASSERT_EQ(key->GetKeyInfo(nullptr, nullptr, publicKey.Out()), Status::Ok);

    EXPECT_EQ(key->Rename(newName), Status::Ok);
    char name[1025];
    ASSERT_EQ(key->GetName(name), Status::Ok);
    EXPECT_STREQ(name, newName);
    EXPECT_EQ(FilesOf('E').size(), 1u);
    ASSERT_EQ(key->LoadStored(newName), Status::Ok);
    Blob loaded;
    ASSERT_EQ(key->GetKeyInfo(nullptr, nullptr, loaded.Out()), Status::Ok);
    EXPECT_EQ(loaded.Bytes(), publicKey.Bytes());
}

// Calls that are given such a name refuse it as a wrong parameter, while calls over all files do
// their work on the others and then return NotSupported, so that the caller learns that something
// was left out.
TEST_F(WindowsDriveFiles, NamesThatWindowsTakesForDevicesReachNoFileAndAreToldOfWhenPassedOver)
{
    if (!UnderWine()) GTEST_SKIP() << "the tests give names as Wine's host does";
    const Handle<ICPPerformer> performer = PerformerFor("E:", DrivePassword);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    for (const char* name : {"a", "one"})
        ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, name), Status::Ok);
    ASSERT_EQ(performer->WriteObject(0, "one", In(ToBytes("an object"))), Status::Ok);
    // As an earlier build stored them on Linux.
    RenameOnHost(FileOf('E', "one.pkcs8"), FileOf('E', ""), "aux.pkcs8");
    // The file "nul.old.dat" is the object "nul.old": a device name followed by an extension is
    // still taken for the device.
    RenameOnHost(FileOf('E', "one.dat"), FileOf('E', ""), "nul.old.dat");

    int32_t exists = -1;
    Blob read;
    EXPECT_EQ(key->IsStored("aux", &exists), Status::WrongParameter);
    EXPECT_EQ(key->LoadStored("aux"), Status::WrongParameter);
    EXPECT_EQ(key->DeleteStored("aux"), Status::WrongParameter);
    EXPECT_EQ(performer->ReadObject(0, "nul.old", read.Out()), Status::WrongParameter);
    // A wildcard is refused like a device name, as it could match files that the caller did not
    // name.
    EXPECT_EQ(performer->ObjectExists(0, "*", &exists), Status::WrongParameter);
    EXPECT_THAT(KeyNames(performer), ElementsAre("a"));
    EXPECT_EQ(performer->CopyKeysTo(PerformerFor("G:", DrivePassword)), Status::NotSupported);
    // Unlike a clash of case, a device name does not stop the copy: "a" has arrived although the
    // status is NotSupported.
    EXPECT_THAT(FilesOf('G'), ElementsAre("a.pkcs8"));
    EXPECT_EQ(performer->ChangePassword("new"), Status::NotSupported);
    EXPECT_EQ(performer->DeleteAllKeys(), Status::NotSupported);
    EXPECT_EQ(performer->DeleteAllObjects(0), Status::NotSupported);
    // "a.pkcs8" was deleted; the two files with device names stay.
    EXPECT_THAT(FilesOf('E'), ElementsAre("aux.pkcs8", "nul.old.dat"));
}
