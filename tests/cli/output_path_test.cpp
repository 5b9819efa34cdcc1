// Where -o writes: through symbolic links, into hard-linked files and FIFOs and
// devices, never over a read-only file; and what a run leaves when a signal or
// a failing stream ends it.
#include "cli/cli_harness.h"
#include "outfile/file_lock.h"

#include <sndfile.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using cli_tests::ReadAudio;
using cli_tests::Scratch;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

struct stat StatusOf(const std::string& path, bool follow = true) {
    struct stat status = {};
    if (follow) {
        stat(path.c_str(), &status);
    } else {
        lstat(path.c_str(), &status);
    }
    return status;
}

// 0.1 s at 8000 Hz: 800 frames, over an older result of 80.
const std::vector<std::string> kRender = {"simple", "--rate", "8000", "--length", "0.1", "--quiet"};

cli_tests::Result Render(const Scratch& scratch, const std::string& out,
                         const std::vector<std::string>& environment = {}) {
    std::vector<std::string> words = kRender;
    words.insert(words.end(), {"-o", out});
    return scratch.Run(words, environment);
}

void WriteOld(const Scratch& scratch, const std::string& name) {
    ASSERT_TRUE(cli_tests::WriteAudio(scratch.Path(name), SF_FORMAT_WAV, 8000, 1,
                                      std::vector<int16_t>(80, 3), {}));
}

