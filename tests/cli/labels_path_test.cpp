// Where --labels, --plot and a presets export write: never over the result,
// the --into file, the script or each other, by whatever name; and by the
// rules of -o: a FIFO or device streamed into, a read-only file refused, a
// hard link kept.
#include "cli/cli_harness.h"

#include <sndfile.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using cli_tests::Scratch;

const char kLabels[] = "0.000000000\t0.100000000\tsimple --length 0.1\n";

std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The cvnsyn command line for the shell, with the scratch folder's store.
std::string Command(const Scratch& scratch, const std::string& words) {
    return "env XDG_CONFIG_HOME=" + Quoted(scratch.Path(".config")) + " " + Quoted(CVNSYN_PROGRAM) +
           " " + words;
}

// Every file of the folder with its bytes, and of each link what it names.
std::map<std::string, std::string> Contents(const Scratch& scratch) {
    std::map<std::string, std::string> contents;
    for (const std::string& name : scratch.Files()) {
        const std::string path = scratch.Path(name);
        struct stat status = {};
        lstat(path.c_str(), &status);
        if (S_ISLNK(status.st_mode)) {
            char target[256] = {};
            contents[name] = "-> " + std::string(target, readlink(path.c_str(), target, 255));
        } else if (S_ISREG(status.st_mode)) {
            contents[name] = cli_tests::ReadBytes(path) + " #" + std::to_string(status.st_ino);
        } else {
            contents[name] = "mode " + std::to_string(status.st_mode);
        }
    }
    return contents;
}

