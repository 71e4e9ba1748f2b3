/*
 * Exercises how private keys and data objects are stored as files in folders that stand for drives
 * such as E: and G:, down to what is left in a file's bytes after it is deleted. The tests go
 * through the ICPPerformer and ICPPrivateKey interfaces, then look at the folders directly with
 * FileOf, FilesOf, ReadBytes and the standard library. Three kinds of helper produce or observe
 * what the interfaces cannot: FullDisk makes writes fail, the InodeFlag classes block renames,
 * deletes or writes, and Witness keeps reading a file that has lost its name. The first two undo
 * their effect in their destructors, so the scope of such an object decides which calls run under
 * the fault.
 */
#include "../DriveFiles.h"
#include "Support/Cases.h"
#include "Support/OpenSSL.h"
#include "Support/TemporaryFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <openssl/pem.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>

namespace {

using PosixKeyFiles = TestDrives;

const char* const Password = DrivePassword;

/// Writes beyond a size fail while the object lives, as on a full disk.
class FullDisk {
public:
    // The limit holds for the whole process and counts from the start of a file, so overwriting an
    // existing file fails beyond it just as extending one does. A write that starts below the
    // limit is cut short there, and the next one fails.
    explicit FullDisk(rlim_t size)
    {
        getrlimit(RLIMIT_FSIZE, &m_limit);
        // By default SIGXFSZ ends the process. Once it is ignored, the write returns an error that
        // the code under test can report.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays as it was, because an unprivileged
        // process could not raise it again in the destructor.
        const rlimit limit{size, m_limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        // The limit goes back before the handler does, so no write can meet the lowered limit
        // while the signal is deadly again.
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    // The limits found at construction, put back by the destructor.
    rlimit m_limit{};
    void (*m_handler)(int);
};

/// Sets an inode flag of a file or folder while the object lives, where the file system can.
class InodeFlag {
public:
    // A descriptor opened for reading is enough for both ioctl calls, and O_NONBLOCK keeps the
    // open from waiting on a special file such as a FIFO. The descriptor stays open for the
    // object's life, since the destructor needs it to take the flag off again.
    InodeFlag(const std::string& path, int flag) : m_descriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK))
    {
        int flags = 0;
        // An early return leaves m_set false: the path did not open, or its file system has no
        // such flags.
        if (m_descriptor < 0 || ioctl(m_descriptor, FS_IOC_GETFLAGS, &flags) != 0) return;
        m_flags = flags;
        // The flag is added to those already there, because the ioctl replaces the whole set.
        flags |= flag;
        // This fails without the privilege that Linux asks for to set the append-only and
        // immutable flags, so a test run by an ordinary user usually sees IsSet() return false.
        m_set = ioctl(m_descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // The flags go back only if they were changed. One left set would keep the file or folder from
    // being deleted when the test's folders are cleaned up.
    ~InodeFlag()
    {
        if (m_set) ioctl(m_descriptor, FS_IOC_SETFLAGS, &m_flags);
        if (m_descriptor >= 0) close(m_descriptor);
    }

    // A test must ask this before it relies on the flag, and skip its remaining checks when the
    // answer is false.
    bool IsSet() const { return m_set; }

private:
    int m_descriptor;
    int m_flags = 0;
    bool m_set = false;
};

/// While the object lives, files can be made in the folder but not renamed or deleted.
class AppendOnlyFolder : public InodeFlag {
public:
    explicit AppendOnlyFolder(const std::string& path) : InodeFlag(path, FS_APPEND_FL) {}
};

/// While the object lives, the file can be read, but not written, renamed or deleted.
class ImmutableFile : public InodeFlag {
public:
    explicit ImmutableFile(const std::string& path) : InodeFlag(path, FS_IMMUTABLE_FL) {}
};

/// An open descriptor of a file, which sees its bytes after its names are gone.
class Witness {
public:
    // It must be made while the file still has its name. From then on the descriptor keeps the
    // inode and its data alive, even when the last name is removed.
    explicit Witness(const std::string& path) : m_descriptor(open(path.c_str(), O_RDONLY)) {}
    ~Witness() { close(m_descriptor); }

    // Reads from the start of the file whatever was read before. The result is shorter than count
    // when the file is, and empty when the read fails, so callers check its size before they judge
    // its content.
    ByteVector Bytes(size_t count) const
    {
        ByteVector bytes(count);
        const ssize_t read = pread(m_descriptor, bytes.data(), count, 0);
        bytes.resize(read < 0 ? 0 : static_cast<size_t>(read));
        return bytes;
    }

private:
    int m_descriptor;
};

} // namespace

TEST_F(PosixKeyFiles, AKeyFileIsReadableByItsOwnerAlone)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    // The earlier file gets its permissions from an ordinary write, so the test would notice if
    // the new key simply took over the old file and its mode.
    WriteBytes(FileOf('E', "key.pkcs8"), ToBytes("an earlier file, readable by all"));
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "key"), Status::Ok);
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat status {};
    ASSERT_EQ(stat(FileOf('E', "key.pkcs8").c_str(), &status), 0);
    // The mask drops the file type bits and keeps the nine permission bits: 0600 lets the owner
    // read and write, and gives group and others nothing.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(PosixKeyFiles, AFullDiskLeavesTheEarlierFileWhole)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "key"), Status::Ok);
    ASSERT_EQ(key->LoadStored("key"), Status::Ok);
    const ByteVector before = ReadBytes(FileOf('E', "key.pkcs8"));
    {
        // The key file is longer than 100 bytes, so both calls fail in the middle of writing it
        // and not when they open it.
        const FullDisk full(100);
        EXPECT_EQ(key->StoreTo("key", nullptr), Status::WriteFailed);
        EXPECT_EQ(performer->ChangePassword("new"), Status::WriteFailed);
    }
    EXPECT_EQ(ReadBytes(FileOf('E', "key.pkcs8")), before);
    // The unfinished temporary file must be gone as well, so the earlier key is the one file left.
    EXPECT_EQ(FilesOf('E'), std::vector<std::string>{"key.pkcs8"});
    EXPECT_EQ(key->LoadStored("key"), Status::Ok);
}