// Each layout of names is set up, rendered into through `out`, and then
// every name in `same` holds the new audio; links stay links, the file keeps
// its mode and inode where it had other names.
TEST(CvnsynOutputPath, WritesThroughLinksKeepingTheFile) {
    const struct {
        const char* what;
        const char* setup; // shell commands in the scratch folder
        const char* out;
        std::vector<std::string> same;
        std::vector<std::string> links;
        mode_t mode; // 0: a new file's, as the umask leaves it
        bool sameInode;
    } kCases[] = {
        {"a symbolic link",
         "ln -s real.wav link.wav && chmod 640 real.wav",
         "link.wav",
         {"real.wav", "link.wav"},
         {"link.wav"},
         0640,
         false},
        {"a chain of links into a folder",
         "mkdir d && mv real.wav d/ && chmod 644 d/real.wav && ln -s d/real.wav mid.wav && "
         "ln -s mid.wav link.wav",
         "link.wav",
         {"d/real.wav", "mid.wav", "link.wav"},
         {"mid.wav", "link.wav"},
         0644,
         false},
        {"a dangling link",
         "rm real.wav && ln -s new.wav link.wav",
         "link.wav",
         {"new.wav", "link.wav"},
         {"link.wav"},
         0,
         false},
        {"a hard link",
         "ln real.wav other.wav && chmod 600 real.wav",
         "other.wav",
         {"real.wav", "other.wav"},
         {},
         0600,
         true},
        {"a plain file", "chmod 604 real.wav", "real.wav", {"real.wav"}, {}, 0604, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        WriteOld(scratch, "real.wav");
        ASSERT_EQ(scratch.Shell(c.setup).status, 0);
        const ino_t inode = StatusOf(scratch.Path(c.same.front())).st_ino;
        const cli_tests::Result run = Render(scratch, c.out);
        ASSERT_EQ(run.status, 0) << run.err;
        for (const std::string& name : c.same) {
            EXPECT_EQ(ReadAudio(scratch.Path(name)).samples.size(), 800u) << name;
        }
        for (const std::string& name : c.links) {
            EXPECT_TRUE(S_ISLNK(StatusOf(scratch.Path(name), false).st_mode)) << name;
        }
        const struct stat file = StatusOf(scratch.Path(c.same.front()));
        const mode_t mask = umask(0);
        umask(mask);
        EXPECT_EQ(file.st_mode & 07777, c.mode != 0 ? c.mode : 0666 & ~mask);
        if (c.sameInode) {
            EXPECT_EQ(file.st_ino, inode);
            EXPECT_EQ(file.st_nlink, 2u);
        }
        const std::vector<std::string> files = scratch.Files();
        EXPECT_TRUE(std::none_of(files.begin(), files.end(), [](const std::string& name) {
            return name.rfind(".cvnsyn-", 0) == 0;
        }));
    }
}

// Refused before anything is rendered: the file stays byte for byte.
TEST(CvnsynOutputPath, RefusesWhatItMayNotWrite) {
    const struct {
        const char* setup;
        const char* out;
        const char* message;
    } kCases[] = {
        {"chmod 444 old.wav", "old.wav",
         "cannot write old.wav: Permission denied (the file is "
         "read-only)"},
        {"chmod 444 old.wav && ln -s old.wav link.wav", "link.wav", "(the file is read-only)"},
        {"ln -s loop.wav loop.wav", "loop.wav", "Too many levels of symbolic links"},
        {"mkdir folder.wav", "folder.wav", "folder.wav: is a folder"},
        {"true", "/dev/full", "cannot write /dev/full: No space left on device"},
        // A format whose writer opens its side files by name ("._" here, for
        // a descriptor) touches nothing: not offered.
        {"true", "x.sd2", "x.sd2: '.sd2' is not offered"},
        {"ln -s old.wav ._", "x.sd2", "x.sd2: '.sd2' is not offered"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.out);
        Scratch scratch;
        WriteOld(scratch, "old.wav");
        ASSERT_EQ(scratch.Shell(c.setup).status, 0);
        const std::string before = cli_tests::ReadBytes(scratch.Path("old.wav"));
        const std::vector<std::string> files = Sorted(scratch.Files());
        const cli_tests::Result run = Render(scratch, c.out);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        EXPECT_EQ(cli_tests::ReadBytes(scratch.Path("old.wav")), before);
        EXPECT_EQ(Sorted(scratch.Files()), files);
    }
}

// A FIFO or a device is written into, not replaced: a reader of the FIFO gets
// the whole file, in the format its extension names (a WAV without one).
TEST(CvnsynOutputPath, StreamsIntoAFifoOrDevice) {
    for (const char* name : {"pipe.wav", "pipe.aiff", "pipe"}) {
        SCOPED_TRACE(name);
        Scratch scratch;
        ASSERT_EQ(scratch.Shell("mkdir tmp && mkfifo " + std::string(name)).status, 0);
        std::vector<std::string> words = {"env", "TMPDIR=tmp", "XDG_CONFIG_HOME=.config",
                                          CVNSYN_PROGRAM};
        words.insert(words.end(), kRender.begin(), kRender.end());
        std::string command = "{ cat " + std::string(name) + " > copy & ";
        for (const std::string& word : words) {
            command += "'" + word + "' ";
        }
        command += "-o " + std::string(name) + "; status=$?; wait; exit $status; }";
        const cli_tests::Result run = scratch.Shell(command);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(S_ISFIFO(StatusOf(scratch.Path(name)).st_mode));
        const cli_tests::Audio audio = ReadAudio(scratch.Path("copy"));
        EXPECT_EQ(audio.samples.size(), 800u);
        EXPECT_EQ(audio.format & SF_FORMAT_TYPEMASK,
                  std::string(name) == "pipe.aiff" ? SF_FORMAT_AIFF : SF_FORMAT_WAV);
        EXPECT_EQ(Sorted(scratch.Files()), (std::vector<std::string>{"copy", name, "tmp"}));
        EXPECT_TRUE(Scratch::IsEmptyFolder(scratch.Path("tmp")));
    }
    Scratch scratch;
    const cli_tests::Result run = Render(scratch, "/dev/null");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(scratch.Files().empty());
}

// Standard output that takes nothing more fails the run with the reason and
// how far it got.
TEST(CvnsynOutputPath, ReportsAFailingStandardOutput) {
    Scratch scratch;
    std::string command = "'" + std::string(CVNSYN_PROGRAM) + "'";
    for (const std::string& word : kRender) {
        command += " '" + word + "'";
    }
    const cli_tests::Result full = scratch.Shell("{ " + command + " -o - >/dev/full; }");
    EXPECT_EQ(full.status, 2);
    EXPECT_TRUE(Contains(full.err, "cannot write standard output: No space left on device (0 "
                                   "of 1644 bytes of the WAV stream written)"))
        << full.err;
    const cli_tests::Result closed = scratch.Shell(
        "{ { '" + std::string(CVNSYN_PROGRAM) +
        "' simple --length 5 --quiet -o - 2>err; echo $? >status; } | head -c 10 >/dev/null; "
        "cat status err; }");
    EXPECT_EQ(closed.out.substr(0, 2), "2\n");
    EXPECT_TRUE(Contains(closed.out, "cannot write standard output: Broken pipe")) << closed.out;
}

// Ctrl-C while a WAV streams to standard output stops the stream and says how
// much of it went out.
TEST(CvnsynOutputPath, CtrlCDuringAStreamSaysWhatWasSent) {
    Scratch scratch;
    Scratch::Started started = scratch.Start({"simple", "--length", "30", "--quiet", "-o", "-"});
    ASSERT_GT(started.pid, 0);
    char head[100];
    size_t got = 0; // the pipe may hand the header over on its own first
    while (got < sizeof head) {
        const ssize_t n = read(started.out, head + got, sizeof head - got);
        ASSERT_GT(n, 0);
        got += static_cast<size_t>(n);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the writer waits on the pipe
    kill(started.pid, SIGINT);
    const cli_tests::Result run = scratch.Finish(started);
    const size_t total = 44 + 30 * 44100 * 2;
    const size_t received = sizeof head + run.out.size();
    EXPECT_EQ(run.status, 130);
    EXPECT_LT(received, total);
    EXPECT_EQ(run.err, "cvnsyn: cancelled after " + std::to_string(received) + " of " +
                           std::to_string(total) +
                           " bytes of the WAV stream were written to standard output\n");
}

// Whether the process `pid` holds a temporary file in `folder`: one without
// a name ("folder/#123 (deleted)") or a named ".cvnsyn-" one.
bool HoldsTemporaryFile(int pid, const std::string& folder) {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(fds, ec)) {
        std::error_code read;
        const std::string target = std::filesystem::read_symlink(entry.path(), read).string();
        if (target.rfind(folder + "/", 0) == 0 &&
            (Contains(target, "(deleted)") || Contains(target, "/.cvnsyn-"))) {
            return true;
        }
    }
    return false;
}

// Ctrl-C while the --into file is still being read (here a FIFO that nobody
// writes yet) ends the run and leaves no temporary file beside the output; so
// does every other signal that ends a run (a terminal closed, kill, a reader
// of standard error gone, an alarm, a user signal, SIGKILL).
TEST(CvnsynOutputPath, CtrlCBeforeTheRenderLeavesNoTemporaryFile) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGALRM, SIGUSR1, SIGKILL}) {
        SCOPED_TRACE(signalNumber);
        Scratch scratch;
        ASSERT_EQ(scratch.Shell("mkfifo in.wav").status, 0);
        Scratch::Started started = scratch.Start({"simple", "--into", "in.wav", "-o", "out.wav"});
        ASSERT_GT(started.pid, 0);
        const std::string folder = std::filesystem::canonical(scratch.Path(".")).string();
        bool temporary = false;
        for (int i = 0; i < 1000 && !temporary; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            temporary = HoldsTemporaryFile(started.pid, folder);
        }
        EXPECT_TRUE(temporary);
        kill(started.pid, signalNumber);
        const cli_tests::Result run = scratch.Finish(started);
        EXPECT_EQ(run.status, 128 + signalNumber);
        if (signalNumber != SIGKILL) {
            EXPECT_TRUE(Contains(run.err, "cvnsyn: interrupted; nothing written")) << run.err;
        }
        EXPECT_EQ(scratch.Files(), std::vector<std::string>{"in.wav"});
    }
}

