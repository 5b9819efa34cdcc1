// outfile/: what its temporary files leave when a signal ends the process,
// what a replacement keeps of the old file, writers of one hard-linked file
// following each other, the names of one file, and texts read whole.
#include "outfile/durable_replace.h"
#include "outfile/file_content.h"
#include "outfile/file_lock.h"
#include "outfile/locks_in_order.h"
#include "outfile/output_target.h"
#include "outfile/replacement_file.h"
#include "outfile/separate_files.h"
#include "outfile/text_input.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <future>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks the outfile functions by what they leave on disk: the fixture gives the running test a
// folder named after it, the test fills it with plain streams and system calls, calls outfile,
// then compares contents, inode, attributes and the sorted list of names. An exact list makes a
// left-over temporary file show as one name too many. Where waiting matters, the test holds a lock
// itself and a second thread asks for one; where a signal must end the process, a forked child
// takes it.
class OutfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::path(CVN_BINARY_DIR) / "outfile_test" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // An earlier run that ended without TearDown, as the std::_Exit below does, leaves its
        // files here, and they would spoil the exact lists of names.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // Hidden names are listed too, since the iterator skips only "." and "..", so a ".cvnsyn-"
    // file is seen. Sorting is needed because a directory gives its entries in no set order.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// when the function returns. An existing file is emptied and rewritten, keeping its inode and
// links.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that can't be opened reads as "", the same as an empty one.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A temporary file of a child process, which the signal then ends; the
// child's exit status says how it went.
int EndChildWithTemporaryFile(const std::string& folder, bool unnamed, int signalNumber) {
    // The child leaves only by the signal or by _exit, never by returning: otherwise a second copy
    // of the test run would go on and its TearDown would remove the folder under the parent.
    const pid_t child = fork();
    if (child == 0) {
        // Set after the fork, so the choice stays in the child and the parent's later tests don't
        // see it.
        outfile::UseUnnamedTemporaryFiles(unnamed);
        outfile::ReplacementFile file;
        // The path must be empty exactly when the file is unnamed. With unnamed true and a path
        // present, false == false holds and the child exits with 3, so a case can't pass with the
        // wrong kind of file.
        if (!outfile::CreateReplacementFile(folder, ".cvnsyn-", "out.wav", &file).Ok() ||
            file.path.empty() == !unnamed) {
            _exit(3);
        }
        const std::vector<unsigned char> bytes(1 << 16, 7);
        if (signalNumber == SIGXFSZ) {
            // A write that starts below the limit is cut short there; only one that starts at it
            // raises the signal. From an empty file the first piece of 65536 bytes stops at 4096
            // and the second brings SIGXFSZ, hence more than one write.
            const rlimit limit = {4096, 4096}; // as ulimit -f sets it
            setrlimit(RLIMIT_FSIZE, &limit);
        } else if (signalNumber != 0) {
            // The child has one thread, so an unblocked signal arrives before kill returns and the
            // writes below are not reached.
            kill(getpid(), signalNumber);
        }
        for (int piece = 0; piece < 3; ++piece) {
            const ssize_t ignored = write(file.fd, bytes.data(), bytes.size());
            (void)ignored;
        }
        _exit(4); // the signal did not end it
    }
    int status = 0;
    // Waiting also makes sure the child is gone, with its descriptors closed, before the caller
    // lists the folder.
    waitpid(child, &status, 0);
    return status;
}

TEST_F(OutfileTest, EndingSignalsLeaveNoTemporaryFile) {
    struct Case {
        int signalNumber;
        bool unnamed;
    };
    // SIGKILL stands only with an unnamed file: it can't be caught, so no handler could remove a
    // name, while a file without one goes with its last descriptor.
    const Case kCases[] = {
        {SIGINT, false},  {SIGTERM, false}, {SIGHUP, false}, {SIGALRM, false}, {SIGUSR1, false},
        {SIGXFSZ, false}, {SIGTERM, true},  {SIGKILL, true}, {SIGXFSZ, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(strsignal(c.signalNumber)) + (c.unnamed ? ", unnamed" : ""));
        const int status = EndChildWithTemporaryFile(folder_.string(), c.unnamed, c.signalNumber);
        // The child must die of the signal itself; cleaning up and then exiting would hide the
        // cause from its parent. Exit status 3 in the message means the temporary file was not as
        // asked, 4 that the signal did not end the child.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.signalNumber);
        EXPECT_EQ(Files(), std::vector<std::string>{});
    }
}