TEST_F(PosixKeyFiles, AWipeOverwritesTheFileWhereItIs)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    // One repeated value makes surviving bytes easy to count.
    const ByteVector secret(3000, 0xFF);
    WriteBytes(FileOf('E', "secret.dat"), secret);
    // The same bytes on the medium, seen after the file's name is gone.
    const Witness witness(FileOf('E', "secret.dat"));
    ASSERT_EQ(performer->DeleteObject(0, "secret"), Status::Ok);
    EXPECT_TRUE(FilesOf('E').empty());

    // One byte more than the file held is asked for, so a file that had grown would give 3001
    // bytes and one that was cut would give fewer than 3000.
    const ByteVector left = witness.Bytes(secret.size() + 1);
    ASSERT_EQ(left.size(), secret.size());
    // About 12 of 3000 evenly random bytes would be 0xFF, so a count of zero asks for a last pass
    // that leaves that value out.
    EXPECT_EQ(std::count(left.begin(), left.end(), 0xFF), 0);
    // At most 99 of the 3000 bytes may be zero, so a last pass of plain zeros would not do either.
    EXPECT_GT(std::count_if(left.begin(), left.end(), [](uint8_t byte) { return byte != 0; }), 2900);
}

TEST_F(PosixKeyFiles, AnOldFileThatCannotBeWipedKeepsTheKeyUnderItsName)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "alice"), Status::Ok);
    // The file can be neither moved nor written, so the wipe fails before its first pass.
    const ImmutableFile immutable(FileOf('E', "alice.pkcs8"));
    if (!immutable.IsSet()) GTEST_SKIP() << "The file system cannot keep a file from being written.";
    ASSERT_EQ(key->LoadStored("alice"), Status::Ok);
    // The old file is still whole when its wipe fails, so the rename is taken back: the new file
    // goes, and the key object keeps its old name.
    EXPECT_EQ(key->Rename("bob"), Status::OpenFailed);
    EXPECT_FALSE(std::filesystem::exists(FileOf('E', "bob.pkcs8")));
    char name[1025];
    ASSERT_EQ(key->GetName(name), Status::Ok);
    EXPECT_STREQ(name, "alice");
    EXPECT_EQ(key->LoadStored("alice"), Status::Ok);
}

