#include "Support/Cases.h"
#include "Support/OpenSSL.h"
#include "TestDrives.h"

#include <cstring>
#include <filesystem>
#include <map>

using testing::ElementsAre;

namespace {

using KeyFailures = TestDrives;

const char* const OldPassword = "old password";
const char* const NewPassword = "new password";
const char* const Names[] = {"a", "b", "c"};

std::map<std::string, ByteVector> Contents(const TestDrives& drives, const std::vector<std::string>& files)
{
    std::map<std::string, ByteVector> contents;
    for (const std::string& file : files) contents[file] = ReadBytes(drives.FileOf('E', file));
    return contents;
}

/// Stores keys a, b and c on E: under the performer's password, and gives their public keys.
std::map<std::string, std::string> StoreKeys(ICPPerformer* performer)
{
    std::map<std::string, std::string> publicKeys;
    for (const char* name : Names) {
        const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
        Require(key->SetPerformer(performer));
        Require(key->GenerateAndStore(KeyParametersId::Brainpool256, name));
        Require(key->LoadStored(name));
        Blob publicKey;
        Require(key->GetKeyInfo(nullptr, nullptr, publicKey.Out()));
        publicKeys[name] = publicKey.Hex();
    }
    return publicKeys;
}

/// The public keys of a, b and c as they load under either password, or "lost".
std::map<std::string, std::string> LoadableKeys(const char* drive)
{
    std::map<std::string, std::string> publicKeys;
    for (const char* password : {OldPassword, NewPassword}) {
        const Handle<ICPPerformer> performer = PerformerFor(drive, password);
        const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
        Require(key->SetPerformer(performer));
        for (const char* name : Names) {
            Blob publicKey;
            if (key->LoadStored(name) == Status::Ok && key->GetKeyInfo(nullptr, nullptr, publicKey.Out()) == Status::Ok)
                publicKeys[name] = publicKey.Hex();
        }
    }
    for (const char* name : Names) publicKeys.try_emplace(name, "lost");
    return publicKeys;
}

/// For each of a, b and c, the passwords that open it: "old", "new", both or "none".
std::map<std::string, std::string> PasswordsOf(const char* drive)
{
    std::map<std::string, std::string> opening;
    for (const auto& [password, label] : {std::pair{OldPassword, "old"}, {NewPassword, "new"}}) {
        const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
        Require(key->SetPerformer(PerformerFor(drive, password)));
        for (const char* name : Names) {
            if (key->LoadStored(name) != Status::Ok) continue;
            std::string& labels = opening[name];
            labels += labels.empty() ? label : std::string(" and ") + label;
        }
    }
    for (const char* name : Names) opening.try_emplace(name, "none");
    return opening;
}

/// The passwords of a, b and c after a change to the new one that stopped at the key of that index.
std::map<std::string, std::string> StoppedAt(size_t index)
{
    std::map<std::string, std::string> opening;
    for (size_t key = 0; key < std::size(Names); ++key) opening[Names[key]] = key < index ? "new" : "old";
    return opening;
}

/// Makes the file's temporary name a folder, so that writing the file fails.
class BlockedWrite {
public:
    explicit BlockedWrite(std::string file) : m_folder(std::move(file) + ".tmp")
    {
        std::filesystem::create_directory(m_folder);
    }
    ~BlockedWrite() { std::filesystem::remove(m_folder); }

private:
    std::string m_folder;
};

} // namespace

TEST_F(KeyFailures, ChangingThePasswordReencryptsEveryKeyForTheNextLogin)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", OldPassword);
    EXPECT_EQ(performer->ChangePassword(NewPassword), Status::Ok); // No keys at all.
    const auto publicKeys = StoreKeys(performer);
    ASSERT_EQ(performer->ChangePassword(NewPassword), Status::Ok);

    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    EXPECT_EQ(key->LoadStored("a"), Status::WrongFormat);
    ASSERT_EQ(performer->Logout(), Status::Ok);
    ASSERT_EQ(performer->Login(NewPassword), Status::Ok);
    for (const char* name : Names) EXPECT_EQ(key->LoadStored(name), Status::Ok) << name;
    EXPECT_EQ(LoadableKeys("E:"), publicKeys);
}