// The raw form of an access ACL (as the kernel takes it in
// system.posix_acl_access): owner rw, user `user` r, group r, mask r, other none.
std::vector<unsigned char> AccessAcl(uint32_t user) {
    struct Entry {
        uint16_t tag;
        uint16_t permissions;
        uint32_t id;
    };
    // The id 0xFFFFFFFF marks entries that name nobody; only the second carries a user. The kernel
    // wants the entries in this order of tags.
    const Entry entries[] = {{0x01, 6, 0xFFFFFFFFu},
                             {0x02, 4, user},
                             {0x04, 4, 0xFFFFFFFFu},
                             {0x10, 4, 0xFFFFFFFFu},
                             {0x20, 0, 0xFFFFFFFFu}};
    // Four bytes of version, then five entries of 2 + 2 + 4 bytes without padding: 44 in all.
    std::vector<unsigned char> acl(4 + sizeof entries);
    const uint32_t version = 2;
    std::memcpy(acl.data(), &version, 4);
    std::memcpy(acl.data() + 4, entries, sizeof entries);
    return acl;
}

// "(none)" tells a missing attribute from an empty one. The length from getxattr is used because
// an ACL holds zero bytes; a value over 256 bytes would fail and read as "(none)" too.
std::string Attribute(const std::string& path, const char* name) {
    char value[256] = {};
    const ssize_t got = getxattr(path.c_str(), name, value, sizeof value);
    return got < 0 ? std::string("(none)") : std::string(value, static_cast<size_t>(got));
}

TEST_F(OutfileTest, AReplacementKeepsPermissionsExtendedAttributesAndAcl) {
    const std::string target = Path("presets.txt");
    WriteText(target, "old\r\n");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    const std::string note = "kept";
    if (setxattr(target.c_str(), "user.note", note.data(), note.size(), 0) != 0) {
        GTEST_SKIP() << "no user extended attributes here: " << std::strerror(errno);
    }
    const std::vector<unsigned char> acl = AccessAcl(4242);
    // A file system may take user attributes and yet no ACLs; then only the ACL comparison is left
    // out.
    const bool hasAcl =
        setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    const std::string aclBefore = Attribute(target, "system.posix_acl_access");
    struct stat before;
    // Taken after the ACL is set, because the ACL's mask shows up as the group bits of the mode. A
    // mask of r keeps them at 4, as in 0640.
    ASSERT_EQ(stat(target.c_str(), &before), 0);

    ASSERT_TRUE(outfile::ReplaceFileContent(target, "new\n").Ok());

    EXPECT_EQ(ReadText(target), "new\n");
    struct stat after;
    ASSERT_EQ(stat(target.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino); // replaced, not rewritten
    // 07777 compares the set-id and sticky bits along with the nine permission bits, and leaves
    // out the file type.
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(Attribute(target, "user.note"), note);
    if (hasAcl) {
        EXPECT_EQ(Attribute(target, "system.posix_acl_access"), aclBefore);
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"presets.txt"});
}