TEST_F(PosixKeyFiles, OnceTheOldFileMayBeDamagedTheNewOneKeepsTheKey)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    Blob container;
    ASSERT_EQ(key->Generate(KeyParametersId::Brainpool256, Password, container.Out()), Status::Ok);
    // The same container in PEM, which is longer than the DER that a rename writes.
    const ByteVector der = container.Bytes();
    const OpenSSL::Ptr<BIO> pem = OpenSSL::Own(BIO_new(BIO_s_mem()));
    OpenSSL::Check(PEM_write_bio(pem.get(), "ENCRYPTED PRIVATE KEY", "", der.data(), static_cast<long>(der.size())));
    char* text = nullptr;
    // The pointer leads into the BIO's own buffer, which has no terminating zero and lives only as
    // long as pem. The length is therefore passed along, and nothing is freed here.
    const long length = BIO_get_mem_data(pem.get(), &text);
    WriteBytes(FileOf('E', "alice.pkcs8"), ToBytes({text, static_cast<size_t>(length)}));
    ASSERT_EQ(key->LoadStored("alice"), Status::Ok);
    {
        // The first pass over the old file fails part of the way.
        const FullDisk full(der.size() + 16);
        // The call reports the failed wipe, yet the key has moved. Taking the rename back, as for
        // a file that could not be touched, might leave the damaged file as the only copy.
        EXPECT_EQ(key->Rename("bob"), Status::WriteFailed);
    }
    char name[1025];
    ASSERT_EQ(key->GetName(name), Status::Ok);
    EXPECT_STREQ(name, "bob");
    EXPECT_EQ(key->LoadStored("bob"), Status::Ok);
    // Whether the old file is gone or merely unreadable is left open; it must just not load as a
    // key.
    EXPECT_NE(key->LoadStored("alice"), Status::Ok);
}

TEST_F(PosixKeyFiles, AListedNameThatIsNoFileOfTheDriveIsPassedOver)
{
    // G:'s key and object, to which the names crafted on E: lead.
    const Handle<ICPPrivateKey> victim = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(victim->SetPerformer(PerformerFor("G:", Password)), Status::Ok);
    ASSERT_EQ(victim->GenerateAndStore(KeyParametersId::Brainpool256, "victim"), Status::Ok);
    WriteBytes(FileOf('G', "victim.dat"), ToBytes("G's object"));
    const ByteVector victimKey = ReadBytes(FileOf('G', "victim.pkcs8"));

    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "own"), Status::Ok);
    ASSERT_EQ(performer->WriteObject(0, "own", In(ToBytes("E's object"))), Status::Ok);
    // Names that only a POSIX file system gives a file, which lead to G: as Windows paths.
    const std::vector<std::string> crafted = {"..\\G\\victim", "G:victim"};
    for (const std::string& name : crafted) {
        WriteBytes(FileOf('E', name + ".pkcs8"), victimKey);
        WriteBytes(FileOf('E', name + ".dat"), ToBytes("crafted"));
    }
    const std::vector<std::string> before = FilesOf('E');

    char name[1025];
    // Indexes count only the names that are accepted, so the crafted files leave no gap: "own" is
    // at 0 and the list ends at 1.
    ASSERT_EQ(performer->GetKeyName(0, name), Status::Ok);
    EXPECT_STREQ(name, "own");
    EXPECT_EQ(performer->GetKeyName(1, name), Status::EndOfList);
    ASSERT_EQ(performer->GetObjectName(0, 0, name), Status::Ok);
    EXPECT_STREQ(name, "own");
    EXPECT_EQ(performer->GetObjectName(1, 0, name), Status::EndOfList);

    // Each does what it can, and tells that it passed files over.
    EXPECT_EQ(performer->CopyKeysTo(PerformerFor("G:", Password)), Status::NotSupported);
    EXPECT_EQ(performer->ChangePassword("new"), Status::NotSupported);
    EXPECT_EQ(performer->DeleteAllKeys(), Status::NotSupported);
    EXPECT_EQ(performer->DeleteAllObjects(0), Status::NotSupported);
    EXPECT_EQ(ReadBytes(FileOf('G', "victim.pkcs8")), victimKey);
    EXPECT_EQ(ReadBytes(FileOf('G', "victim.dat")), ToBytes("G's object"));
    // Six files were there before the calls: own.pkcs8, own.dat and two crafted names with two
    // extensions each. The deletions may take the first two, and the other four must remain.
    std::vector<std::string> left = before;
    std::erase_if(left, [](const std::string& file) { return file.starts_with("own."); });
    EXPECT_EQ(FilesOf('E'), left);
    EXPECT_EQ(FilesOf('G'), (std::vector<std::string>{"own.pkcs8", "victim.dat", "victim.pkcs8"}));
}

