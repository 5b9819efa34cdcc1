// What the line of a render command or of cvnsyn run asks of its result:
// -o OUT, --play on --device, --plot PICTURE with its frequency axis,
// --labels FILE, --markers and --quiet, checked before any work; and the
// steps that put the result out, in the order both take them.
#pragma once

#include "cli/audio_output.h"
#include "cli/command_line.h"
#include "audiofile/label_table.h"
#include "outfile/separate_files.h"
#include "plot/plot.h"
#include "standin/kernel/documents.h"

#include <cstdint>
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

// Writes the document to `output` and puts it in place; the name the
// messages give it ("standard output" for -o -). Throws CliError (exit 130)
// when Ctrl-C stopped the writing of a file.
std::string WriteResult(OutputFile* output, const standin::Document& document);

// Draws --plot once the result is out (`written` names it, "": the
// picture is all there is, drawn as `name`); `written` with the picture
// added. Throws CliError, saying what was written all the same.
std::string DrawResult(const ResultOptions& result, const standin::Document& document,
                       const plot::PlotOrigin& origin, const std::string& name,
                       const std::string& written);

// "a.wav was written", "a.wav and a.png were written".
std::string WasWritten(const std::string& written);

// Writes --labels once the result is out (`written` names it, "" when played).
void WriteLabelsAfter(const std::string& labelsPath, const audiofile::LabelTable& labels,
                      uint32_t sampleRate, const std::string& written);

// --play of a result once it is out (`written` names it, "" when it is only
// heard), as `name`. True when it played to its end; false when no device
// could play it after it was written, which a warning says. Throws CliError
// when nothing was written and nothing can play it, and when Ctrl-C stopped
// it (exit 130).
bool PlayResult(const ResultOptions& result, const standin::Document& document,
                const std::string& name, const std::string& written);

} // namespace cli
