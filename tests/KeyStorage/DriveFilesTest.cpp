/*
 * Exercises keys and objects kept as files on test drives: hard links, leftover temporary files,
 * oversized files, very long names, older key files and interrupted wipes. The tests plant or
 * rename files directly through FileOf, call the library through a performer or a key, and then
 * compare the folder with what should remain. StoredKey and KeyNames turn the library's answers
 * into plain strings, with failures included as text, so that a single comparison covers success
 * and error alike.
 */
#include "DriveFiles.h"

#include "Support/Cases.h"
#include "Support/OpenSSL.h"
#include "Support/TemporaryFolder.h"

#include <cstring>
#include <filesystem>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using DriveFiles = TestDrives;

} // namespace

// The key is loaded from its own container because GetKeyInfo, which supplies the public part for
// later comparison, reads it from the loaded key. No drive is involved, so tests can write the
// bytes under whatever name they need.
KeyFile MakeKeyFile(const char* password)
{
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    Blob container;
    Require(key->Generate(KeyParametersId::Brainpool256, password, container.Out()));
    Require(key->Load(container, password));
    Blob publicKey;
    Require(key->GetKeyInfo(nullptr, nullptr, publicKey.Out()));
    return {container.Bytes(), publicKey.Hex()};
}

// A failure to set the performer ends the test through Require, while a key that cannot be loaded
// gives "none", which a test may expect or rule out. Each call uses a new key object, so nothing
// loaded earlier can answer in place of the file.
std::string StoredKey(const char* drive, const char* password, const std::string& name)
{
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    Require(key->SetPerformer(PerformerFor(drive, password)));
    Blob publicKey;
    if (key->LoadStored(name.c_str()) != Status::Ok ||
        key->GetKeyInfo(nullptr, nullptr, publicKey.Out()) != Status::Ok) {
        return "none";
    }
    return publicKey.Hex();
}

// Asks for index 0, 1, 2 and so on until EndOfList. Any other status is appended as a last entry,
// so a comparison with the expected names fails and shows the code.
std::vector<std::string> KeyNames(ICPPerformer* performer)
{
    std::vector<std::string> names;
    char name[1025];
    for (uint32_t index = 0;; ++index) {
        const StatusCode status = performer->GetKeyName(index, name);
        if (status == Status::EndOfList) return names;
        if (status != Status::Ok) {
            names.push_back("status " + std::to_string(status));
            return names;
        }
        names.emplace_back(name);
    }
}

TEST_F(DriveFiles, AFileWithOtherNamesIsNeitherWrittenNorWipedThroughThem)
{
    const TemporaryFolder outside;
    const std::string hostFile = outside.PathOf("host file");
    WriteBytes(hostFile, ToBytes("the host's own file"));
    const Handle<ICPPrivateKey> victim = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(victim->SetPerformer(PerformerFor("G:", DrivePassword)), Status::Ok);
    ASSERT_EQ(victim->GenerateAndStore(KeyParametersId::Brainpool256, "victim"), Status::Ok);
    // Both the raw bytes and the public key are kept, to show at the end that the file is
    // unchanged and still loads.
    const ByteVector victimKey = ReadBytes(FileOf('G', "victim.pkcs8"));
    const std::string victimPublicKey = StoredKey("G:", DrivePassword, "victim");

    // A crafted E: whose temporary names, and one key, are other names of the host's file and of G:'s key.
    std::filesystem::create_hard_link(hostFile, FileOf('E', "x.dat.tmp"));
    // This is the temporary name that storing "k" would use. A hard link is the same file under a
    // second name, so writing into it in place would overwrite G:'s key. Such links need both
    // folders to be on one file system.
    std::filesystem::create_hard_link(FileOf('G', "victim.pkcs8"), FileOf('E', "k.pkcs8.tmp"));
    std::filesystem::create_hard_link(FileOf('G', "victim.pkcs8"), FileOf('E', "e.pkcs8"));

    const Handle<ICPPerformer> performer = PerformerFor("E:", DrivePassword);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    EXPECT_EQ(performer->WriteObject(0, "x", In(ToBytes("E's object"))), Status::Ok);
    EXPECT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "k"), Status::Ok);
    EXPECT_EQ(ReadBytes(FileOf('E', "x.dat")), ToBytes("E's object"));
    EXPECT_NE(StoredKey("E:", DrivePassword, "k"), "none");
    // Has to remove the names k.pkcs8 and e.pkcs8 from E: without wiping the contents that e.pkcs8
    // shares with G:.
    EXPECT_EQ(performer->DeleteAllKeys(), Status::Ok);
    EXPECT_THAT(FilesOf('E'), ElementsAre("x.dat"));

    // Had anything been written or wiped through a link, the change would show here.
    EXPECT_EQ(ReadBytes(hostFile), ToBytes("the host's own file"));
    EXPECT_EQ(ReadBytes(FileOf('G', "victim.pkcs8")), victimKey);
    EXPECT_EQ(StoredKey("G:", DrivePassword, "victim"), victimPublicKey);
}

