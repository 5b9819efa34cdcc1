// cvnsyn --play and cvnsyn play through a real sound server: a PulseAudio
// server of the test's own (its own runtime folder) with null sinks, whose
// monitors are recorded; what was recorded holds the render sample for
// sample. Every wait is bounded and polls for what it waits for.
#include "cli/cli_harness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using cli_tests::Result;
using cli_tests::Scratch;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Polls `done` every 20 ms for at most `seconds`.
template <typename Condition> bool WaitFor(double seconds, Condition done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string LittleEndianBytes(const std::vector<int16_t>& samples) {
    std::string bytes;
    for (int16_t sample : samples) {
        const auto value = static_cast<uint16_t>(sample);
        bytes += static_cast<char>(value & 0xff);
        bytes += static_cast<char>(value >> 8);
    }
    return bytes;
}

// The server's sound reaches cvnsyn through ALSA's PulseAudio plug-in, named
// by an ALSA configuration of the test's own, so that a sound card or a
// desktop's server on the machine plays no part.
class PlaybackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        runtime_ = scratch_.Path(".pulse");
        fs::create_directories(runtime_ + "/home");
        const std::string alsa = scratch_.Path(".asound.conf");
        std::ofstream(alsa) << "pcm.!default { type pulse }\nctl.!default { type pulse }\n";
        // Inherited by every program the test starts.
        const std::string home = runtime_ + "/home";
        Set("ALSA_CONFIG_PATH", alsa.c_str());
        Set("PULSE_RUNTIME_PATH", runtime_.c_str());
        Set("PULSE_STATE_PATH", home.c_str());
        Set("HOME", home.c_str());
        Set("PULSE_SERVER", nullptr);
        Set("PULSE_SINK", nullptr);
    }

    void TearDown() override {
        StopRecording();
        if (serverStarted_) {
            scratch_.Shell("pulseaudio --kill");
            // Gone once its socket is: the scratch folder goes next.
            WaitFor(10, [this] { return !std::filesystem::exists(runtime_ + "/native"); });
        }
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had) {
                setenv(it->name.c_str(), it->value.c_str(), 1);
            } else {
                unsetenv(it->name.c_str());
            }
        }
    }

    // Null unsets it.
    void Set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved_.push_back({name, old != nullptr ? old : "", old != nullptr});
        if (value != nullptr) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    // A server with a mono sink at 44100 Hz and a stereo one at 48000 Hz; it
    // is ready when --daemonize returns. No rewinds: the monitor then hears
    // each sample once, in order.
    void StartServer() {
        const Result started = scratch_.Shell(
            "pulseaudio -n --daemonize=yes --use-pid-file=yes --exit-idle-time=-1 "
            "--disable-shm=yes --log-target=file:" +
            runtime_ +
            "/log "
            "-L 'module-null-sink sink_name=mono rate=44100 channels=1 format=s16le norewinds=1' "
            "-L 'module-null-sink sink_name=stereo rate=48000 channels=2 format=s16le "
            "norewinds=1' "
            "-L 'module-native-protocol-unix auth-anonymous=1'");
        ASSERT_EQ(started.status, 0) << started.err;
        serverStarted_ = true;
    }

    // Records the monitor of `sink` into the file `name` from now on.
    void StartRecording(const std::string& sink, int rate, int channels, const std::string& name) {
        const std::string path = scratch_.Path(name);
        const std::vector<std::string> arguments = {"parec",
                                                    "--device=" + sink + ".monitor",
                                                    "--format=s16le",
                                                    "--rate=" + std::to_string(rate),
                                                    "--channels=" + std::to_string(channels),
                                                    "--raw",
                                                    "--latency-msec=20"};
        recorder_ = fork();
        if (recorder_ == 0) {
            const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int in = open("/dev/null", O_RDWR);
            if (out < 0 || in < 0) {
                _exit(127);
            }
            dup2(out, STDOUT_FILENO);
            dup2(in, STDIN_FILENO);
            dup2(in, STDERR_FILENO);
            std::vector<char*> argv;
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        ASSERT_GT(recorder_, 0);
        // Recording once the server lists it.
        ASSERT_TRUE(WaitFor(10, [] { return Listed("source-outputs"); }))
            << "parec did not start recording";
    }

    void StopRecording() {
        if (recorder_ > 0) {
            kill(recorder_, SIGTERM);
            waitpid(recorder_, nullptr, 0);
            recorder_ = -1;
            // The next recorder is known by its own listing.
            WaitFor(10, [] { return !Listed("source-outputs"); });
        }
    }

    // Whether the server lists any object of that kind (sink-inputs, ...).
    // Through a pipe of its own: the scratch folder's output files belong to
    // a cvnsyn that may be running.
    static bool Listed(const std::string& kind) {
        FILE* pipe = popen(("pactl list short " + kind + " 2>/dev/null").c_str(), "r");
        if (pipe == nullptr) {
            return false;
        }
        std::string listed;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            listed += buffer;
        }
        return pclose(pipe) == 0 && !listed.empty();
    }

    // Waits until the recording holds `samples` in a row (the monitor hears a
    // played sample at most a latency after it was written).
    bool Recorded(const std::string& name, const std::vector<int16_t>& samples) const {
        const std::string wanted = LittleEndianBytes(samples);
        return WaitFor(20, [&] {
            const std::string recorded = cli_tests::ReadBytes(scratch_.Path(name));
            const size_t at = recorded.find(wanted);
            return at != std::string::npos && at % 2 == 0;
        });
    }

    struct SavedVariable {
        std::string name;
        std::string value;
        bool had;
    };
    Scratch scratch_;
    std::string runtime_;
    std::vector<SavedVariable> saved_;
    bool serverStarted_ = false;
    pid_t recorder_ = -1;
};