// Two runs into one hard-linked file follow each other; one killed (SIGKILL)
// while it waits for the other, or copies, leaves the complete result named
// beside the file.
TEST(CvnsynOutputPath, AKilledWriterOfAHardLinkedFileLeavesTheResultBesideIt) {
    Scratch scratch;
    WriteOld(scratch, "out.wav");
    ASSERT_EQ(link(scratch.Path("out.wav").c_str(), scratch.Path("other.wav").c_str()), 0);
    const std::string before = cli_tests::ReadBytes(scratch.Path("out.wav"));
    const int other = open(scratch.Path("other.wav").c_str(), O_RDWR);
    ASSERT_TRUE(outfile::LockOpenFile(other, "other.wav").Ok()); // another run is writing it
    Scratch::Started started =
        scratch.Start({"simple", "--rate", "8000", "--length", "0.5", "--quiet", "-o", "out.wav"});
    ASSERT_GT(started.pid, 0);
    std::string kept;
    for (int i = 0; i < 1000 && kept.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const std::string& name : scratch.Files()) {
            kept = name.rfind(".cvnsyn-", 0) == 0 ? name : kept;
        }
    }
    ASSERT_FALSE(kept.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(cli_tests::ReadBytes(scratch.Path("out.wav")), before); // it waits
    kill(started.pid, SIGKILL);
    scratch.Finish(started);
    close(other);
    EXPECT_EQ(cli_tests::ReadAudio(scratch.Path(kept)).samples.size(), 4000u);
    EXPECT_EQ(cli_tests::ReadBytes(scratch.Path("out.wav")), before);
}

