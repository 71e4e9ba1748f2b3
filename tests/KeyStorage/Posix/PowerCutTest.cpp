/*
 * Kills key storage operations at one file step after another and checks that the keys survive and
 * no stray file stays behind. The test first starts its own program again with the power-cut
 * library preloaded, and does the real work in that second process, where the arming function can
 * be found. For each operation it lays out two known keys, runs the operation in a forked child
 * that dies at step n, then recovers and inspects the drives from the parent. It raises n until
 * the operation reaches its end.
 */
#include "../DriveFiles.h"
#include "Support/Cases.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>

extern char** environ;

namespace {

using PowerCut = TestDrives;

const char* const OldPassword = "old password";
const char* const NewPassword = "new password";

using Arm = void (*)(long);

/// Runs this test again in a process of its own into which the power-cut library is preloaded.
int RunPreloaded()
{
    std::vector<std::string> variables = {std::string("LD_PRELOAD=") + ZARN_POWER_CUT,
                                          "ASAN_OPTIONS=verify_asan_link_order=0"};
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
    std::vector<char*> environment;
    // The pointers are taken once the last string is in place: adding another could move the
    // strings and leave these dangling.
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);

    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::string brief = "--gtest_brief=1";
    char* arguments[] = {program.data(), filter.data(), brief.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Both stay false when the child ended in some other way, such as a crash, and the test then
// stops.
struct Outcome {
    bool cut = false;
    bool done = false;
};

/// Runs the work in a child that is killed at its n-th step on the drives.
Outcome CutAt(Arm arm, long step, const std::function<void()>& work)
{
    // Arming sets the counters in the child's copy of memory, so the parent's own writes and
    // deletions are not counted.
    const pid_t child = fork();
    if (child == 0) {
        arm(step);
        work();
        // Leaves without running static destructors, one of which would remove the temporary
        // folder the parent still needs.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

} // namespace

TEST_F(PowerCut, AtEveryWriteRenameAndUnlinkNoKeyIsLostAndNoCopyOfOneOutlivesTheNextDeletion)
{
    // Null in the process started first, which has no such symbol; there the result of the second
    // run stands for this test.
    const auto arm = reinterpret_cast<Arm>(dlsym(RTLD_DEFAULT, "ZarnPowerCutArm"));
    if (!arm) {
        ASSERT_EQ(RunPreloaded(), 0);
        return;
    }

    const KeyFile a = MakeKeyFile(OldPassword), b = MakeKeyFile(OldPassword);
    // Clears whole folders, since a cut may have left files under names other than a and b.
    const auto storeKeys = [&] {
        for (const char drive : {'E', 'G'}) {
            for (const std::string& file : FilesOf(drive)) std::filesystem::remove(FileOf(drive, file));
        }
        WriteBytes(FileOf('E', "a.pkcs8"), a.bytes);
        WriteBytes(FileOf('E', "b.pkcs8"), b.bytes);
    };
    const auto newKey = [] {
        Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
        Require(key->SetPerformer(PerformerFor("E:", OldPassword)));
        return key;
    };
    const std::map<std::string, std::function<void()>> operations = {
        {"storing a new key", [&] { newKey()->GenerateAndStore(KeyParametersId::Brainpool256, "c"); }},
        {"storing over a key",
         [&] {
             const Handle<ICPPrivateKey> key = newKey();
             Require(key->LoadStored("b"));
             key->StoreTo("a", nullptr);
         }},
        {"changing the password", [] { PerformerFor("E:", OldPassword)->ChangePassword(NewPassword); }},
        {"copying the keys", [] { PerformerFor("E:", OldPassword)->CopyKeysTo(PerformerFor("G:", NewPassword)); }},
        {"deleting the keys", [] { PerformerFor("E:", OldPassword)->DeleteAllKeys(); }},
        {"deleting a key", [&] { newKey()->DeleteStored("a"); }},
    };

    for (const auto& [operation, work] : operations) {
        long step = 1;
        // An operation of five steps is cut at steps 1 to 5 and finishes at step 6, which ends the
        // loop and prints 5 points.
        for (;; ++step) {
            SCOPED_TRACE(operation + ", cut at step " + std::to_string(step));
            storeKeys();
            const Outcome outcome = CutAt(arm, step, work);
            ASSERT_TRUE(outcome.cut || outcome.done);
            if (operation == "deleting a key") {
                // Asked again, the deletion leaves nothing of a's key, under its name or another.
                static_cast<void>(newKey()->DeleteStored("a"));
                EXPECT_EQ(FilesOf('E'), std::vector<std::string>{"b.pkcs8"});
            }

            // A second change finishes the first, or makes one: afterwards every key on each drive loads under the
            // new password, a and b included wherever they were not being deleted.
            ASSERT_EQ(PerformerFor("E:", OldPassword)->ChangePassword(NewPassword), Status::Ok);
            for (const std::string& name : KeyNames(PerformerFor("E:", NewPassword))) {
                EXPECT_NE(StoredKey("E:", NewPassword, name), "none") << name;
            }
            for (const std::string& name : KeyNames(PerformerFor("G:", NewPassword))) {
                EXPECT_NE(StoredKey("G:", NewPassword, name), "none") << name;
            }
            // For "deleting the keys" neither key is checked by name, as a cut there may leave
            // both, one or none.
            if (operation == "deleting a key") {
                EXPECT_EQ(StoredKey("E:", NewPassword, "b"), b.publicKey);
            } else if (operation != "deleting the keys") {
                // Storing b's key over a leaves the one or the other.
                const std::string stored = StoredKey("E:", NewPassword, "a");
                if (operation != "storing over a key" || stored != b.publicKey) {
                    EXPECT_EQ(stored, a.publicKey);
                }
                EXPECT_EQ(StoredKey("E:", NewPassword, "b"), b.publicKey);
            }

            // The folders themselves are listed afterwards, so a leftover that the performer does
            // not count as a key is found too.
            for (const char* drive : {"E:", "G:"})
                EXPECT_EQ(PerformerFor(drive, NewPassword)->DeleteAllKeys(), Status::Ok);
            EXPECT_TRUE(FilesOf('E').empty());
            EXPECT_TRUE(FilesOf('G').empty());
            if (HasFailure()) return;
            if (outcome.done) break;
        }
        // The operation took steps, and ran to its end.
        EXPECT_GT(step, 2) << operation;
        std::cout << operation << ": " << step - 1 << " points of cut\n";
    }
}
