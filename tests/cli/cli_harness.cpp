/*
 * Drives the command-line program from tests inside a temporary folder and builds or reads the
 * data that its results are compared with. One path goes through the shell: Run quotes its words
 * into a command line, and Shell executes it and collects the status and both streams. The other
 * forks directly: Start hands back a process id and a pipe, and Finish must follow to drain the
 * pipe and reap the process. Both paths keep their captured streams in dot files in the folder and
 * delete them afterwards. The free functions work on audio files, expected waveforms and message
 * text without touching the folder.
 */
#include "cli/cli_harness.h"

#include <sndfile.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace cli_tests {

namespace fs = std::filesystem;

namespace {

// Single quotes stop the shell from expanding anything, so only a quote itself needs care: it
// closes the string, adds an escaped quote and reopens, turning it's into 'it'\''s'. An empty word
// becomes '' and so still counts as an argument.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The gain is in billionths, so 1000000000 leaves the value as it is. The product needs 64 bits,
// and half the divisor is added away from zero because integer division truncates: 3 at a gain of
// 500000000 gives 2, and -3 gives -2.
int16_t Scaled(int32_t raw, int64_t gain) {
    const int64_t product = static_cast<int64_t>(raw) * gain;
    const int64_t rounded = product < 0 ? product - 500000000 : product + 500000000;
    return static_cast<int16_t>(rounded / 1000000000);
}

} // namespace

Scratch::Scratch() {
    std::string pattern = (fs::temp_directory_path() / "cvnsyn-cli-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
}

Scratch::~Scratch() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

Result Scratch::Run(const std::vector<std::string>& words,
                    const std::vector<std::string>& environment) const {
    std::string command = "env XDG_CONFIG_HOME=" + Quoted((folder_ / ".config").string());
    // Settings follow XDG_CONFIG_HOME, so one of the same name takes its place: env applies them
    // from left to right.
    for (const std::string& setting : environment) {
        command += " " + Quoted(setting);
    }
    command += " " + Quoted(CVNSYN_PROGRAM);
    for (const std::string& word : words) {
        command += " " + Quoted(word);
    }
    return Shell(command);
}

Scratch::Started Scratch::Start(const std::vector<std::string>& words) const {
    Started started;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return started;
    }
    const std::string config = (folder_ / ".config").string();
    const std::string err = (folder_ / ".stderr").string();
    std::vector<std::string> arguments = {CVNSYN_PROGRAM};
    arguments.insert(arguments.end(), words.begin(), words.end());
    std::vector<char*> argv;
    // These pointers refer into `arguments`, which must stay unchanged until execv; the list ends
    // with a null pointer.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int inFd = open("/dev/null", O_RDONLY);
        // The fork has already succeeded here, so a failed setup reaches the caller as exit status
        // 127 from Finish, not as a pid of -1.
        if (chdir(folder_.c_str()) != 0 || errFd < 0 || inFd < 0) {
            _exit(127);
        }
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        dup2(inFd, STDIN_FILENO);
        close(pipeEnds[0]);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        // An ignored signal stays ignored across execv, so the default is restored explicitly.
        std::signal(SIGINT, SIG_DFL);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held this write end, the read loop in Finish would never see the end of the
    // output.
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        return started;
    }
    started.pid = pid;
    started.out = pipeEnds[0];
    return started;
}

Result Scratch::Finish(Started& started) const {
    Result result;
    if (started.pid < 0) {
        return result;
    }
    char buffer[65536];
    // The pipe is drained before waiting, since a program blocked on a full pipe would never exit.
    for (;;) {
        const ssize_t got = read(started.out, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        result.out.append(buffer, static_cast<size_t>(got));
    }
    close(started.out);
    int status = 0;
    struct rusage usage {};
    wait4(started.pid, &status, 0, &usage);
    result.peakKiB = usage.ru_maxrss;
    // A run ended by SIGINT, signal 2, gives 130.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status)
                                      : (WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1);
    const std::string err = (folder_ / ".stderr").string();
    result.err = ReadBytes(err);
    fs::remove(err);
    // Clearing the handle makes a second Finish return the default result instead of waiting for a
    // process already reaped.
    started = {};
    return result;
}

Result Scratch::Shell(const std::string& commandLine) const {
    const std::string out = (folder_ / ".stdout").string();
    const std::string err = (folder_ / ".stderr").string();
    // The redirections bind to the last command of the line, so a caller passing several must
    // group them in braces to capture all their output.
    const std::string command = "cd " + Quoted(folder_.string()) + " && " + commandLine + " >" +
                                Quoted(out) + " 2>" + Quoted(err) + " </dev/null";
    const int status = std::system(command.c_str());
    Result result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadBytes(out);
    result.err = ReadBytes(err);
    // Removed so that Files does not list the captures.
    fs::remove(out);
    fs::remove(err);
    return result;
}

// The order is whatever the directory iteration yields, so callers must not rely on it.
std::vector<std::string> Scratch::Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        if (name != ".config") {
            names.push_back(name);
        }
    }
    return names;
}