TEST_F(PosixKeyFiles, AKeyFileThatCannotTakeItsNameLeavesNoCopyOfTheKey)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "key"), Status::Ok);
    ASSERT_EQ(key->LoadStored("key"), Status::Ok);
    const size_t size = ReadBytes(FileOf('E', "key.pkcs8")).size();

    // The path "." names the drive's folder itself, so the flag applies to the folder and not to
    // the files in it.
    const AppendOnlyFolder folder(FileOf('E', "."));
    if (!folder.IsSet()) GTEST_SKIP() << "The file system cannot keep files from being renamed.";
    // The temporary file can be made and filled, but the rename to its final name fails.
    EXPECT_EQ(key->StoreTo("copy", nullptr), Status::FileCreationFailed);
    // Nor could the temporary file be deleted, so it shows what was left on the medium.
    const ByteVector left = ReadBytes(FileOf('E', "copy.pkcs8.tmp"));
    // An equal size shows that the temporary file was overwritten over its full length, and not
    // merely cut to nothing.
    EXPECT_EQ(left.size(), size);
    EXPECT_EQ(Create<ICPPrivateKey>(EntityType::CPPrivateKey)->Load(In(left), Password), Status::WrongFormat);
}

TEST_F(PosixKeyFiles, AWriteGoesThroughNoLinkAtItsTemporaryName)
{
    // G's key, to which links that E: holds at the temporary names of its files lead.
    const Handle<ICPPrivateKey> victim = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(victim->SetPerformer(PerformerFor("G:", Password)), Status::Ok);
    ASSERT_EQ(victim->GenerateAndStore(KeyParametersId::Brainpool256, "victim"), Status::Ok);
    const ByteVector victimKey = ReadBytes(FileOf('G', "victim.pkcs8"));

    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    // The names are the final file names with ".tmp" added, so the links wait exactly where the
    // next two writes make their temporary files.
    for (const char* temporary : {"object.dat.tmp", "key.pkcs8.tmp"}) {
        std::filesystem::create_symlink(FileOf('G', "victim.pkcs8"), FileOf('E', temporary));
    }
    EXPECT_EQ(performer->WriteObject(0, "object", In(ToBytes("E's object"))), Status::Ok);
    EXPECT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "key"), Status::Ok);
    EXPECT_EQ(ReadBytes(FileOf('G', "victim.pkcs8")), victimKey);
    EXPECT_EQ(ReadBytes(FileOf('E', "object.dat")), ToBytes("E's object"));
    // A link that was written through and then renamed would turn up here as object.dat, which
    // is_symlink would tell, since it does not follow links.
    EXPECT_FALSE(std::filesystem::is_symlink(FileOf('E', "object.dat")));
    EXPECT_EQ(FilesOf('E'), (std::vector<std::string>{"key.pkcs8", "object.dat"}));

    // Where the link cannot be removed, nothing is written.
    std::filesystem::create_symlink(FileOf('G', "victim.pkcs8"), FileOf('E', "other.dat.tmp"));
    const AppendOnlyFolder folder(FileOf('E', "."));
    // The checks above have already run at this point, so a skip leaves out only the case of the
    // link that cannot be removed.
    if (!folder.IsSet()) GTEST_SKIP() << "The file system cannot keep files from being deleted.";
    EXPECT_EQ(performer->WriteObject(0, "other", In(ToBytes("E's object"))), Status::FileCreationFailed);
    EXPECT_EQ(ReadBytes(FileOf('G', "victim.pkcs8")), victimKey);
}