TEST_F(DriveFiles, TemporaryFilesThatAPowerCutLeftAreWipedWithTheirKind)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", DrivePassword);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "a"), Status::Ok);
    // Cut between the flush and the rename: of a new copy of a, and of the first copy of c.
    WriteBytes(FileOf('E', "a.pkcs8.tmp"), ReadBytes(FileOf('E', "a.pkcs8")));
    // The capitals check that the ending is recognised whatever its case. No finished file for c
    // exists, so c must not be listed, yet its remains have to be wiped.
    WriteBytes(FileOf('E', "c.PKCS8.TMP"), MakeKeyFile(DrivePassword).bytes);
    WriteBytes(FileOf('E', "x.dat.tmp"), ToBytes("an object"));
    EXPECT_THAT(KeyNames(performer), ElementsAre("a"));

    // Takes a.pkcs8 and both temporary key files, but leaves the temporary file of the object.
    EXPECT_EQ(performer->DeleteAllKeys(), Status::Ok);
    EXPECT_THAT(FilesOf('E'), ElementsAre("x.dat.tmp"));
    // x.dat.tmp belongs to the objects of kind 0, so wiping kind 1 must not touch it.
    EXPECT_EQ(performer->DeleteAllObjects(1), Status::Ok);
    EXPECT_THAT(FilesOf('E'), ElementsAre("x.dat.tmp"));
    EXPECT_EQ(performer->DeleteAllObjects(0), Status::Ok);
    EXPECT_THAT(FilesOf('E'), IsEmpty());
}

TEST_F(DriveFiles, AKeyFileLongerThanAnyKeyIsRefusedBeforeItIsRead)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", DrivePassword);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "a"), Status::Ok);
    const ByteVector before = ReadBytes(FileOf('E', "a.pkcs8"));
    // Sparse, as a crafted drive holds it: more than a 32-bit length counts, and more than the memory of most hosts.
    WriteBytes(FileOf('E', "big.pkcs8"), ToBytes("MARK"));
    // 5 << 30 is 5368709120 bytes; cut to 32 bits it would look like 1073741824. The shift is done
    // in 64 bits, as it would overflow an int.
    std::filesystem::resize_file(FileOf('E', "big.pkcs8"), uint64_t{5} << 30);

    int32_t exists = -1;
    EXPECT_EQ(key->LoadStored("big"), Status::WrongFormat);
    EXPECT_EQ(key->IsStored("big", &exists), Status::WrongFormat);
    // The output keeps its initial value when the call fails.
    EXPECT_EQ(exists, -1);
    // One file that cannot be read as a key makes the whole change fail, and the key "a" must keep
    // its old bytes.
    EXPECT_EQ(performer->ChangePassword("new password"), Status::WrongFormat);
    EXPECT_EQ(ReadBytes(FileOf('E', "a.pkcs8")), before);
    // An object may be as long as the host made it.
    std::filesystem::rename(FileOf('E', "big.pkcs8"), FileOf('E', "big.dat"));
    // The length limit is for keys only: the same file under an object's name is not refused for
    // its format but fails for want of memory.
    EXPECT_EQ(performer->ObjectExists(0, "big", &exists), Status::OutOfMemory);
}

