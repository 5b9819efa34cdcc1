// cvnsyn run on random WAV files, as a user runs it: random chunk layouts
// (RIFF and RF64, the plain and the extensible format chunk, cue points,
// lists, odd-sized and unknown chunks before and after the data, now and then
// a file cut short or with bytes after its last chunk) and sample formats
// (8-, 16-, 24- and 32-bit PCM, 32- and 64-bit float), read from the file or
// through a pipe, each rendered into at the start, the end or a cursor, into
// another file, in place or onto standard output. Every result is read back by libsndfile: the
// samples before and after the insertion must be the input's, the markers moved with them. A run
// that hangs (20 s), dies of a signal or fails without a message is a failure too.
//
//   cvnsyn_wav_fuzz CVNSYN SCRATCH SEED COUNT
//
// Prints each failing case (its seed and what differs; its input is kept in
// SCRATCH as fail-N.wav) and exits 1 when there was any.
#include <fcntl.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Bytes = std::string;
using Random = std::mt19937_64;

constexpr int kTimeoutSeconds = 20;

enum class Kind { Pcm8, Pcm16, Pcm24, Pcm32, Float32, Float64 };

struct Case {
    int channels = 1;
    int rate = 8000;
    Kind kind = Kind::Pcm16;
    std::vector<int16_t> expected; // the 16-bit samples the input stands for
    std::vector<uint32_t> markers; // cue point frames
    bool truncated = false;        // the data cut short: fewer frames, or refused
};

void PutWord(Bytes& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>(value >> shift);
    }
}

void PutHalf(Bytes& out, uint32_t value) {
    out += static_cast<char>(value);
    out += static_cast<char>(value >> 8);
}

Bytes Chunk(const std::string& id, const Bytes& data) {
    Bytes out = id;
    PutWord(out, static_cast<uint32_t>(data.size()));
    out += data;
    if (data.size() % 2 != 0) {
        out += '\0';
    }
    return out;
}

int BitsOf(Kind kind) {
    switch (kind) {
    case Kind::Pcm8:
        return 8;
    case Kind::Pcm16:
        return 16;
    case Kind::Pcm24:
        return 24;
    case Kind::Pcm32:
    case Kind::Float32:
        return 32;
    case Kind::Float64:
        return 64;
    }
    return 16;
}

bool IsFloat(Kind kind) {
    return kind == Kind::Float32 || kind == Kind::Float64;
}

// A sample as the format stores it, and the 16-bit value it then stands for.
int16_t Encode(Kind kind, int16_t value, Bytes& out) {
    switch (kind) {
    case Kind::Pcm8: {
        const int high = value >> 8;
        out += static_cast<char>(high + 128);
        return static_cast<int16_t>(high * 256);
    }
    case Kind::Pcm16:
        PutHalf(out, static_cast<uint16_t>(value));
        return value;
    case Kind::Pcm24:
        out += '\0';
        PutHalf(out, static_cast<uint16_t>(value));
        return value;
    case Kind::Pcm32:
        PutHalf(out, 0);
        PutHalf(out, static_cast<uint16_t>(value));
        return value;
    case Kind::Float32: {
        const float scaled = static_cast<float>(value) / 32768.0f;
        uint32_t bits;
        std::memcpy(&bits, &scaled, sizeof bits);
        PutWord(out, bits);
        return value;
    }
    case Kind::Float64: {
        const double scaled = static_cast<double>(value) / 32768.0;
        uint64_t bits;
        std::memcpy(&bits, &scaled, sizeof bits);
        PutWord(out, static_cast<uint32_t>(bits));
        PutWord(out, static_cast<uint32_t>(bits >> 32));
        return value;
    }
    }
    return 0;
}

