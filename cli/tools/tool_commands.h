// The tools that cvnsyn renders, as data: the command word, the tool-table row
// it runs (found by its menu text), its options (the fields of the tool's own
// field table, tools/<tool>/<prefix>_fields.h) and the hooks where a tool does
// more than set its fields.
#pragma once

#include "cli/cli_error.h"
#include "cli/options/command_line.h"
#include "cli/tools/fm_operator.h"
#include "cli/tools/record_view.h"
#include "standin/dialog/preset_dialog_script.h"
#include "tools/tool_fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace audiofile {
struct Label; // audiofile/label_table.h
}

namespace cli {

struct ToolOption {
    std::string name; // "--frequency", "--no-fade"
    const ToolField* field;
    int checkState; // Check: the state the option asks for
};

// What one run asks of its tool, read from its command line once.
struct ToolRequest {
    CommandLine line;
    std::vector<standin::DialogAction> answers; // the options' actions, in the order given
    std::vector<FmOperatorEdit> operators;      // each --operator, as given
    std::vector<CliError> refused;              // the values the dialog could not take
};

// Where a tool does more than set the fields of its table; null where it does not.
struct ToolHooks {
    // Whether checkStart needs the record the run starts from: the preset is
    // then looked up (with its record) before the dialog opens.
    bool (*needsStartRecord)(const CommandLine& line);
    // Before the dialog opens, with the record the run starts from (the
    // preset's, else the default): throws CliError for what the dialog could
    // not take.
    void (*checkStart)(const ToolRequest& request, const RecordView& start);
    // The changes the dialog's validation made to the values of the tool's
    // own options, and what the tool will skip, each as one warning.
    void (*addChanges)(const ToolRequest& request, const RecordView& validated,
                       std::vector<std::string>* changes);
    // Why the validated record renders nothing; "" when it renders something.
    std::string (*nothingToRender)(const RecordView& validated);
    // Why the accepted record rendered nothing or not all it should at
    // `sampleRate` where the plug-in said nothing; "" when there is nothing
    // to say.
    std::string (*renderProblem)(const RecordView& accepted, uint32_t sampleRate);
    // A preset's lines before and after the command line that gives it.
    std::string (*presetHeading)(const RecordView& preset);
    std::string (*presetTail)(const RecordView& preset);
    // The frequencies of the validated record that play other than asked at
    // `sampleRate` (a cycle is a whole number of frames), each as one warning.
    void (*addPlayedFrequencies)(const RecordView& validated, uint32_t sampleRate,
                                 std::vector<std::string>* warnings);
    // The labels of what the validated record rendered at `insertStart` for
    // `insertCount` frames, beside the step's own, from the host's log of
    // the run (the tool's reports of its progress).
    void (*addLabels)(const RecordView& validated, uint32_t sampleRate, int32_t insertStart,
                      int32_t insertCount, std::vector<audiofile::Label>* labels);
    // Whether the tool passes over its samples more than once.
    bool rereadsSamples;
    // The tool's help below its options.
    std::string (*helpTail)();
};

struct ToolCommand {
    std::string command;     // "simple"
    std::string summary;     // what it does, in --help's list of commands
    std::string itemText;    // the tool row's menu item, "Simple..."
    std::string fieldFormat; // the record's, as its dialog request gives it
    uint32_t fieldCount;
    uint32_t insertField; // the record's insert position
    int insertList;       // the dialog's insert-position combo
    std::vector<ToolOption> options;
    const ToolField* positional; // the field the word after the options sets (null: none)
    std::string usage;           // the synopsis and the tool's own options, for --help
    ToolHooks hooks;
};

const std::vector<ToolCommand>& ToolCommands();
// Null for a word that names no tool.
const ToolCommand* FindToolCommand(const std::string& command);
// The command that runs a tool-table row, by its menu text; null if none.
const ToolCommand* ToolCommandForItem(const std::string& itemText);
// The tool's synopsis after `prefix` ("usage: cvnsyn simple "): its options
// from its field table, the common options, its word after the options and
// -o OUT, wrapped before an item that would pass column `width` (-o OUT stays
// on the last line), each further line indented under the first item.
std::string ToolSynopsis(const ToolCommand& tool, const std::string& prefix, size_t width);
// The words of a field's choices with `separator` between them, and `last`
// before the last one: "sine, square, ... or absolute-sine".
std::string ChoiceWords(const ToolField& field, const char* separator = ", ",
                        const char* last = ", ");
// The help of `field` (ToolField::help) with each {name} filled in.
std::string FieldHelp(const ToolField& field);
// Whether `word` names `choice`, in any case ("MF", "Sine").
bool IsChoiceWord(const FieldChoice& choice, const std::string& word);
// The option of `tool` named `name`; null if none.
const ToolOption* FindToolOption(const ToolCommand& tool, const std::string& name);

// The tools' own hooks (cli/tools/simple_command.cpp, cli/tools/tone_command.cpp,
// cli/tools/fm_command.cpp).
extern const ToolHooks kSimpleHooks;
extern const ToolHooks kToneHooks;
extern const ToolHooks kFmHooks;

} // namespace cli
