#include "cli/render/result_options.h"

#include "cli/cli_error.h"
#include "cli/host/document_stream.h"
#include "cli/host/file_failure.h"
#include "cli/options/frequency_axis_options.h"
#include "cli/render/labels_file.h"
#include "cli/render/play_command.h"
#include "cli/render/plot_command.h"
#include "outfile/content_output.h"
#include "outfile/replacement_file.h"
#include "standin/progress/progress_display.h"

#include <unistd.h>

#include <cstdio>

namespace cli {

ResultOptions ReadResultOptions(const CommandLine& line) {
    ResultOptions result;
    result.outPath = LastValue(line, "-o");
    result.play = Given(line, "--play");
    result.plotPath = LastValue(line, "--plot");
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
    std::vector<outfile::NamedFile> others = readBefore;
    if (result.outPath != nullptr) {
        others.push_back({"-o", *result.outPath, STDOUT_FILENO, true});
    }
    others.insert(others.end(), readAfter.begin(), readAfter.end());
    const std::vector<outfile::NamedFile> beside = BesideFiles(result);
    ThrowIfFailed(outfile::CheckSeparateFiles(beside, others));
    // Each written as -o is (outfile/content_output.h), "-" aside.
    for (const outfile::NamedFile& file : beside) {
        const outfile::FileResult checked = file.name == "-" && file.dash >= 0
                                                ? outfile::Done()
                                                : outfile::CheckContentOutput(file.name);
        if (!checked.Ok()) {
            throw CliError{file.what + ": " + checked.message};
        }
    }
}

namespace {

// Whether `written` names more than one file ("a.wav and a.png").
bool NamesSeveral(const std::string& written) {
    return written.find(" and ") != std::string::npos;
}

} // namespace

std::string WasWritten(const std::string& written) {
    return written + (NamesSeveral(written) ? " were written" : " was written");
}

namespace {

// Writes the document to `output` and puts it in place; the name the
// messages give it ("standard output" for -o -). Throws CliError (exit 130)
// when Ctrl-C stopped the writing of a file.
std::string WriteResult(OutputFile* output, const standin::Document& document) {
    output->Write(document);
    // A stream stopped by Ctrl-C says so itself; one sent whole is done.
    if (!output->ToStandardOutput() && standin::ProgressInterrupted()) {
        throw CliError{"cancelled; nothing written", kExitInterrupted};
    }
    output->Commit();
    return output->ToStandardOutput() ? "standard output" : output->Path();
}

// Draws --plot once the result is out (`written` names it, "": the
// picture is all there is, drawn as `name`); `written` with the picture
// added. Throws CliError, saying what was written all the same.
std::string DrawResult(const ResultOptions& result, const standin::Document& document,
                       const plot::PlotOrigin& origin, const std::string& name,
                       const std::string& written) {
    try {
        DrawPicture(DocumentSamples(document, written.empty() ? name : written), origin,
                    *result.plotPath, result.axis);
    } catch (const CliError& error) {
        // The file is there all the same: the message says so.
        throw CliError{written.empty()
                           ? error.message
                           : WasWritten(written) + ", but not the picture: " + error.message};
    }
    return written + (written.empty() ? "" : " and ") + *result.plotPath;
}

// Writes --labels once the result is out (`written` names it, "" when played).
void WriteLabelsAfter(const std::string& labelsPath, const audiofile::LabelTable& labels,
                      uint32_t sampleRate, const std::string& written) {
    const std::string error = WriteLabels(labelsPath, labels, sampleRate);
    if (!error.empty()) {
        throw CliError{(written.empty() ? "the result was played" : WasWritten(written)) +
                       ", but not its labels: " + error};
    }
}

// --play of a result once it is out (`written` names it, "" when it is only
// heard), as `name`. True when it played to its end; false when no device
// could play it after it was written, which a warning says. Throws CliError
// when nothing was written and nothing can play it, and when Ctrl-C stopped
// it (exit 130).
bool PlayResult(const ResultOptions& result, const standin::Document& document,
                const std::string& name, const std::string& written) {
    bool finished = false;
    try {
        finished = PlayDocument(document, name, !result.quiet,
                                result.device != nullptr ? *result.device : "");
    } catch (const playback::PlaybackUnavailable& unavailable) {
        if (written.empty()) {
            throw CliError{unavailable.message};
        }
        std::fprintf(stderr, "cvnsyn: warning: %s; %s\n", unavailable.message.c_str(),
                     WasWritten(written).c_str());
        return false;
    }
    if (!finished) {
        throw CliError{"playback stopped" + (written.empty() ? "" : "; " + WasWritten(written)),
                       kExitInterrupted};
    }
    return true;
}

// "cvnsyn: a.wav: 44100 frames inserted; 44100 frames (1.000 s) at 44100
// Hz, mono", the ending's head before the frames.
void PrintSummary(const std::string& written, const ResultEnding& ending,
                  const standin::Document& document) {
    const int32_t frames = standin::FrameCount(&document);
    const uint32_t rate = document.context.sampleRate;
    std::fprintf(stderr, "cvnsyn: %s: %s%d frames inserted; %d frames (%.3f s) at %u Hz, %s\n",
                 written.c_str(), ending.summaryHead.c_str(), frames - ending.framesBefore, frames,
                 static_cast<double>(frames) / rate, rate,
                 document.context.channels == 1 ? "mono" : "stereo");
}

// What an ending signal says from now on: that `written` stays written.
void NoteWritten(const std::string& written) {
    outfile::SetSignalNote(("\ncvnsyn: interrupted; " + WasWritten(written) +
                            ", but nothing after " + (NamesSeveral(written) ? "them" : "it") + "\n")
                               .c_str());
}

} // namespace

void PutOutResult(const ResultOptions& result, const standin::Document& document,
                  OutputFile* output, const ResultEnding& ending) {
    std::string written; // what was written, for the messages
    std::string outName; // the name of -o's file
    if (output != nullptr) {
        written = outName = WriteResult(output, document);
        NoteWritten(written);
        if (!result.quiet) {
            PrintSummary(written, ending, document);
        }
    }
    if (result.plotPath != nullptr) {
        written = DrawResult(result, document, ending.origin(), ending.name, written);
        NoteWritten(written);
    }
    if (result.labelsPath != nullptr) {
        WriteLabelsAfter(*result.labelsPath, *ending.labels, document.context.sampleRate, written);
    }
    if (!written.empty()) {
        // Saved only now, so that a run that fails or is cancelled changes nothing.
        ending.savePresets(written);
    }
    const std::string& played = output == nullptr       ? ending.name
                                : ending.playsAsWritten ? written
                                                        : outName;
    if (result.play && PlayResult(result, document, played, written) && written.empty()) {
        ending.savePresets("");
    }
}

} // namespace cli