TEST_F(DriveFiles, AKeyWhoseTemporaryNameWouldPassTheLongestFileNameIsStoredAndRewritten)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", DrivePassword);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    // 252 bytes with ".pkcs8", where most file systems end at 255.
    const std::string stored(246, 's'), made(246, 'm');
    const KeyFile file = MakeKeyFile(DrivePassword);
    // With ".tmp" added the name would take 246 + 6 + 4 = 256 bytes, one more than fits. One key
    // is planted as a file and the other stored by the library, so both reading and writing such
    // names are covered.
    WriteBytes(FileOf('E', stored + ".pkcs8"), file.bytes);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, made.c_str()), Status::Ok);
    const std::string madeKey = StoredKey("E:", DrivePassword, made);
    ASSERT_NE(madeKey, "none");

    EXPECT_THAT(KeyNames(performer), ElementsAre(made, stored));
    // Changing the password rewrites every key file, so the temporary name is needed once more for
    // each of the two.
    EXPECT_EQ(performer->ChangePassword("new password"), Status::Ok);
    EXPECT_EQ(StoredKey("E:", "new password", stored), file.publicKey);
    EXPECT_EQ(StoredKey("E:", "new password", made), madeKey);
    // The exact list also shows that no temporary file was left behind.
    EXPECT_EQ(FilesOf('E'), (std::vector<std::string>{made + ".pkcs8", stored + ".pkcs8"}));
    EXPECT_EQ(performer->DeleteAllKeys(), Status::Ok);
    EXPECT_THAT(FilesOf('E'), IsEmpty());
}

TEST_F(DriveFiles, KeysStoredByEarlierBuildsStillLoad)
{
    // A key file as the library wrote it before temporary files were made afresh and links refused, under this
    // password; OpenSSL gives the public key that it must load as.
    const char* const password = "earlier build";
    const ByteVector stored = ReadFixture("key-storage/earlier-build.pkcs8");
    WriteBytes(FileOf('E', "earlier.pkcs8"), stored);
    // An encrypted PKCS #8 key has the same layout as X509_SIG, an algorithm followed by an octet
    // string, so OpenSSL reads it with that type.
    const auto sig = OpenSSL::Decode(d2i_X509_SIG, stored);
    ASSERT_TRUE(sig);
    const OpenSSL::Ptr<PKCS8_PRIV_KEY_INFO> info(
        PKCS8_decrypt(sig.get(), password, static_cast<int>(std::strlen(password))));
    ASSERT_TRUE(info);
    const auto theirs = OpenSSL::Own(EVP_PKCS82PKEY(info.get()));
    // Room for an uncompressed point on a 256-bit curve: one leading byte and two coordinates of
    // 32 bytes.
    uint8_t point[65];
    size_t length = 0;
    OpenSSL::Check(EVP_PKEY_get_octet_string_param(theirs.get(), "encoded-pub-key", point, sizeof point, &length));
    const std::string expected = ToHex({point, length});

    const Handle<ICPPerformer> performer = PerformerFor("E:", password);
    EXPECT_THAT(KeyNames(performer), ElementsAre("earlier"));
    EXPECT_EQ(StoredKey("E:", password, "earlier"), expected);
    // The old file must also survive being rewritten: the same public key has to come back under
    // the new password.
    EXPECT_EQ(performer->ChangePassword("new password"), Status::Ok);
    EXPECT_EQ(StoredKey("E:", "new password", "earlier"), expected);
}

TEST_F(DriveFiles, DeletingAKeyAgainAfterAPowerCutWipesWhatTheCutWipeLeft)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", DrivePassword);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "a"), Status::Ok);
    ASSERT_EQ(performer->WriteObject(0, "x", In(ToBytes("an object"))), Status::Ok);
    // A wipe cut after it took each file to its temporary name, before its first pass.
    std::filesystem::rename(FileOf('E', "a.pkcs8"), FileOf('E', "a.pkcs8.tmp"));
    // Only the temporary names exist from here on, so the deletions below cannot find a.pkcs8 or
    // x.dat.
    std::filesystem::rename(FileOf('E', "x.dat"), FileOf('E', "x.dat.tmp"));

    // The host asks again, and the wipe is finished.
    EXPECT_EQ(key->DeleteStored("a"), Status::Ok);
    EXPECT_EQ(performer->DeleteObject(0, "x"), Status::Ok);
    EXPECT_THAT(FilesOf('E'), IsEmpty());
    // Where nothing was left, the file is missing.
    EXPECT_EQ(key->DeleteStored("a"), Status::WriteFailed);
    // The second request shows that the success above came from the leftovers, and that a missing
    // file is not silently accepted.
    EXPECT_EQ(performer->DeleteObject(0, "x"), Status::WriteFailed);
}