Bytes FormatChunk(const Case& c, bool extensible) {
    const int bits = BitsOf(c.kind);
    const uint32_t block = static_cast<uint32_t>(c.channels * bits / 8);
    Bytes format;
    const uint16_t tag = IsFloat(c.kind) ? 3 : 1;
    PutHalf(format, extensible ? 0xFFFE : tag);
    PutHalf(format, static_cast<uint16_t>(c.channels));
    PutWord(format, static_cast<uint32_t>(c.rate));
    PutWord(format, static_cast<uint32_t>(c.rate) * block);
    PutHalf(format, static_cast<uint16_t>(block));
    PutHalf(format, static_cast<uint16_t>(bits));
    if (extensible) {
        PutHalf(format, 22);
        PutHalf(format, static_cast<uint16_t>(bits));
        PutWord(format, c.channels == 1 ? 0x4 : 0x3);
        PutHalf(format, tag);
        format += Bytes("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    return format;
}

Bytes RandomText(Random& random, size_t length) {
    Bytes text;
    for (size_t i = 0; i < length; ++i) {
        text += static_cast<char>('a' + random() % 26);
    }
    return text;
}

// A chunk of no meaning to the audio, of one of the kinds files carry.
Bytes OtherChunk(Random& random) {
    switch (random() % 5) {
    case 0:
        return Chunk("JUNK", Bytes(random() % 64, '\0'));
    case 1:
        return Chunk("LIST", "INFO" + Chunk("INAM", RandomText(random, random() % 20) + '\0'));
    case 2:
        return Chunk("bext", Bytes(602, 'b'));
    case 3:
        return Chunk("abcd", RandomText(random, random() % 9)); // odd sizes too
    default:
        return Chunk("LIST", "exif" + Chunk("ecor", RandomText(random, 5)));
    }
}

Bytes MakeFile(Random& random, Case& c) {
    c.channels = 1 + static_cast<int>(random() % 2);
    const int rates[] = {8000, 11025, 22050, 44100, 48000, 96000};
    c.rate = rates[random() % 6];
    c.kind = static_cast<Kind>(random() % 6);
    const uint32_t frames = static_cast<uint32_t>(random() % 3000);
    Bytes data;
    for (uint32_t i = 0; i < frames * static_cast<uint32_t>(c.channels); ++i) {
        c.expected.push_back(Encode(c.kind, static_cast<int16_t>(random()), data));
    }
    Bytes cue;
    const uint32_t points = frames > 0 ? static_cast<uint32_t>(random() % 6) : 0;
    PutWord(cue, points);
    Bytes labels = "adtl";
    for (uint32_t i = 0; i < points; ++i) {
        const uint32_t frame = static_cast<uint32_t>(random() % frames);
        c.markers.push_back(frame);
        PutWord(cue, i + 1);
        PutWord(cue, frame);
        cue += "data";
        PutWord(cue, 0);
        PutWord(cue, 0);
        PutWord(cue, frame);
        Bytes label;
        PutWord(label, i + 1);
        labels += Chunk("labl", label + RandomText(random, random() % 12) + '\0');
    }
    Bytes before = Chunk("fmt ", FormatChunk(c, random() % 3 == 0));
    Bytes after;
    for (uint64_t i = random() % 4; i > 0; --i) {
        (random() % 2 == 0 ? before : after) += OtherChunk(random);
    }
    const bool cueBefore = random() % 2 == 0;
    if (points > 0) {
        (cueBefore ? before : after) += Chunk("cue ", cue) + Chunk("LIST", labels);
    }
    const bool rf64 = random() % 4 == 0;
    Bytes dataChunk = "data";
    PutWord(dataChunk, rf64 ? 0xFFFFFFFFu : static_cast<uint32_t>(data.size()));
    dataChunk += data;
    if (data.size() % 2 != 0) {
        dataChunk += '\0';
    }
    Bytes body = "WAVE";
    if (rf64) {
        Bytes ds64;
        const uint64_t riffBytes = 4 + 36 + before.size() + dataChunk.size() + after.size();
        PutWord(ds64, static_cast<uint32_t>(riffBytes));
        PutWord(ds64, 0);
        PutWord(ds64, static_cast<uint32_t>(data.size()));
        PutWord(ds64, 0);
        PutWord(ds64, frames);
        PutWord(ds64, 0);
        PutWord(ds64, 0);
        body += Chunk("ds64", ds64);
    }
    body += before + dataChunk + after;
    Bytes file = rf64 ? "RF64" : "RIFF";
    PutWord(file, rf64 ? 0xFFFFFFFFu : static_cast<uint32_t>(body.size()));
    file += body;
    if (random() % 10 == 0) {
        file += Bytes(random() % 7, '\xEE'); // bytes after the last chunk
    } else if (random() % 10 == 0 && !data.empty()) {
        // Cut inside the data: the frames that are whole remain.
        const size_t dataStart = file.size() - after.size() - dataChunk.size() + 8;
        const size_t keep = static_cast<size_t>(random() % data.size());
        file.resize(dataStart + keep);
        const size_t block = static_cast<size_t>(c.channels * BitsOf(c.kind) / 8);
        c.expected.resize(keep / block * static_cast<size_t>(c.channels));
        if (!cueBefore) {
            c.markers.clear(); // cut away with the data
        }
        c.truncated = true;
    }
    return file;
}

struct Run {
    int status = -1; // exit status; -1 after a signal, -2 when it hung
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs cvnsyn with its standard output into `out`; `input`, when not empty,
// is written into its standard input through a pipe.
Run RunCvnsyn(const std::string& scratch, const std::vector<std::string>& words,
              const std::string& out, const Bytes& input) {
    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!input.empty() && pipe2(pipeEnds, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    // SIGPIPE is ignored here (a run that stops reading its input early must
    // not end the fuzzer); cvnsyn gets it at its default, as from a shell.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string errPath = scratch + "/.stderr";
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv;
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    Run run;
    const bool started =
        posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (pipeEnds[0] >= 0) {
        close(pipeEnds[0]);
    }
    std::thread feeder;
    if (pipeEnds[1] >= 0) {
        const int end = pipeEnds[1];
        feeder = std::thread([end, &input] {
            for (size_t done = 0; done < input.size();) {
                const ssize_t put = write(end, input.data() + done, input.size() - done);
                if (put <= 0) {
                    break; // cvnsyn stopped reading
                }
                done += static_cast<size_t>(put);
            }
            close(end);
        });
    }
    if (!started) {
        if (feeder.joinable()) {
            feeder.join();
        }
        run.err = "cannot start " + words[0];
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            if (feeder.joinable()) {
                feeder.join();
            }
            run.status = -2;
            run.err = ReadFile(errPath);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (feeder.joinable()) {
        feeder.join();
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadFile(errPath);
    return run;
}

struct Result {
    int channels = 0;
    std::vector<int16_t> samples;
    std::vector<uint32_t> markers;
};

bool ReadResult(const std::string& path, Result& result) {
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return false;
    }
    result.channels = info.channels;
    result.samples.resize(static_cast<size_t>(info.frames * info.channels));
    const bool read = sf_readf_short(file, result.samples.data(), info.frames) == info.frames;
    uint32_t count = 0;
    if (sf_command(file, SFC_GET_CUE_COUNT, &count, sizeof count) == SF_TRUE && count > 0) {
        SF_CUES cues = {};
        if (count <= 100 && sf_command(file, SFC_GET_CUE, &cues, sizeof cues) == SF_TRUE) {
            for (uint32_t i = 0; i < cues.cue_count; ++i) {
                result.markers.push_back(cues.cue_points[i].sample_offset);
            }
        }
    }
    sf_close(file);
    return read;
}

// What differs between the result and the input with `inserted` frames at
// `at`; "" when nothing does.
std::string Compare(const Case& c, const Result& result, int64_t at) {
    if (result.channels != c.channels) {
        return "channels " + std::to_string(result.channels);
    }
    const int64_t inFrames = static_cast<int64_t>(c.expected.size()) / c.channels;
    const int64_t outFrames = static_cast<int64_t>(result.samples.size()) / c.channels;
    const int64_t inserted = outFrames - inFrames;
    if (inserted <= 0) {
        return "frames " + std::to_string(outFrames) + " for " + std::to_string(inFrames) + " in";
    }
    for (int64_t i = 0; i < inFrames * c.channels; ++i) {
        const int64_t out = i < at * c.channels ? i : i + inserted * c.channels;
        if (result.samples[static_cast<size_t>(out)] != c.expected[static_cast<size_t>(i)]) {
            return "sample " + std::to_string(i) + " is " +
                   std::to_string(result.samples[static_cast<size_t>(out)]) + ", was " +
                   std::to_string(c.expected[static_cast<size_t>(i)]);
        }
    }
    std::vector<uint32_t> moved;
    for (uint32_t marker : c.markers) {
        moved.push_back(marker >= at ? marker + static_cast<uint32_t>(inserted) : marker);
    }
    if (result.markers != moved) {
        return "markers differ (" + std::to_string(result.markers.size()) + " for " +
               std::to_string(moved.size()) + ")";
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: cvnsyn_wav_fuzz CVNSYN SCRATCH SEED COUNT\n");
        return 2;
    }
    const std::string cvnsyn = argv[1];
    const std::string scratch = argv[2];
    const uint64_t seed = std::strtoull(argv[3], nullptr, 10);
    const long count = std::strtol(argv[4], nullptr, 10);
    std::signal(SIGPIPE, SIG_IGN);
    int failures = 0;
    for (long n = 0; n < count; ++n) {
        Random random(seed * 1000003 + static_cast<uint64_t>(n));
        Case c;
        const Bytes file = MakeFile(random, c);
        const std::string in = scratch + "/in.wav";
        std::ofstream(in, std::ios::binary | std::ios::trunc) << file;
        const int64_t frames = static_cast<int64_t>(c.expected.size()) / c.channels;
        std::vector<std::string> words = {
            cvnsyn,        "simple", "--into",   in,
            "--shape",     "square", "--length", "0.00" + std::to_string(1 + random() % 9),
            "--frequency", "1000",   "--quiet"};
        int64_t at = 0;
        switch (random() % 3) {
        case 0:
            words.insert(words.end(), {"--at", "start"});
            break;
        case 1:
            words.insert(words.end(), {"--at", "end"});
            at = frames;
            break;
        default:
            at =
                frames > 0 ? static_cast<int64_t>(random() % static_cast<uint64_t>(frames + 1)) : 0;
            words.insert(words.end(), {"--at", "cursor", "--cursor", std::to_string(at)});
        }
        // Now and then the input comes through a pipe (then not in place).
        const bool piped = random() % 5 == 0;
        if (piped) {
            words[3] = "/dev/stdin";
        }
        const int where = piped ? 0 : static_cast<int>(random() % 4);
        const std::string result = where == 1 ? in : scratch + "/out.wav";
        const std::string stdoutPath = where == 3 ? result : scratch + "/.stdout";
        words.insert(words.end(), {"--convert", "-o", where == 3 ? "-" : result});
        unlink((scratch + "/out.wav").c_str());
        const Run run = RunCvnsyn(scratch, words, stdoutPath, piped ? file : Bytes());
        std::string failure;
        Result read;
        if (run.status == -2) {
            failure = "hung";
        } else if (run.status == -1) {
            failure = "died of a signal";
        } else if (run.status != 0) {
            if (!c.truncated || run.err.rfind("cvnsyn: ", 0) != 0) {
                failure = "status " + std::to_string(run.status);
            }
        } else if (!ReadResult(result, read)) {
            failure = "libsndfile cannot read the result";
        } else {
            failure = Compare(c, read, at);
        }
        if (!failure.empty()) {
            ++failures;
            const std::string kept = scratch + "/fail-" + std::to_string(n) + ".wav";
            std::ofstream(kept, std::ios::binary | std::ios::trunc) << file;
            std::printf("case %ld (seed %llu): %s; input %s; cvnsyn said: %s\n", n,
                        static_cast<unsigned long long>(seed), failure.c_str(), kept.c_str(),
                        run.err.c_str());
        }
    }
    std::printf("cvnsyn_wav_fuzz: %ld cases from seed %llu, %d failed\n", count,
                static_cast<unsigned long long>(seed), failures);
    return failures == 0 ? 0 : 1;
}