TEST_F(PosixKeyFiles, AWipeRemovesALinkItselfAndChangesNothingThatItLeadsTo)
{
    const TemporaryFolder outside;
    const std::string protectedFile = outside.PathOf("read-only");
    WriteBytes(protectedFile, ToBytes("the owner's read-only file"));
    // Without the write permission, a wipe that first made its target writable would show in the
    // permissions checked at the end.
    std::filesystem::permissions(protectedFile, std::filesystem::perms::owner_read);

    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "z"), Status::Ok);
    // The links are made twice, because the bulk deletions remove the first pair. create_symlink
    // throws if a name is taken, so the folder must be free of them at each call.
    const auto links = [&] {
        std::filesystem::create_symlink(protectedFile, FileOf('E', "link.pkcs8"));
        std::filesystem::create_symlink(protectedFile, FileOf('E', "link.dat"));
    };
    links();
    // The key after the link is wiped too.
    EXPECT_EQ(performer->DeleteAllKeys(), Status::Ok);
    EXPECT_EQ(performer->DeleteAllObjects(0), Status::Ok);
    EXPECT_TRUE(FilesOf('E').empty());
    links();
    EXPECT_EQ(key->DeleteStored("link"), Status::Ok);
    EXPECT_EQ(performer->DeleteObject(0, "link"), Status::Ok);
    EXPECT_TRUE(FilesOf('E').empty());
    EXPECT_EQ(std::filesystem::status(protectedFile).permissions(), std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadBytes(protectedFile), ToBytes("the owner's read-only file"));
}

TEST_F(PosixKeyFiles, KeysAndObjectsStoredUnderNamesNowRefusedStayInReachByTheirOwnNames)
{
    // As earlier builds stored them, before the names of Windows devices and wildcards were refused for new files:
    // on POSIX they lead to no other file.
    const std::vector<std::string> names = {"CON", "a?", "aux", "com1", "conin$", "key*", "nul.old"};
    std::map<std::string, std::string> publicKeys;
    for (const std::string& name : names) {
        const KeyFile file = MakeKeyFile(Password);
        WriteBytes(FileOf('E', name + ".pkcs8"), file.bytes);
        publicKeys[name] = file.publicKey;
    }
    WriteBytes(FileOf('E', "aux.dat"), ToBytes("aux's object"));
    WriteBytes(FileOf('E', "key*.cer"), ToBytes("key*'s certificate"));

    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    EXPECT_EQ(KeyNames(performer), names);
    for (const std::string& name : names) EXPECT_EQ(StoredKey("E:", Password, name), publicKeys[name]) << name;
    EXPECT_EQ(performer->ChangePassword("new"), Status::Ok);
    const Handle<ICPPerformer> target = PerformerFor("G:", "target's password");
    // A new performer opens E: with the changed password, so the copy also shows that the keys
    // under these names were rewritten with it.
    EXPECT_EQ(PerformerFor("E:", "new")->CopyKeysTo(target), Status::Ok);
    for (const std::string& name : names) {
        EXPECT_EQ(StoredKey("E:", "new", name), publicKeys[name]) << name;
        EXPECT_EQ(StoredKey("G:", "target's password", name), publicKeys[name]) << name;
    }

    Blob read;
    EXPECT_EQ(performer->ReadObject(0, "aux", read.Out()), Status::Ok);
    EXPECT_EQ(read.Bytes(), ToBytes("aux's object"));
    int32_t exists = 0;
    EXPECT_EQ(performer->ObjectExists(1, "key*", &exists), Status::Ok);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(performer->ObjectExists(1, "a?", &exists), Status::Ok);
    // A missing object is an answer and not an error: the status is Ok, and exists goes from 1
    // back to 0.
    EXPECT_EQ(exists, 0);
    // New files still take no such name.
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    EXPECT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "aux"), Status::WrongParameter);
    EXPECT_EQ(performer->WriteObject(0, "aux", In(ToBytes("new"))), Status::WrongParameter);

    EXPECT_EQ(key->DeleteStored("CON"), Status::Ok);
    EXPECT_EQ(performer->DeleteObject(1, "key*"), Status::Ok);
    EXPECT_EQ(performer->DeleteAllKeys(), Status::Ok);
    EXPECT_EQ(performer->DeleteAllObjects(0), Status::Ok);
    EXPECT_TRUE(FilesOf('E').empty());
}

