// What the line of a render command or of cvnsyn run asks of its result:
// -o OUT, --play on --device, --plot PICTURE with its frequency axis,
// --labels FILE, --markers and --quiet, checked before any work; and the
// steps that put the result out, in the order both take them.
#pragma once

#include "audiofile/label_table.h"
#include "cli/host/audio_output.h"
#include "cli/options/command_line.h"
#include "outfile/separate_files.h"
#include "plot/plot.h"
#include "standin/kernel/documents.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cli {

// Each pointer into the line read, null where it is not given.
struct ResultOptions {
    const std::string* outPath = nullptr;
    bool play = false;
    const std::string* device = nullptr;
    const std::string* plotPath = nullptr;
    plot::FrequencyAxis axis;
    const std::string* labelsPath = nullptr;
    bool markers = false;
    bool quiet = false;
};

// The options of `line`; throws CliError for a result that goes nowhere and
// for an option that describes one not asked for.
ResultOptions ReadResultOptions(const CommandLine& line);

// The files written beside the result: --labels, --plot.
std::vector<outfile::NamedFile> BesideFiles(const ResultOptions& result);

// Throws CliError when --labels or --plot would replace -o's file, a file
// that is read (`readBefore` named before -o, `readAfter` after it) or each
// other, and when --labels cannot be written.
void CheckResultFiles(const ResultOptions& result,
                      const std::vector<outfile::NamedFile>& readBefore,
                      const std::vector<outfile::NamedFile>& readAfter);

// "a.wav was written", "a.wav and a.png were written".
std::string WasWritten(const std::string& written);

// Where the render commands and cvnsyn run put out their results apart.
struct ResultEnding {
    std::string name; // the result's when nothing is written: "simple", "run"
    // The summary once -o's file is written: what it says before the frames
    // ("3 steps, "), and the frames the document held before the render.
    std::string summaryHead;
    int32_t framesBefore = 0;
    // What made the picture, asked only when --plot draws one.
    std::function<plot::PlotOrigin()> origin;
    const audiofile::LabelTable* labels; // for --labels
    // The presets saved once the result is out (`written` names it, "" when
    // it was only played).
    std::function<void(const std::string& written)> savePresets;
    // Whether --play names the result by all that was written ("a.wav and
    // a.png were written") rather than by -o's file alone.
    bool playsAsWritten = false;
};

// The result put out, each step once the one before it succeeded: written
// to `output` (when given) with its summary (unless --quiet), drawn by
// --plot, its --labels written, its presets saved, then played by --play
// (the presets saved after playing when nothing was written). Throws
// CliError as each step does.
void PutOutResult(const ResultOptions& result, const standin::Document& document,
                  OutputFile* output, const ResultEnding& ending);

} // namespace cli