// A run writing into a hard-linked file waits while another holds it, with
// the complete result named beside it meanwhile (what a crash during the copy
// would leave), then writes it whole.
TEST_F(OutfileTest, WritersOfAHardLinkedFileFollowEachOther) {
    const std::string target = Path("out.wav");
    WriteText(target, std::string(1000, 'a'));
    ASSERT_EQ(link(target.c_str(), Path("other.wav").c_str()), 0);
    outfile::OutputTarget resolved;
    ASSERT_TRUE(outfile::ResolveOutputTarget(target, &resolved).Ok());
    // Renaming a new file over one name would part it from the other, so two links must lead to
    // writing in place.
    ASSERT_EQ(resolved.kind, outfile::OutputKind::InPlace);
    outfile::ReplacementFile file;
    ASSERT_TRUE(outfile::CreateReplacementFile(resolved.folder, ".cvnsyn-", target, &file).Ok());
    const std::string result(3000, 'b');
    ASSERT_EQ(write(file.fd, result.data(), result.size()), static_cast<ssize_t>(result.size()));

    const int other = open(Path("other.wav").c_str(), O_RDWR);
    ASSERT_TRUE(
        outfile::LockOpenFile(other, "other.wav").Ok()); // another writer, by the other name
    // Starts as a failure, so the check after the join passes only if PlaceOutput has set it.
    outfile::FileResult placed = outfile::Failure(EIO, "not run");
    // The writer is a thread of the process that holds the lock, so it waits only if the lock
    // belongs to the open file. A classic POSIX record lock belongs to the process and would let
    // it through.
    std::thread writer([&] { placed = outfile::PlaceOutput(resolved, &file, nullptr); });
    std::string named;
    // Looks every 2 ms, for about a second at most, until the temporary file has a name in the
    // folder.
    for (int i = 0; i < 500 && named.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (const std::string& name : Files()) {
            named = name.rfind(".cvnsyn-", 0) == 0 ? name : named;
        }
    }
    // Gives a writer that fails to wait the time to spoil the target, which the next check would
    // then catch.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReadText(target), std::string(1000, 'a')); // not yet written
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(ReadText(Path(named)), result);
    close(other); // the other writer is done
    writer.join();
    EXPECT_TRUE(placed.Ok()) << placed.message;
    // Read by the other name: the 3000 bytes are there only if the shared file was written and the
    // link kept.
    EXPECT_EQ(ReadText(Path("other.wav")), result);
    EXPECT_EQ(Files(), (std::vector<std::string>{"other.wav", "out.wav"}));
}