TEST_F(PosixKeyFiles, AStaleTemporaryFileIsWipedBeforeANewFileTakesItsName)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    // A whole key that a power cut left under the temporary name.
    const KeyFile stale = MakeKeyFile(Password);
    WriteBytes(FileOf('E', "k.pkcs8.tmp"), stale.bytes);
    // Opened before the new key is stored, the descriptor stays with the stale file and not with
    // the one that takes the name.
    const Witness witness(FileOf('E', "k.pkcs8.tmp"));
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "k"), Status::Ok);

    const ByteVector left = witness.Bytes(stale.bytes.size());
    ASSERT_EQ(left.size(), stale.bytes.size());
    // Both keys use the same password, so Load would succeed if the stale bytes had survived, or
    // if the new key had been written into the same inode.
    EXPECT_EQ(Create<ICPPrivateKey>(EntityType::CPPrivateKey)->Load(In(left), Password), Status::WrongFormat);
    EXPECT_EQ(FilesOf('E'), std::vector<std::string>{"k.pkcs8"});
}

TEST_F(PosixKeyFiles, AFileOnAKeyNameLongerThanAnyKeyIsDeletedWithoutBeingOverwritten)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "z"), Status::Ok);
    for (const char* file : {"big.pkcs8", "long.pkcs8"}) WriteBytes(FileOf('E', file), ToBytes("MARK"));
    // Growing a file this way normally leaves a hole that takes no space on the medium. The 64-bit
    // type is needed, since 64 << 30 is 68,719,476,736 and does not fit an int.
    std::filesystem::resize_file(FileOf('E', "big.pkcs8"), uint64_t{64} << 30);
    std::filesystem::resize_file(FileOf('E', "long.pkcs8"), 1 << 20);
    const Witness big(FileOf('E', "big.pkcs8")), longer(FileOf('E', "long.pkcs8"));
    {
        // Overwriting them would fill the disk.
        const FullDisk full(4096);
        EXPECT_EQ(performer->DeleteAllKeys(), Status::Ok);
        EXPECT_TRUE(FilesOf('E').empty());
    }
    // The mark is at the very start, where an overwrite from the beginning would strike first,
    // even one that the limit then stopped.
    EXPECT_EQ(big.Bytes(4), ToBytes("MARK"));
    EXPECT_EQ(longer.Bytes(4), ToBytes("MARK"));
}

TEST_F(PosixKeyFiles, AStaleTemporaryFileOfAKeyLongerThanAnyKeyIsDeletedWithoutBeingOverwritten)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "j"), Status::Ok);
    // What a crafted drive holds at the temporary names of a new key and of one that a change of password rewrites.
    for (const char* file : {"k.pkcs8.tmp", "j.pkcs8.tmp"}) {
        WriteBytes(FileOf('E', file), ToBytes("MARK"));
        std::filesystem::resize_file(FileOf('E', file), uint64_t{64} << 30);
    }
    const Witness stored(FileOf('E', "k.pkcs8.tmp")), changed(FileOf('E', "j.pkcs8.tmp"));
    {
        // Overwriting them would fill the disk.
        const FullDisk full(64 * 1024);
        // The key "k" is stored first, so the change of password that follows rewrites both "j"
        // and "k", and both must fit within the 65,536 bytes.
        EXPECT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "k"), Status::Ok);
        EXPECT_EQ(performer->ChangePassword("new"), Status::Ok);
    }
    EXPECT_EQ(stored.Bytes(4), ToBytes("MARK"));
    EXPECT_EQ(changed.Bytes(4), ToBytes("MARK"));
    EXPECT_EQ(FilesOf('E'), (std::vector<std::string>{"j.pkcs8", "k.pkcs8"}));
    EXPECT_NE(StoredKey("E:", "new", "j"), "none");
    EXPECT_NE(StoredKey("E:", "new", "k"), "none");
}