// A file size limit (ulimit -f) reached while writing ends the run with
// SIGXFSZ: nothing of it stays.
TEST(CvnsynOutputPath, AFileSizeLimitLeavesNoTemporaryFile) {
    Scratch scratch;
    const cli_tests::Result run = scratch.Shell("ulimit -f 64; '" CVNSYN_PROGRAM
                                                "' simple --length 10 --quiet -o out.wav; exit $?");
    EXPECT_EQ(run.status, 128 + SIGXFSZ) << run.err;
    EXPECT_EQ(scratch.Files(), std::vector<std::string>{});
}

} // namespace

namespace {

// Ctrl-C while the result waits for a reader of the FIFO it goes to ends the
// wait: nothing written, no temporary file left.
TEST(CvnsynOutputPath, CtrlCWhileAFifoHasNoReader) {
    Scratch scratch;
    ASSERT_EQ(scratch.Shell("mkfifo out.wav").status, 0);
    Scratch::Started started = scratch.Start({"simple", "--length", "0.1", "-o", "out.wav"});
    ASSERT_GT(started.pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // rendered, and waiting
    kill(started.pid, SIGINT);
    bool ended = false;
    for (int i = 0; i < 250 && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        siginfo_t info = {};
        ended = waitid(P_PID, static_cast<id_t>(started.pid), &info, WEXITED | WNOHANG | WNOWAIT) ==
                    0 &&
                info.si_pid == started.pid;
    }
    if (!ended) { // a reader, so that the test ends
        close(open(scratch.Path("out.wav").c_str(), O_RDONLY | O_NONBLOCK));
    }
    EXPECT_TRUE(ended);
    const cli_tests::Result run = scratch.Finish(started);
    EXPECT_EQ(run.status, 130);
    EXPECT_TRUE(Contains(run.err, "nothing written")) << run.err;
    EXPECT_EQ(scratch.Files(), std::vector<std::string>{"out.wav"});
}

} // namespace

namespace {

// A file the user may write in a folder that takes no new file (here the
// user's own file in another's folder) is written in place, from a temporary
// file in the temporary folder.
TEST(CvnsynOutputPath, WritesInPlaceWhereTheFolderTakesNoNewFile) {
    Scratch scratch;
    ASSERT_EQ(scratch.Shell("mkdir locked tmp && chmod 777 tmp").status, 0);
    WriteOld(scratch, "locked/take.wav");
    const ino_t inode = StatusOf(scratch.Path("locked/take.wav")).st_ino;
    std::string as; // root may write into any folder: the run is the user nobody's
    if (geteuid() == 0) {
        ASSERT_EQ(scratch.Shell("chmod 755 . locked && chown 65534:65534 locked/take.wav").status,
                  0);
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    } else {
        ASSERT_EQ(scratch.Shell("chmod 555 locked").status, 0);
    }
    std::string command =
        "{ " + as + "env TMPDIR=tmp XDG_CONFIG_HOME=.config '" + std::string(CVNSYN_PROGRAM) + "'";
    for (const std::string& word : kRender) {
        command += " '" + word + "'";
    }
    const cli_tests::Result run = scratch.Shell(command + " -o locked/take.wav; }");
    scratch.Shell("chmod 755 locked");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAudio(scratch.Path("locked/take.wav")).samples.size(), 800u);
    EXPECT_EQ(StatusOf(scratch.Path("locked/take.wav")).st_ino, inode);
    EXPECT_TRUE(Scratch::IsEmptyFolder(scratch.Path("tmp")));
}

} // namespace