bool Scratch::IsEmptyFolder(const std::string& path) {
    std::error_code error;
    // A missing path gives false, not an exception.
    return fs::is_empty(path, error) && !error;
}

// A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

Audio ReadAudio(const std::string& path) {
    Audio audio;
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return audio;
    }
    audio.rate = info.samplerate;
    audio.channels = info.channels;
    audio.format = info.format;
    // Samples are interleaved, so 22050 stereo frames take 44100 values.
    audio.samples.resize(static_cast<size_t>(info.frames * info.channels));
    sf_readf_short(file, audio.samples.data(), info.frames);
    SF_CUES cues = {};
    if (sf_command(file, SFC_GET_CUE, &cues, sizeof cues) == SF_TRUE) {
        for (uint32_t i = 0; i < cues.cue_count; ++i) {
            audio.markers.push_back(cues.cue_points[i].sample_offset);
        }
    }
    sf_close(file);
    return audio;
}

bool WriteAudio(const std::string& path, int format, int rate, int channels,
                const std::vector<int16_t>& samples, const std::vector<uint32_t>& markers) {
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    // A bare container such as SF_FORMAT_WAV has no subformat bits and gets 16-bit PCM.
    info.format = (format & SF_FORMAT_SUBMASK) != 0 ? format : format | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return false;
    }
    // Floating-point samples in their own range: full scale is 1.0.
    sf_command(file, SFC_SET_SCALE_INT_FLOAT_WRITE, nullptr, SF_TRUE);
    if (!markers.empty()) {
        SF_CUES cues = {};
        cues.cue_count = static_cast<uint32_t>(markers.size());
        for (size_t i = 0; i < markers.size(); ++i) {
            cues.cue_points[i].indx = static_cast<int32_t>(i + 1);
            cues.cue_points[i].position = markers[i];
            cues.cue_points[i].fcc_chunk = 0x61746164;
            cues.cue_points[i].sample_offset = markers[i];
        }
        sf_command(file, SFC_SET_CUE, &cues, sizeof cues);
    }
    // Counts whole frames: 7 values in stereo make 3 frames, and the last value is not written.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const bool ok = sf_writef_short(file, samples.data(), frames) == frames;
    // Closing comes first in the condition so that the file is closed even after a short write.
    return sf_close(file) == 0 && ok;
}

// Tenths of a decibel become billionths, rounded to a millionth first: 0 gives 1000000000 and -60
// gives 501187000.
int64_t GainOf(int32_t amplitudeTenths) {
    const double percent = std::pow(10.0, amplitudeTenths / 200.0) * 1000000.0;
    return static_cast<int64_t>(std::floor(percent + 0.5)) * 1000;
}

std::vector<int16_t> Sine(uint32_t rate, uint32_t frequency, int64_t gain, int32_t frames) {
    // The frequency is in hundredths of a hertz: 100000 at a rate of 44100 makes a cycle of 44.1
    // samples.
    const double step = 6.2831853 / (rate * 100.0 / frequency);
    std::vector<int16_t> out;
    double phase = 0.0;
    for (int32_t i = 0; i < frames; ++i) {
        const double value = 32767.0 * std::sin(phase);
        out.push_back(Scaled(static_cast<int32_t>(value > 0 ? value + 0.5 : value - 0.5), gain));
        // The phase is summed step by step, so its rounding error builds up; computing it from `i`
        // could change single samples.
        phase += step;
    }
    return out;
}

std::vector<int16_t> Square(uint32_t rate, uint32_t frequency, int64_t gain, int32_t frames) {
    // Half a cycle is cut to whole samples: 30000 at 44100 gives 147, then 73, so a cycle lasts
    // 146 samples. The frequency must be above zero and at most 50 times the rate, or a division
    // by zero follows.
    const uint32_t half = rate * 100u / frequency / 2u;
    std::vector<int16_t> out;
    for (int32_t i = 0; i < frames; ++i) {
        out.push_back(Scaled((static_cast<uint32_t>(i) / half) % 2u == 0 ? 32767 : -32767, gain));
    }
    return out;
}

std::vector<int16_t> Doubled(const std::vector<int16_t>& mono) {
    std::vector<int16_t> out;
    for (int16_t value : mono) {
        out.insert(out.end(), {value, value});
    }
    return out;
}

std::string WithoutPlayedFrequencies(const std::string& err) {
    std::string kept;
    size_t start = 0;
    while (start < err.size()) {
        // A last line without a newline ends at the end of the text: in "a\nb" the pieces are
        // "a\n" and "b". The loop condition ensures the text is not empty when 1 is subtracted
        // from its size.
        const size_t end = std::min(err.find('\n', start), err.size() - 1) + 1;
        const std::string line = err.substr(start, end - start);
        if (line.find(" Hz: a cycle is a whole number of samples, ") == std::string::npos) {
            kept += line;
        }
        start = end;
    }
    return kept;
}

} // namespace cli_tests