// What the device played is the render exactly: with -o (the file as written),
// without it (the same render as a file made apart), and cvnsyn play of a file.
TEST_F(PlaybackTest, TheSoundDevicePlaysTheRenderSampleForSample) {
    StartServer();
    const struct {
        std::string what;
        std::vector<std::string> words; // played
        std::vector<std::string> file;  // renders the expected samples (none: words' -o file)
        std::string sink;
        int rate;
        int channels;
    } kCases[] = {
        {"--play with -o",
         {"simple", "--frequency", "440", "--length", "0.3", "--play", "-o", "sine.wav"},
         {},
         "mono",
         44100,
         1},
        {"--play alone, stereo",
         {"fm", "--preset", "FM bass", "--length", "0.4", "--rate", "48000", "--channels", "2",
          "--play"},
         {"fm", "--preset", "FM bass", "--length", "0.4", "--rate", "48000", "--channels", "2",
          "-o", "expected.wav"},
         "stereo",
         48000,
         2},
        {"cvnsyn play FILE",
         {"play", "expected.wav"},
         {"dtmf", "--tone", "0.05", "--break", "0.03", "159#", "-o", "expected.wav"},
         "mono",
         44100,
         1},
    };
    int take = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        if (!c.file.empty()) {
            const Result made = scratch_.Run(c.file);
            ASSERT_EQ(made.status, 0) << made.err;
        }
        const std::string recording = "take" + std::to_string(++take) + ".raw";
        StartRecording(c.sink, c.rate, c.channels, recording);
        const Result played = scratch_.Run(c.words, {"PULSE_SINK=" + c.sink});
        EXPECT_EQ(played.status, 0) << played.err;
        EXPECT_FALSE(Contains(played.err, "ALSA lib")) << played.err;
        const std::string file = c.file.empty() ? c.words.back() : "expected.wav";
        const cli_tests::Audio expected = cli_tests::ReadAudio(scratch_.Path(file));
        ASSERT_EQ(expected.rate, c.rate);
        ASSERT_EQ(expected.channels, c.channels);
        ASSERT_FALSE(expected.samples.empty());
        EXPECT_TRUE(Recorded(recording, expected.samples))
            << "the recording does not hold the render's " << expected.samples.size()
            << " samples in a row";
        StopRecording();
    }
}