TEST_F(PosixKeyFiles, ALinkOnTheDriveIsReadAsNoFile)
{
    const TemporaryFolder outside;
    WriteBytes(outside.PathOf("secret"), ToBytes("the host's secret"));
    const Handle<ICPPrivateKey> victim = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(victim->SetPerformer(PerformerFor("G:", Password)), Status::Ok);
    // The key on G: has the same password as E:, so a followed link would load. The refusal below
    // cannot come from a wrong password.
    ASSERT_EQ(victim->GenerateAndStore(KeyParametersId::Brainpool256, "victim"), Status::Ok);
    const ByteVector victimKey = ReadBytes(FileOf('G', "victim.pkcs8"));

    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "a"), Status::Ok);
    std::filesystem::create_symlink(outside.PathOf("secret"), FileOf('E', "leak.dat"));
    std::filesystem::create_symlink(FileOf('G', "victim.pkcs8"), FileOf('E', "g.pkcs8"));

    Blob read;
    // The start value is neither answer, so the 0 checked below must have been written by the
    // call.
    int32_t exists = -1;
    char name[1025];
    EXPECT_EQ(performer->ReadObject(0, "leak", read.Out()), Status::OpenFailed);
    EXPECT_EQ(performer->ObjectExists(0, "leak", &exists), Status::Ok);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(performer->GetObjectName(0, 0, name), Status::EndOfList);
    EXPECT_EQ(key->LoadStored("g"), Status::OpenFailed);
    EXPECT_THAT(KeyNames(performer), testing::ElementsAre("a"));

    // The change writes no copy of G:'s key onto E:.
    EXPECT_EQ(performer->ChangePassword("new"), Status::Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(FileOf('E', "g.pkcs8")));
    EXPECT_EQ(ReadBytes(FileOf('G', "victim.pkcs8")), victimKey);
    EXPECT_NE(StoredKey("E:", "new", "a"), "none");
}

// The folder of E: must tell cases apart, or the second key of a pair would replace the first and
// there would be nothing to refuse.
TEST_F(PosixKeyFiles, CopyingKeysWhoseNamesDifferInCaseAloneIsRefusedBeforeAnythingIsWritten)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "a"), Status::Ok);
    // Letters beyond ASCII too, in UTF-8: exFAT and NTFS fold the case of every letter.
    const std::pair<const char*, const char*> pairs[] = {
        {"K", "k"}, {"\xC3\x89", "\xC3\xA9"}, {"\xD0\xAF", "\xD1\x8F"}};
    for (const auto& [upper, lower] : pairs) {
        SCOPED_TRACE(lower);
        for (const char* name : {upper, lower}) {
            ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, name), Status::Ok);
        }
        // G: may fold case, as FAT does, and would keep one of the two.
        EXPECT_EQ(performer->CopyKeysTo(PerformerFor("G:", Password)), Status::NotSupported);
        // Not even "a" is copied, though its name clashes with none, so the names are compared
        // before the first write.
        EXPECT_TRUE(FilesOf('G').empty());
        // Each pair is removed before the next is stored, so a refusal can only come from the pair
        // at hand.
        for (const char* name : {upper, lower}) EXPECT_EQ(key->DeleteStored(name), Status::Ok);
    }
    // With the pairs gone, the same copy succeeds, which shows that they were the reason for the
    // refusals.
    EXPECT_EQ(performer->CopyKeysTo(PerformerFor("G:", Password)), Status::Ok);
}

TEST_F(PosixKeyFiles, AnExtensionInAnotherCaseIsNoFileOfTheNameWhereTheFileSystemTellsCasesApart)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "a"), Status::Ok);
    // The content is a whole key under the right password, so only the extension can keep it off
    // the list.
    WriteBytes(FileOf('E', "b.PKCS8"), MakeKeyFile(Password).bytes);
    WriteBytes(FileOf('E', "b.DAT"), ToBytes("b's object"));

    EXPECT_THAT(KeyNames(performer), testing::ElementsAre("a"));
    char name[1025];
    EXPECT_EQ(performer->GetObjectName(0, 0, name), Status::EndOfList);
    // The rest is done, and the answer tells of the file passed over.
    EXPECT_EQ(performer->ChangePassword("new"), Status::NotSupported);
    EXPECT_NE(StoredKey("E:", "new", "a"), "none");
    EXPECT_EQ(PerformerFor("E:", "new")->CopyKeysTo(PerformerFor("G:", Password)), Status::NotSupported);
    EXPECT_EQ(FilesOf('G'), std::vector<std::string>{"a.pkcs8"});
    // Deleting reaches further than listing: the files with capital extensions go too, and since
    // nothing is passed over the answer is Ok.
    EXPECT_EQ(performer->DeleteAllKeys(), Status::Ok);
    EXPECT_EQ(performer->DeleteAllObjects(0), Status::Ok);
    EXPECT_TRUE(FilesOf('E').empty());
}