TEST_F(KeyFailures, CopiesEveryKeyToAnotherDriveUnderItsPassword)
{
    const Handle<ICPPerformer> source = PerformerFor("E:", OldPassword);
    const auto publicKeys = StoreKeys(source);
    const Handle<ICPPerformer> target = PerformerFor("G:", NewPassword);
    EXPECT_EQ(source->CopyKeysTo(PerformerFor("G:")), Status::WrongState);
    ASSERT_EQ(source->CopyKeysTo(target), Status::Ok);
    EXPECT_EQ(FilesOf('G'), FilesOf('E'));
    EXPECT_EQ(LoadableKeys("G:"), publicKeys);
    EXPECT_EQ(LoadableKeys("E:"), publicKeys);

    // Under the target's password alone.
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(PerformerFor("G:", OldPassword)), Status::Ok);
    EXPECT_EQ(key->LoadStored("a"), Status::WrongFormat);
}

TEST_F(KeyFailures, AKeyThatDoesNotDecryptLeavesEveryFileAsItWas)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", OldPassword);
    StoreKeys(performer);
    WriteBytes(FileOf('E', "b.pkcs8"), ToBytes("damaged"));
    const auto before = Contents(*this, FilesOf('E'));
    EXPECT_EQ(performer->ChangePassword(NewPassword), Status::WrongFormat);
    EXPECT_EQ(Contents(*this, FilesOf('E')), before);

    const Handle<ICPPerformer> target = PerformerFor("G:", NewPassword);
    EXPECT_EQ(performer->CopyKeysTo(target), Status::WrongFormat);
    EXPECT_TRUE(FilesOf('G').empty());
}

TEST_F(KeyFailures, AWriteThatFailsAtAnyStepOfChangingThePasswordLosesNoKey)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", OldPassword);
    for (size_t step = 0; step < std::size(Names); ++step) {
        SCOPED_TRACE(Names[step]);
        ASSERT_EQ(performer->DeleteAllKeys(), Status::Ok);
        const auto publicKeys = StoreKeys(performer);
        {
            const BlockedWrite blocked(FileOf('E', std::string(Names[step]) + ".pkcs8"));
            EXPECT_EQ(performer->ChangePassword(NewPassword), Status::FileCreationFailed);
        }
        EXPECT_EQ(LoadableKeys("E:"), publicKeys);
        EXPECT_EQ(PasswordsOf("E:"), StoppedAt(step));
        EXPECT_THAT(FilesOf('E'), ElementsAre("a.pkcs8", "b.pkcs8", "c.pkcs8"));
    }

    const TestHostTransform host;
    for (size_t step = 0; step < std::size(Names); ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(performer->DeleteAllKeys(), Status::Ok);
        const auto publicKeys = StoreKeys(performer);
        TestHostTransform::failProtectAt = TestHostTransform::protectCalls + static_cast<int>(step) + 1;
        EXPECT_EQ(performer->ChangePassword(NewPassword), Status::TransformationFailed);
        EXPECT_EQ(LoadableKeys("E:"), publicKeys);
        EXPECT_EQ(PasswordsOf("E:"), StoppedAt(step));
    }
}

TEST_F(KeyFailures, AChangeOfPasswordThatStoppedAtAnyStepIsFinishedByTheNextInEitherDirection)
{
    const std::map<std::string, std::string> underOld = StoppedAt(0), underNew = StoppedAt(std::size(Names));
    const struct {
        const char* login;
        const char* target;
        const std::map<std::string, std::string>& opening;
    } repairs[] = {{OldPassword, NewPassword, underNew}, {NewPassword, OldPassword, underOld}};
    for (const auto& repair : repairs) {
        for (size_t step = 0; step < std::size(Names); ++step) {
            SCOPED_TRACE(std::string(repair.login) + ", stopped at " + Names[step]);
            const Handle<ICPPerformer> old = PerformerFor("E:", OldPassword);
            ASSERT_EQ(old->DeleteAllKeys(), Status::Ok);
            const auto publicKeys = StoreKeys(old);
            {
                const BlockedWrite blocked(FileOf('E', std::string(Names[step]) + ".pkcs8"));
                ASSERT_EQ(old->ChangePassword(NewPassword), Status::FileCreationFailed);
            }
            const Handle<ICPPerformer> performer = PerformerFor("E:", repair.login);
            EXPECT_EQ(performer->ChangePassword(repair.target), Status::Ok);
            EXPECT_EQ(PasswordsOf("E:"), repair.opening);
            EXPECT_EQ(LoadableKeys("E:"), publicKeys);
            // Once whole, the drive needs nothing more.
            const auto before = Contents(*this, FilesOf('E'));
            EXPECT_EQ(performer->ChangePassword(repair.target), Status::Ok);
            EXPECT_EQ(Contents(*this, FilesOf('E')), before);
        }
    }

    // A key that opens under neither password still stops the change.
    const Handle<ICPPerformer> performer = PerformerFor("E:", OldPassword);
    ASSERT_EQ(performer->DeleteAllKeys(), Status::Ok);
    StoreKeys(PerformerFor("E:", "a third password"));
    EXPECT_EQ(performer->ChangePassword(NewPassword), Status::WrongFormat);
}