// The output devices listed, the default marked; one chosen by its name, or
// by a part of it in another case, plays the file; a name that no device
// has is refused with the names there are.
TEST_F(PlaybackTest, PlaysOnTheDeviceNamed) {
    StartServer();
    const Result listed = scratch_.Run({"play", "--list-devices"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const size_t star = listed.out.find("* ");
    ASSERT_NE(star, std::string::npos) << listed.out;
    const std::string line = listed.out.substr(star + 2, listed.out.find('\n', star) - star - 2);
    const std::string name = line.substr(0, line.rfind(" ("));
    ASSERT_FALSE(name.empty()) << listed.out;
    ASSERT_EQ(
        scratch_.Run({"simple", "--frequency", "700", "--length", "0.2", "-o", "e.wav"}).status, 0);
    std::string part = name.substr(0, name.size() - 1);
    for (char& c : part) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    int take = 0;
    for (const std::string& device : {name, part}) {
        SCOPED_TRACE(device);
        const std::string recording = "device" + std::to_string(++take) + ".raw";
        StartRecording("mono", 44100, 1, recording);
        const Result played =
            scratch_.Run({"play", "--device", device, "--quiet", "e.wav"}, {"PULSE_SINK=mono"});
        EXPECT_EQ(played.status, 0) << played.err;
        EXPECT_TRUE(Recorded(recording, cli_tests::ReadAudio(scratch_.Path("e.wav")).samples));
        StopRecording();
    }
    const Result none = scratch_.Run({"simple", "--length", "0.1", "--play", "--device", "nosuch"});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(Contains(none.err, "cvnsyn: cannot play: no sound output device is named "
                                   "\"nosuch\" (the devices: \"" +
                                       name))
        << none.err;
}

// Ctrl-C while playing stops the sound: exit 130; a file given with -o was
// written before playing began and stays, whole.
TEST_F(PlaybackTest, CtrlCStopsPlaybackAndKeepsTheWrittenFile) {
    StartServer();
    const struct {
        std::vector<std::string> words;
        std::string message;
        std::vector<std::string> files;
    } kCases[] = {
        {{"simple", "--length", "30", "--play", "-o", "long.wav"},
         "cvnsyn: playback stopped; long.wav was written\n",
         {"long.wav"}},
        {{"simple", "--length", "30", "--play"}, "cvnsyn: playback stopped\n", {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.words.back());
        std::filesystem::remove(scratch_.Path("long.wav"));
        Scratch::Started started = scratch_.Start(c.words);
        ASSERT_GT(started.pid, 0);
        // Playing once the server has its stream.
        const bool playing = WaitFor(20, [] { return Listed("sink-inputs"); });
        kill(started.pid, SIGINT);
        const Result run = scratch_.Finish(started);
        ASSERT_TRUE(playing) << run.err;
        EXPECT_EQ(run.status, 130);
        EXPECT_TRUE(Contains(run.err, c.message)) << "[" << run.err << "]";
        std::vector<std::string> files;
        for (const std::string& name : scratch_.Files()) {
            if (name[0] != '.') {
                files.push_back(name);
            }
        }
        EXPECT_EQ(files, c.files);
        if (!c.files.empty()) {
            EXPECT_EQ(cli_tests::ReadAudio(scratch_.Path("long.wav")).samples.size(), 30u * 44100u);
        }
        ASSERT_TRUE(WaitFor(10, [this] { return !Listed("sink-inputs"); }));
    }
}

// The commands of a guide: the lines of its ```sh blocks and, from the line
// that starts with `from` on (all of it when empty), its indented lines that
// start with "cvnsyn"; lines ending in a backslash go on in the next one.
std::vector<std::string> GuideCommands(const std::string& path, const std::string& from) {
    std::ifstream in(path);
    std::vector<std::string> commands;
    std::string line;
    bool started = from.empty();
    bool fenced = false;
    bool continued = false;
    while (std::getline(in, line)) {
        started = started || line.rfind(from, 0) == 0;
        if (line == "```sh" || (fenced && line == "```")) {
            fenced = line == "```sh";
            continue;
        }
        // An indented block's commands start at its indentation (deeper
        // lines are what a command printed); a continued line anywhere.
        std::string text = fenced ? line : line.rfind("    ", 0) == 0 ? line.substr(4) : "";
        if (continued) {
            text = text.substr(std::min(text.size(), text.find_first_not_of(' ')));
            commands.back() += " " + text;
        } else if (started && text.rfind("cvnsyn ", 0) == 0) {
            commands.push_back(text);
        } else {
            continue;
        }
        continued = !commands.back().empty() && commands.back().back() == '\\';
        if (continued) {
            commands.back().pop_back();
        }
    }
    return commands;
}

// Every command that docs/FM.md and the README's examples show runs as shown,
// in order, in one folder (a later one may use an earlier one's file), with a
// sound server to play to.
TEST_F(PlaybackTest, EveryCommandOfTheGuidesRuns) {
    StartServer();
    const std::string bin = scratch_.Path(".bin");
    std::filesystem::create_directories(bin);
    std::filesystem::create_symlink(CVNSYN_PROGRAM, bin + "/cvnsyn");
    const std::string top = CVN_SOURCE_DIR;
    const struct {
        std::string guide;
        std::string from;
        size_t atLeast;
    } kGuides[] = {{top + "/docs/FM.md", "", 8}, {top + "/README.md", "Examples (with", 20}};
    for (const auto& guide : kGuides) {
        SCOPED_TRACE(guide.guide);
        const std::vector<std::string> commands = GuideCommands(guide.guide, guide.from);
        EXPECT_GE(commands.size(), guide.atLeast);
        for (const std::string& command : commands) {
            const Result run = scratch_.Shell(
                "env PATH=" + bin + ":\"$PATH\" XDG_CONFIG_HOME=" + scratch_.Path(".config") +
                " bash -o pipefail -c '" + command + "'");
            EXPECT_EQ(run.status, 0) << command << "\n" << run.err;
        }
    }
}

// No server to play to: a run that only plays fails, one that writes a file
// writes it and warns.
TEST_F(PlaybackTest, WithoutASoundDeviceSaysSo) {
    const std::string noDevice = "cvnsyn: cannot play: no sound output device was found";
    const Result onlyPlay = scratch_.Run({"simple", "--length", "0.2", "--play"});
    EXPECT_EQ(onlyPlay.status, 2);
    EXPECT_EQ(onlyPlay.err, noDevice + "\n");

    const Result withFile =
        scratch_.Run({"simple", "--length", "0.2", "--play", "--quiet", "-o", "a.wav"});
    EXPECT_EQ(withFile.status, 0);
    EXPECT_EQ(withFile.err, "cvnsyn: warning: cannot play: no sound output device was found; "
                            "a.wav was written\n");
    EXPECT_EQ(cli_tests::ReadAudio(scratch_.Path("a.wav")).samples.size(), 8820u);

    const Result playFile = scratch_.Run({"play", "a.wav"});
    EXPECT_EQ(playFile.status, 2);
    EXPECT_EQ(playFile.err, noDevice + "\n");

    const Result list = scratch_.Run({"play", "--list-devices"});
    EXPECT_EQ(list.status, 2);
    EXPECT_EQ(list.err, noDevice + "\n");

    // cvnsyn run takes --play and --plot on its own command line.
    const std::string run =
        "printf 'simple --length 0.2\\n' | '" + std::string(CVNSYN_PROGRAM) + "' run - --quiet";
    const Result runPlays = scratch_.Shell("bash -c \"" + run + " --play\"");
    EXPECT_EQ(runPlays.status, 2);
    EXPECT_EQ(runPlays.err, noDevice + "\n");
    const Result runWrites = scratch_.Shell("bash -c \"" + run + " --play -o r.wav\"");
    EXPECT_EQ(runWrites.status, 0);
    EXPECT_EQ(runWrites.err, "cvnsyn: warning: cannot play: no sound output device was found; "
                             "r.wav was written\n");
    EXPECT_EQ(cli_tests::ReadBytes(scratch_.Path("r.wav")),
              cli_tests::ReadBytes(scratch_.Path("a.wav")));
    const Result runPlots = scratch_.Shell("bash -c \"" + run + " --plot r.png\"");
    EXPECT_EQ(runPlots.status, 0) << runPlots.err;
    EXPECT_EQ(cli_tests::ReadBytes(scratch_.Path("r.png")).substr(1, 3), "PNG");
}

} // namespace
