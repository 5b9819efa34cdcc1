// Running the cvnsyn program as a user does, in a scratch folder of its own
// (which also holds the preset store), and reading audio files back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cli_tests {

struct Result {
    int status = -1; // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
    int64_t peakKiB = 0; // its largest resident size (Start and Finish only)
};

struct Audio {
    int rate = 0;
    int channels = 0;
    int format = 0; // libsndfile's format word
    std::vector<int16_t> samples;
    std::vector<uint32_t> markers; // cue point frames
};

class Scratch {
  public:
    Scratch();
    ~Scratch();
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // Runs cvnsyn with the words (each quoted for the shell); `environment`
    // adds "NAME=value" settings.
    Result Run(const std::vector<std::string>& words,
               const std::vector<std::string>& environment = {}) const;
    // Starts cvnsyn with the words without waiting: its standard output is the
    // pipe `out` (read it), its standard error collected for Finish, SIGINT at
    // its default. `pid` is -1 when it could not start.
    struct Started {
        int pid = -1;
        int out = -1;
    };
    Started Start(const std::vector<std::string>& words) const;
    // Waits for it; `status` is its exit status, or 128 + the signal that
    // ended it (as a shell reports it). `out` is what was left in the pipe.
    Result Finish(Started& started) const;
    // Runs a shell command line in the folder (for the decoders).
    Result Shell(const std::string& commandLine) const;
    // The names in the folder (presets store excluded).
    std::vector<std::string> Files() const;
    static bool IsEmptyFolder(const std::string& path);

  private:
    std::filesystem::path folder_;
};

// Throws nothing: an unreadable file gives rate 0.
Audio ReadAudio(const std::string& path);
// Writes the format of `format` (libsndfile's; 16-bit PCM unless it names
// another subformat; floating-point samples scaled to full scale 1.0), with
// markers.
bool WriteAudio(const std::string& path, int format, int rate, int channels,
                const std::vector<int16_t>& samples, const std::vector<uint32_t>& markers);
std::string ReadBytes(const std::string& path);
// Standard error without the warnings of frequencies that play other than
// asked, for the tests of other messages.
std::string WithoutPlayedFrequencies(const std::string& err);

// The oscillators' formulas, for comparing renders sample for sample.
int64_t GainOf(int32_t amplitudeTenths);
std::vector<int16_t> Sine(uint32_t rate, uint32_t frequency, int64_t gain, int32_t frames);
std::vector<int16_t> Square(uint32_t rate, uint32_t frequency, int64_t gain, int32_t frames);
// Each value twice, for a stereo document.
std::vector<int16_t> Doubled(const std::vector<int16_t>& mono);

} // namespace cli_tests