TEST_F(KeyFailures, AWriteThatFailsLeavesTheEarlierFileOfTheNameWhole)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", OldPassword);
    const auto publicKeys = StoreKeys(performer);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->LoadStored("a"), Status::Ok);
    const auto before = Contents(*this, FilesOf('E'));
    {
        const BlockedWrite blocked(FileOf('E', "b.pkcs8"));
        EXPECT_EQ(key->StoreTo("b", nullptr), Status::FileCreationFailed);
        EXPECT_EQ(key->Rename("b"), Status::FileCreationFailed);
        EXPECT_EQ(key->Import("b", "", In(ToBytes("x"))), Status::WrongState);
    }
    {
        const BlockedWrite blocked(FileOf('E', "d.pkcs8"));
        EXPECT_EQ(key->Rename("d"), Status::FileCreationFailed);
    }
    {
        const TestHostTransform host;
        TestHostTransform::failProtectAt = 1;
        EXPECT_EQ(key->Rename("d"), Status::TransformationFailed);
    }
    char name[1025];
    ASSERT_EQ(key->GetName(name), Status::Ok);
    EXPECT_STREQ(name, "a");
    EXPECT_EQ(Contents(*this, FilesOf('E')), before);
    EXPECT_EQ(LoadableKeys("E:"), publicKeys);
}

TEST_F(KeyFailures, AWriteThatCannotTakeItsNameLeavesNoTemporaryFileAndWritesThroughNoOtherName)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", OldPassword);
    const ByteVector secret(3000, 0xFF);
    // The name is a folder, which the written file cannot take. The temporary name is a second name of another file,
    // which is made afresh rather than written through.
    std::filesystem::create_directory(FileOf('E', "secret.dat"));
    WriteBytes(FileOf('E', "secret.dat.tmp"), ToBytes("another file"));
    std::filesystem::create_hard_link(FileOf('E', "secret.dat.tmp"), FileOf('E', "other"));
    EXPECT_EQ(performer->WriteObject(0, "secret", In(secret)), Status::FileCreationFailed);

    EXPECT_EQ(ReadBytes(FileOf('E', "other")), ToBytes("another file"));
    EXPECT_THAT(FilesOf('E'), ElementsAre("other", "secret.dat"));
}

TEST_F(KeyFailures, TheHostTransformsKeyFilesWrittenUnderAPassword)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", OldPassword);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "plain"), Status::Ok);
    {
        const TestHostTransform host;
        EXPECT_EQ(key->LoadStored("plain"), Status::TransformationFailed);
        ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "hosted"), Status::Ok);
        EXPECT_EQ(TestHostTransform::protectCalls, 1);
        EXPECT_EQ(TestHostTransform::freed, 1);

        const ByteVector file = ReadBytes(FileOf('E', "hosted.pkcs8"));
        ASSERT_EQ(key->LoadStored("hosted"), Status::Ok);
        EXPECT_EQ(TestHostTransform::freed, 2);
        // The file holds exactly what the host made of the container.
        ByteVector container(file.begin() + 4, file.end());
        for (uint8_t& byte : container) byte ^= 0x5A;
        EXPECT_EQ(TestHostTransform::Protect(container), file);
        const auto sig = OpenSSL::Decode(d2i_X509_SIG, container);
        ASSERT_TRUE(sig);
        EXPECT_TRUE(OpenSSL::Ptr<PKCS8_PRIV_KEY_INFO>(
            PKCS8_decrypt(sig.get(), OldPassword, static_cast<int>(std::strlen(OldPassword)))));

        TestHostTransform::unprotectEmpty = true;
        EXPECT_EQ(key->LoadStored("hosted"), Status::OutOfMemory);
        // What is not a key file is not transformed.
        Blob exported;
        ASSERT_EQ(key->Generate(KeyParametersId::Brainpool256, "export", exported.Out()), Status::Ok);
        EXPECT_EQ(TestHostTransform::protectCalls, 1);
    }
    EXPECT_EQ(key->LoadStored("plain"), Status::Ok);
    EXPECT_EQ(key->LoadStored("hosted"), Status::WrongFormat);
}
