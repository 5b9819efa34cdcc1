// An --into file read under its own lock (outfile::FileLock::AcquireFile), so
// that runs editing one file follow each other and none reads a file that
// another writes into:
// - the run's result is renamed over it: FileUse::Replace, from before the
//   first read until the result is in place (OutputFile holds it); its
//   samples are read in place, from the old file, which has no name then
//   and is written by no one;
// - the run's result is copied into it: FileUse::WriteInPlace, held alike;
//   its samples are decoded first, as the copy overwrites them;
// - the run only reads it: FileUse::Read, for as long as samples are read
//   from it (the document holds it); an existing file that the result is
//   copied into is locked (FileUse::WriteInPlace) at the same time, both in
//   the order of their device and inode numbers, so that two runs that each
//   read the other's result never wait for each other.
// A file replaced while the run waited for its lock is read as it is now.
// A file that is only played or drawn is read under FileUse::Read alike.
#pragma once

#include "audiofile/audio_input.h"
#include "audiofile/file_samples.h"
#include "cli/host/audio_output.h"
#include "outfile/file_lock.h"

#include <memory>
#include <string>

namespace cli {

struct LockedInput {
    audiofile::AudioInput input;
    std::unique_ptr<outfile::FileLock> lock; // for LoadSamples; null when OutputFile holds it
    bool inPlace = true;                     // LoadSamples may read its samples in place
};

// Reads the --into file at `path` for a run whose result is `output` (null:
// none); throws CliError.
LockedInput ReadLockedInput(const std::string& path, OutputFile* output);

// An audio file of any format audiofile::FileSamples reads, as frames to play
// or draw, under the file's shared lock: no run copies a result into it
// meanwhile. Its reads throw audiofile::FileError, which ends a run as a
// CliError does.
class AudioFileSamples {
  public:
    // Throws CliError for a file that cannot be locked, FileError for one
    // that cannot be read or holds no audio.
    explicit AudioFileSamples(const std::string& path);
    const audiofile::SampleSource& Source() const { return file_->Source(); }

  private:
    outfile::FileLock lock_; // released after the file is closed
    std::unique_ptr<audiofile::FileSamples> file_;
};

} // namespace cli
