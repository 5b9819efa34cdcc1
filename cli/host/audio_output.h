// Where the result goes: a file in the format its extension names, written as
// 16-bit PCM into a temporary file and put in place only when complete
// (outfile::OutputTarget says how), or a WAV stream on standard output ("-"). Never a
// partial file.
#pragma once

#include "audiofile/carried_metadata.h"
#include "audiofile/output_format.h"
#include "audiofile/sndfile_output.h"
#include "outfile/file_lock.h"
#include "outfile/output_target.h"
#include "outfile/replacement_file.h"
#include "standin/kernel/documents.h"

#include <memory>
#include <string>
#include <utility>

namespace audiofile {
class LabelTable;
} // namespace audiofile

namespace cli {

class OutputFile {
  public:
    // "-": standard output (refused on a terminal). Otherwise checks the
    // target and its extension (a FIFO or device without one takes a WAV
    // stream) and creates the temporary file; throws CliError, or
    // audiofile::FileError for a name of no format it writes.
    explicit OutputFile(const std::string& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts the file for audio of that rate and channel count, before any
    // rendering, so that a format that cannot hold it fails first; throws
    // audiofile::FileError.
    void Open(uint32_t sampleRate, int32_t channels);
    // What the --into file carries beside its audio, written with it where the
    // format can hold it and named in a warning where it cannot.
    void Carry(audiofile::CarriedMetadata metadata) { carried_ = std::move(metadata); }
    // The insertion the render made, in frames, for what the --into file
    // carries at positions in its audio.
    void MoveWithInsertion(int64_t firstFrame, int64_t frames) {
        audiofile::MoveWithInsertion(carried_, firstFrame, frames);
    }
    // Gives the new, empty `document` the output's own file to keep its
    // samples in, after room for the header, where the result is a WAV file
    // that replaces or creates its target; nothing otherwise (a stream,
    // another format, a file written in place). Then a render that leaves its
    // samples there in one stretch, in order, is not copied: Write puts the
    // header before them and the chunks after them. `memory`: the document
    // keeps its first bytes in memory all the same (for renders that pass
    // over their samples more than once), and goes to the file beyond them.
    void HoldSamplesOf(standin::Document* document, bool memory);
    // The labels of a run, written as markers after the document's own
    // (--markers), read from `labels` as Write writes them: it outlives Write.
    void AddMarkers(const audiofile::LabelTable* labels) { addedMarkers_ = labels; }
    // Writes the document's samples and markers (the document Open was for)
    // and reads the written header back; throws CliError, or
    // audiofile::FileError for what the format or the file does not take.
    void Write(const standin::Document& document);
    // The lock of the file the result goes to (FileLock::AcquireFile), taken
    // before the run read anything: held until the result is in place, so
    // that other runs writing the file wait for this one (and its copy in
    // place waits for no lock again).
    void HoldLock(std::unique_ptr<outfile::FileLock> lock);
    // Puts the written file in place (and releases the lock); throws CliError.
    void Commit();
    // Removes what was written (nothing stays behind).
    void Discard();

    bool ToStandardOutput() const { return path_ == "-"; }
    const std::string& Path() const { return path_; }
    const outfile::OutputTarget& Target() const { return target_; }

  private:
    void WriteWithLibsndfile(const standin::Document& document, uint64_t dataBytes);
    bool WriteAroundHeldSamples(const standin::Document& document);

    std::string path_;
    outfile::OutputTarget target_;
    outfile::ReplacementFile temporary_;
    audiofile::OutputFormat format_{};
    audiofile::SndfileOutput file_; // writes into temporary_.fd (not a WAV)
    bool written_ = false;
    bool holds_ = false; // temporary_ is the document's storage too
    audiofile::CarriedMetadata carried_;
    const audiofile::LabelTable* addedMarkers_ = nullptr;
    std::unique_ptr<outfile::FileLock> lock_;
};

} // namespace cli
