/*
 * Reads what a command asks of its result, refuses bad combinations before the work starts, and
 * then puts the result out step by step. The steps are tied together by `written`, the text naming
 * what is already out: WriteResult returns it, DrawResult adds the picture to it, and the later
 * steps only quote it. An empty `written` means that no file or stream holds the result, which
 * changes both the messages and whether a failed playback is an error.
 */
#include "cli/result_options.h"

#include "cli/cli_error.h"
#include "cli/frequency_axis_options.h"
#include "cli/labels_file.h"
#include "cli/play_command.h"
#include "cli/plot_command.h"
#include "cli/document_stream.h"
#include "cli/file_failure.h"
#include "standin/progress/progress_display.h"

#include <unistd.h>

#include <cstdio>

namespace cli {

// The result keeps pointers into the line's values, so the CommandLine must outlive it.
ResultOptions ReadResultOptions(const CommandLine& line) {
    ResultOptions result;
    result.outPath = LastValue(line, "-o");
    result.play = Given(line, "--play");
    result.plotPath = LastValue(line, "--plot");
    // --labels alone is not enough: labels only accompany a result that is written, played or
    // drawn.
    if (result.outPath == nullptr && !result.play && result.plotPath == nullptr) {
        throw CliError{"no output: give -o OUT (a file, or - for standard output), --play or "
                       "--plot PICTURE"};
    }
    if (result.plotPath != nullptr && !plot::IsPlotPath(*result.plotPath)) {
        throw CliError{"--plot " + *result.plotPath + ": the picture's name ends in .png or .svg"};
    }
    result.device = LastValue(line, "--device");
    if (!result.play && result.device != nullptr) {
        throw CliError{"--device names the device that --play plays on; give --play"};
    }
    result.axis = ReadFrequencyAxis(line);
    // The axis is held by value and cannot show whether it was asked for, so the options
    // themselves are looked up.
    if (result.plotPath == nullptr &&
        (Given(line, "--frequency-axis") || Given(line, "--frequency-range"))) {
        throw CliError{"--frequency-axis and --frequency-range describe the --plot picture; give "
                       "--plot PICTURE"};
    }
    result.labelsPath = LastValue(line, "--labels");
    result.markers = Given(line, "--markers");
    result.quiet = Given(line, "--quiet");
    return result;
}

std::vector<outfile::NamedFile> BesideFiles(const ResultOptions& result) {
    std::vector<outfile::NamedFile> beside;
    if (result.labelsPath != nullptr) {
        beside.push_back({"--labels", *result.labelsPath, STDOUT_FILENO, true});
    }
    if (result.plotPath != nullptr) {
        beside.push_back({"--plot", *result.plotPath, -1, true});
    }
    return beside;
}

void CheckResultFiles(const ResultOptions& result,
                      const std::vector<outfile::NamedFile>& readBefore,
                      const std::vector<outfile::NamedFile>& readAfter) {
    // The order is files read before, then -o, then files read after. The --labels and --plot
    // files go in as the other argument, to be compared with these and with each other.
    std::vector<outfile::NamedFile> others = readBefore;
    if (result.outPath != nullptr) {
        others.push_back({"-o", *result.outPath, STDOUT_FILENO, true});
    }
    others.insert(others.end(), readAfter.begin(), readAfter.end());
    ThrowIfFailed(outfile::CheckSeparateFiles(BesideFiles(result), others));
    if (result.labelsPath != nullptr) {
        CheckLabelsPath(*result.labelsPath);
    }
}

std::string WriteResult(OutputFile* output, const standin::Document& document) {
    output->Write(document);
    // A stream stopped by Ctrl-C says so itself; one sent whole is done.
    if (!output->ToStandardOutput() && standin::ProgressInterrupted()) {
        throw CliError{"cancelled; nothing written", kExitInterrupted};
    }
    output->Commit();
    return output->ToStandardOutput() ? "standard output" : output->Path();
}

std::string DrawResult(const ResultOptions& result, const standin::Document& document,
                       const plot::PlotOrigin& origin, const std::string& name,
                       const std::string& written) {
    try {
        // Needs result.plotPath to be set. The samples carry the written name when there is one,
        // else `name`.
        DrawPicture(DocumentSamples(document, written.empty() ? name : written), origin,
                    *result.plotPath, result.axis);
    } catch (const CliError& error) {
        // The file is there all the same: the message says so.
        throw CliError{written.empty()
                           ? error.message
                           : WasWritten(written) + ", but not the picture: " + error.message};
    }
    // "a.wav" becomes "a.wav and a.png"; with nothing written before, it is just "a.png".
    return written + (written.empty() ? "" : " and ") + *result.plotPath;
}

std::string WasWritten(const std::string& written) {
    // DrawResult joins names with " and ", so finding it here chooses the plural.
    return written +
           (written.find(" and ") != std::string::npos ? " were written" : " was written");
}

void WriteLabelsAfter(const std::string& labelsPath, const audiofile::LabelTable& labels,
                      uint32_t sampleRate, const std::string& written) {
    // WriteLabels reports failure through its returned text, empty on success. The result is
    // already out by now, so the error says what exists besides the missing labels.
    const std::string error = WriteLabels(labelsPath, labels, sampleRate);
    if (!error.empty()) {
        throw CliError{(written.empty() ? "the result was played" : WasWritten(written)) +
                       ", but not its labels: " + error};
    }
}

bool PlayResult(const ResultOptions& result, const standin::Document& document,
                const std::string& name, const std::string& written) {
    bool finished = false;
    try {
        finished = PlayDocument(document, name, !result.quiet,
                                result.device != nullptr ? *result.device : "");
    } catch (const playback::PlaybackUnavailable& unavailable) {
        // Without a written result, playing was the only way to deliver it, so a missing device is
        // an error. Otherwise the user still has the file, and a warning with false is enough.
        if (written.empty()) {
            throw CliError{unavailable.message};
        }
        // The warning goes to standard error because standard output may be carrying the audio of
        // -o -.
        std::fprintf(stderr, "cvnsyn: warning: %s; %s\n", unavailable.message.c_str(),
                     WasWritten(written).c_str());
        return false;
    }
    // A stop by the user ends with the interrupted status even when the file is complete; the
    // message then adds that it was written.
    if (!finished) {
        throw CliError{"playback stopped" + (written.empty() ? "" : "; " + WasWritten(written)),
                       kExitInterrupted};
    }
    return true;
}

} // namespace cli