// A file's own lock for each use against another's: readers share it, a
// replacer lets them read on but waits for another replacer, a writer in
// place waits for all.
TEST_F(OutfileTest, TheUsesOfAFileWaitForThoseTheyWouldSpoil) {
    using Use = outfile::FileUse;
    const struct {
        Use held;
        Use wanted;
        bool waits;
    } kCases[] = {
        {Use::Read, Use::Read, false},
        {Use::Read, Use::Replace, false},
        {Use::Replace, Use::Read, false},
        {Use::Read, Use::WriteInPlace, true},
        {Use::WriteInPlace, Use::Read, true},
        {Use::Replace, Use::Replace, true},
        {Use::Replace, Use::WriteInPlace, true},
        {Use::WriteInPlace, Use::Replace, true},
        {Use::WriteInPlace, Use::WriteInPlace, true},
    };
    const std::string path = Path("edited.wav");
    WriteText(path, "old");
    for (const auto& c : kCases) {
        // Two digits name the case: the tens are the use held, the units the use wanted.
        SCOPED_TRACE(static_cast<int>(c.held) * 10 + static_cast<int>(c.wanted));
        // Held by pointer so that the lock can be let go in the middle of the round, before the
        // join; a waiting thread would otherwise never end.
        auto held = std::make_unique<outfile::FileLock>();
        ASSERT_TRUE(held->AcquireFile(path, c.held).Ok());
        ASSERT_GE(held->Descriptor(), 0);
        std::atomic<bool> done{false};
        std::thread other([&] {
            outfile::FileLock wanted;
            EXPECT_TRUE(wanted.AcquireFile(path, c.wanted).Ok());
            done = true;
        });
        // A case that must wait gets 50 ms to break through wrongly; one that must not is polled
        // for about a second, so a slow machine doesn't fail it.
        std::this_thread::sleep_for(std::chrono::milliseconds(c.waits ? 50 : 0));
        for (int i = 0; i < 500 && !c.waits && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(done.load(), !c.waits);
        held.reset();
        other.join();
    }
}

// A run that waited for a replacer locks the file that replaced the old one.
TEST_F(OutfileTest, AFileLockFollowsAReplacement) {
    const std::string path = Path("edited.wav");
    WriteText(path, "old");
    auto held = std::make_unique<outfile::FileLock>();
    ASSERT_TRUE(held->AcquireFile(path, outfile::FileUse::Replace).Ok());
    outfile::FileLock waiting;
    std::thread other(
        [&] { EXPECT_TRUE(waiting.AcquireFile(path, outfile::FileUse::Replace).Ok()); });
    // Time for the other thread to open the old file and block on it. If it comes later it finds
    // the new file at once, and the test still passes.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    WriteText(Path("new.wav"), "new");
    // The path now leads to another inode, while the awaited lock is on the old one. A waiter that
    // kept what it got would hold a file no name leads to.
    ASSERT_EQ(rename(Path("new.wav").c_str(), path.c_str()), 0);
    held.reset();
    other.join();
    const int current = open(path.c_str(), O_RDONLY);
    EXPECT_TRUE(waiting.Holds(current));
    close(current);
}

TEST_F(OutfileTest, ReadsAFileWholeOrSaysWhy) {
    std::string content;
    bool exists = true;
    // A missing file is a success with exists set to false, not an error; exists starts as true so
    // that the change shows.
    EXPECT_TRUE(outfile::ReadFileContent(Path("none"), 10, &content, &exists).Ok());
    EXPECT_FALSE(exists);
    WriteText(Path("small"), "0123456789");
    EXPECT_TRUE(outfile::ReadFileContent(Path("small"), 10, &content, &exists).Ok());
    EXPECT_EQ(content, "0123456789");
    // The bound is inclusive: ten bytes fit into 10 and are refused at 9.
    EXPECT_EQ(outfile::ReadFileContent(Path("small"), 9, &content, &exists).error, EFBIG);
    fs::create_directory(Path("folder"));
    const outfile::FileResult folder =
        outfile::ReadFileContent(Path("folder"), 9, &content, &exists);
    EXPECT_EQ(folder.error, EISDIR);
    // The digits of the earlier read must not be left behind when a read fails.
    EXPECT_EQ(content, "");
}

// Two programs that each lock the same two files, named the other way round,
// take them in one order: neither waits for the other for ever.
TEST_F(OutfileTest, TwoFilesAreLockedInOneOrder) {
    const std::string a = Path("a.wav");
    const std::string b = Path("b.wav");
    WriteText(a, "a");
    WriteText(b, "b");
    const auto lockBoth = [](const std::string& one, const std::string& other) {
        // Both locks go at the end of each round, so 200 rounds give the two threads many chances
        // to meet between the first lock and the second.
        for (int i = 0; i < 200; ++i) {
            outfile::FileLock first;
            outfile::FileLock second;
            if (!outfile::AcquireInOrder({&first, one, outfile::FileUse::WriteInPlace},
                                         {&second, other, outfile::FileUse::WriteInPlace})
                     .Ok() ||
                first.Descriptor() < 0 || second.Descriptor() < 0) {
                return false;
            }
        }
        return true;
    };
    std::future<bool> forward = std::async(std::launch::async, lockBoth, a, b);
    std::future<bool> backward = std::async(std::launch::async, lockBoth, b, a);
    if (forward.wait_for(std::chrono::seconds(20)) != std::future_status::ready ||
        backward.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the two lockers wait for each other";
        // Leaves at once because the destructor of a future from std::async waits for its thread,
        // which here would never end.
        std::_Exit(1);
    }
    EXPECT_TRUE(forward.get());
    EXPECT_TRUE(backward.get());
}

// One file under two names, or two files: links followed, a file not there
// yet by the path it would have; a device is shared, never the same file.
TEST_F(OutfileTest, SaysWhenTwoNamesLeadToOneFile) {
    WriteText(Path("take.wav"), "x");
    WriteText(Path("other.wav"), "y");
    fs::create_symlink(Path("take.wav"), Path("link.wav"));
    fs::create_hard_link(Path("take.wav"), Path("hard.wav"));
    fs::create_directory(Path("sub"));
    const struct {
        std::string one;
        std::string other;
        bool same;
    } kCases[] = {
        {Path("take.wav"), Path("take.wav"), true},
        {Path("take.wav"), Path("link.wav"), true},
        {Path("take.wav"), Path("hard.wav"), true},
        {Path("take.wav"), Path("other.wav"), false},
        {Path("new.wav"), Path("sub/../new.wav"), true},
        {Path("new.wav"), Path("sub/new.wav"), false},
        {"/dev/null", "/dev/null", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.one + " " + c.other);
        EXPECT_EQ(outfile::NameTheSameFile({"--labels", c.one}, {"-o", c.other}), c.same);
    }
    // Both link.wav and take.wav are the file behind hard.wav; the message names --into, the first
    // of them in the list.
    const outfile::FileResult clash = outfile::CheckSeparateFiles(
        {{"--labels", Path("hard.wav"), -1, true}, {"--plot", Path("p.png"), -1, true}},
        {{"-o", Path("other.wav"), -1, true},
         {"--into", Path("link.wav")},
         {"the script", Path("take.wav")}});
    EXPECT_FALSE(clash.Ok());
    EXPECT_EQ(clash.message, "--labels " + Path("hard.wav") + " and --into " + Path("link.wav") +
                                 " are the same file, which --labels would replace; give "
                                 "--labels another name");
    EXPECT_TRUE(outfile::CheckSeparateFiles({{"--labels", Path("new.txt"), -1, true}},
                                            {{"-o", Path("other.wav"), -1, true}})
                    .Ok());
}

// A text read whole from a file or from standard input, up to its bound: past
// it, or unreadable, in the caller's words for standard input, in the file's
// own for a file.
TEST_F(OutfileTest, ReadsATextWholeFromAFileOrStandardInput) {
    WriteText(Path("script"), "0123456789");
    std::string text;
    EXPECT_TRUE(outfile::ReadTextInput(Path("script"), 10, "large", "unread", &text).Ok());
    EXPECT_EQ(text, "0123456789");
    EXPECT_EQ(outfile::ReadTextInput(Path("script"), 9, "large", "unread", &text).error, EFBIG);
    const outfile::FileResult missing =
        outfile::ReadTextInput(Path("none"), 10, "large", "unread", &text);
    // Unlike ReadFileContent, a missing file is an error here, and the message carries its path,
    // not the caller's "unread".
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_EQ(missing.message, "cannot read " + Path("none") + ": No such file or directory");

    // Keeps the real standard input, so that each call below can put it back for whatever runs
    // next.
    const int saved = dup(STDIN_FILENO);
    ASSERT_GE(saved, 0);
    const auto fromStandardInput = [&](size_t maxBytes) {
        const int fd = open(Path("script").c_str(), O_RDONLY);
        dup2(fd, STDIN_FILENO);
        close(fd);
        // The end-of-file mark belongs to the stream, not the descriptor, and outlives dup2. Left
        // set, it could make a later read through stdin end before its first byte.
        std::clearerr(stdin);
        const outfile::FileResult read =
            outfile::ReadTextInput("-", maxBytes, "large", "unread", &text);
        dup2(saved, STDIN_FILENO);
        std::clearerr(stdin);
        return read;
    };
    EXPECT_TRUE(fromStandardInput(10).Ok());
    EXPECT_EQ(text, "0123456789");
    const outfile::FileResult large = fromStandardInput(9);
    EXPECT_EQ(large.error, EFBIG);
    EXPECT_EQ(large.message, "large");
    close(saved);
}

} // namespace