// Refused before anything renders, whatever the name: every file stays as it
// was and none is added.
TEST(CvnsynLabelsPath, NeverNamesTheResultAnInputOrEachOther) {
    const struct {
        const char* what;
        const char* setup; // shell commands in the scratch folder, after take.wav and s.txt
        const char* words; // after the program, for the shell
        const char* message;
    } kCases[] = {
        {"the result", "cp take.wav out.wav", "run s.txt --labels out.wav -o out.wav",
         "--labels out.wav and -o out.wav are the same file, which --labels would replace; "
         "give --labels another name"},
        {"a result not there yet", "true", "run s.txt --labels new.wav -o ./new.wav",
         "--labels new.wav and -o ./new.wav are the same file"},
        {"a result through a dangling link", "ln -s new.wav link.wav",
         "simple --labels new.wav -o link.wav", "--labels new.wav and -o link.wav are"},
        {"the --into file", "true",
         "simple --into take.wav --length 0.5 --labels take.wav -o n.wav",
         "--labels take.wav and --into take.wav are the same file"},
        {"the first line's --into file",
         "cp s.txt i.txt && sed -i 's/.*/simple --into take.wav/' i.txt",
         "run i.txt --labels ./take.wav -o n.wav", "--labels ./take.wav and --into take.wav are"},
        {"the script", "true", "run s.txt --labels s.txt -o b.wav",
         "--labels s.txt and the script s.txt are the same file"},
        {"the --into file by a symbolic link", "ln -s take.wav link.wav",
         "simple --into take.wav --labels link.wav -o n.wav",
         "--labels link.wav and --into take.wav are"},
        {"the --into file by a hard link", "ln take.wav hard.wav",
         "simple --into take.wav --labels hard.wav -o n.wav",
         "--labels hard.wav and --into take.wav are"},
        {"the --into file as standard input", "true",
         "simple --into take.wav --labels /proc/self/fd/0 -o n.wav < take.wav",
         "--labels /proc/self/fd/0 and --into take.wav are"},
        {"the script on standard input", "true", "run - --labels /dev/stdin -o n.wav < s.txt",
         "--labels /dev/stdin and the script - are"},
        {"standard output twice", "true", "simple --labels - -o - | cat >/dev/null",
         "--labels - and -o - would both write to standard output"},
        {"standard output by its name", "true", "run s.txt --labels /dev/stdout -o - | cat",
         "--labels /dev/stdout and -o - would both write to standard output"},
        {"the picture", "true", "simple --labels p.png --plot ./p.png",
         "--labels p.png and --plot ./p.png are"},
        {"the picture the result", "ln -s out.wav p.png", "simple --plot p.png -o out.wav",
         "--plot p.png and -o out.wav are"},
        {"the picture the --into file", "ln -s take.wav p.png",
         "simple --into take.wav --plot p.png", "--plot p.png and --into take.wav are"},
        {"the picture the drawn file", "ln -s take.wav p.png", "plot take.wav -o p.png",
         "-o p.png and the file take.wav are"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        ASSERT_TRUE(cli_tests::WriteAudio(scratch.Path("take.wav"), SF_FORMAT_WAV, 8000, 1,
                                          std::vector<int16_t>(80, 3), {}));
        std::ofstream(scratch.Path("s.txt")) << "simple --rate 8000 --length 0.1\n";
        ASSERT_EQ(scratch.Shell(c.setup).status, 0);
        const std::map<std::string, std::string> before = Contents(scratch);
        // Grouped, so that standard error is collected from a pipeline too.
        const cli_tests::Result run = scratch.Shell("{ " + Command(scratch, c.words) + "; }");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(Contents(scratch), before);
    }
}

// Into what --labels, --plot and a presets export name, as -o writes: a
// FIFO's reader gets the content (and a pipe's, by /dev/stdout), a device
// stays a device, a hard-linked file keeps its inode and links, a symbolic
// link stays a link; a read-only file is refused before the render.
TEST(CvnsynLabelsPath, FollowsTheRulesOfTheResult) {
    const struct {
        const char* what;
        const char* words;  // the program's words before the name
        const char* suffix; // of every name it is given
        const char* begins; // what the content begins with
        bool viaStdout;     // also written through /dev/stdout
        const char* refusal;
    } kWriters[] = {
        {"--labels", "simple --length 0.1 --quiet -o r.wav --labels ", "", kLabels, true,
         "--labels: cannot write ro: Permission denied (the file is read-only)"},
        {"--plot", "simple --length 0.1 --quiet -o r.wav --plot ", ".png", "\x89PNG", false,
         "--plot: cannot write ro.png: Permission denied (the file is read-only)"},
        {"presets export", "presets export simple ", "", "# saved presets of cvnsyn simple", true,
         "cannot write ro: Permission denied (the file is read-only)"},
    };
    for (const auto& w : kWriters) {
        SCOPED_TRACE(w.what);
        Scratch scratch;
        ASSERT_EQ(scratch
                      .Shell(Command(scratch, "simple --length 0.1 --quiet --save-preset kept "
                                              "-o kept.wav"))
                      .status,
                  0);
        const std::string write = Command(scratch, w.words);
        const std::string suffix = w.suffix;
        const std::string begins = w.begins;
        const auto written = [&](const std::string& name) {
            return cli_tests::ReadBytes(scratch.Path(name)).substr(0, begins.size());
        };
        ASSERT_EQ(scratch
                      .Shell("mkfifo fifo" + suffix + " && { timeout 20 cat fifo" + suffix +
                             " > copy & " + write + "fifo" + suffix +
                             "; status=$?; wait; exit $status; }")
                      .status,
                  0);
        EXPECT_EQ(written("copy"), begins);
        if (w.viaStdout) {
            ASSERT_EQ(scratch.Shell("{ " + write + "/dev/stdout | cat > piped; }").status, 0);
            EXPECT_EQ(written("piped"), begins);
        }

        const std::string a = "a" + suffix;
        ASSERT_EQ(scratch
                      .Shell("echo old > " + a + " && ln " + a + " b" + suffix + " && ln -s " + a +
                             " s" + suffix)
                      .status,
                  0);
        struct stat before = {};
        stat(scratch.Path(a).c_str(), &before);
        for (const std::string& name : {"b" + suffix, "s" + suffix}) {
            SCOPED_TRACE(name);
            ASSERT_EQ(scratch.Shell(write + name).status, 0);
            struct stat after = {};
            stat(scratch.Path(a).c_str(), &after);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_nlink, 2u);
            EXPECT_EQ(written("b" + suffix), begins);
        }
        struct stat link = {};
        lstat(scratch.Path("s" + suffix).c_str(), &link);
        EXPECT_TRUE(S_ISLNK(link.st_mode));

        // As root a rename over a device would succeed: a device of our own.
        const std::string null = "null" + suffix;
        const bool root = geteuid() == 0;
        ASSERT_EQ(
            scratch.Shell(root ? "mknod " + null + " c 1 3" : "ln -s /dev/null " + null).status, 0);
        ASSERT_EQ(scratch.Shell(write + null).status, 0);
        struct stat device = {};
        stat(scratch.Path(null).c_str(), &device);
        EXPECT_TRUE(S_ISCHR(device.st_mode));
        EXPECT_EQ(device.st_rdev, makedev(1, 3));

        const std::string ro = "ro" + suffix;
        ASSERT_EQ(
            scratch.Shell("echo old > " + ro + " && chmod 444 " + ro + " && rm -f r.wav").status,
            0);
        const cli_tests::Result refused = scratch.Shell(write + ro);
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find(w.refusal), std::string::npos) << refused.err;
        EXPECT_TRUE(cli_tests::ReadBytes(scratch.Path(ro)) == "old\n"); // unchanged
        EXPECT_FALSE(std::ifstream(scratch.Path("r.wav")).good());
    }
}

// Ctrl-C while --labels or --plot waits for a FIFO's reader, once the
// result is in place: the run ends (130) and says that the result was written.
TEST(CvnsynLabelsPath, AnInterruptAfterTheResultSaysItWasWritten) {
    for (const char* option : {"--labels", "--plot"}) {
        SCOPED_TRACE(option);
        Scratch scratch;
        const std::string run = Command(scratch, "simple --length 0.1 --quiet -o r.wav " +
                                                     std::string(option) + " fifo.png");
        const cli_tests::Result interrupted = scratch.Shell(
            "mkfifo fifo.png && { " + run +
            " 2> err & pid=$!; for i in $(seq 100); do [ -s r.wav ] && break; sleep 0.1; done; "
            "sleep 1; kill -INT $pid; wait $pid; status=$?; cat err >&2; exit $status; }");
        EXPECT_EQ(interrupted.status, 130) << interrupted.err;
        EXPECT_NE(interrupted.err.find("cvnsyn: interrupted; r.wav was written, but nothing "
                                       "after it"),
                  std::string::npos)
            << interrupted.err;
        EXPECT_TRUE(std::ifstream(scratch.Path("r.wav")).good());
    }
}

} // namespace
