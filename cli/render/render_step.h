// A render is a step: its command line checked, prepared (its preset and
// values read), then rendered into a document by the tool, as a user who
// answers its dialog. cvnsyn simple|dtmf|fm renders one (cli/render/render_command.h),
// cvnsyn run many into one document (cli/render/run_command.h).
#pragma once

#include "audiofile/label_table.h"
#include "cli/dialogs/accepted_record.h"
#include "cli/host/audio_output.h"
#include "cli/host/plugin_host.h"
#include "cli/options/command_line.h"
#include "cli/render/labels.h"
#include "cli/tools/tool_commands.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// The options a render command of `tool` knows.
std::vector<OptionName> RenderOptions(const ToolCommand& tool);

// A step ready to render: its preset found and its values read.
struct PreparedStep {
    const ToolCommand* tool;
    const ToolEntry* entry;
    CommandLine line;
    ToolRequest request;
    PresetChoice preset;
};

// What a step rendered: its record, its insertion and (when asked) its labels.
struct RenderedStep {
    AcceptedRecord accepted;
    bool hasInsertion = false;
    int32_t insertStart = 0;
    int32_t insertCount = 0;
    std::vector<Label> labels;
};

// Each throws CliError with the command's own message.
// The checks of a step's line that need neither plug-in nor document.
void CheckStepLine(const ToolCommand& tool, const CommandLine& line);
// The tool's row in the loaded plug-in.
const ToolEntry& FindToolEntry(const ToolCommand& tool);
// The document a line starts: its --into file (its metadata carried by
// `output`, when given) or a new one of its --rate and --channels.
DocumentPtr MakeStartDocument(const CommandLine& line, OutputFile* output);
// `output` (when given) opened for the document, and the document's window
// over its samples set for the renders.
void OpenForRenders(standin::Document* document, OutputFile* output);
// The document's cursor: the line's --cursor, checked against its length, else 0.
void SetCursor(const CommandLine& line, standin::Document* document);
// The preset and values of a line, looked up with `document`'s rate.
PreparedStep PrepareStep(const ToolCommand& tool, const ToolEntry& entry, const CommandLine& line,
                         standin::Document* document);
// A warning prefix that prints no warnings.
extern const char kNoWarnings[];
// Runs the tool on `document` as a user who answers its dialog; every check
// of what it rendered. `withLabels`: the step's labels too. The dialog's
// changes to the values are warnings that begin with `warningPrefix`
// (kNoWarnings: none).
RenderedStep RenderStep(const PreparedStep& step, standin::Document* document, bool quiet,
                        bool withLabels, const std::string& warningPrefix = "");
// The --save-preset of a line, once its result is out (`written` names it).
void SaveStepPreset(const CommandLine& line, const AcceptedRecord& accepted,
                    const std::string& written);
} // namespace cli
