// The tools that cvnsyn renders, as data: the command word, the tool-table row
// it runs (found by its menu text), and how each of its options reaches the
// tool's dialog (which control, and what a user does there).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

enum class ControlAction {
    TypeNumber,   // types the value into edit `control` (a number the dialog parses)
    TypeText,     // types the value into edit `control` as it is
    DragFader,    // drags fader `control` to the value in tenths of a dB
    PickEntry,    // picks the entry of combo `control` named by the chosen word
    ClickRadio,   // clicks the radio button that the chosen word names
    SetCheck,     // clicks check box `control` when it is not already in `checkState`
    DragPosition, // drags trackbar `control` to a whole number, minimum..maximum
    FmOperator,   // the FM dialog's actions on one operator (cli/fm_command.h)
};

struct Choice {
    std::string word;      // as given on the command line
    std::string entryText; // PickEntry: the combo entry's text
    int control;           // ClickRadio: the button's id
};

struct ToolOption {
    std::string name; // "--frequency"
    ControlAction action;
    int control;
    std::string valueName; // "HZ" in the help; empty for an option without value
    size_t maxLength;      // TypeNumber/TypeText: longest text the dialog takes (0: any)
    std::vector<Choice> choices;
    int checkState;      // SetCheck: the state the option asks for
    int64_t minimum = 0; // DragPosition: the values the option takes
    int64_t maximum = 0;
};

struct ToolCommand {
    std::string command;  // "simple"
    std::string itemText; // the tool row's menu item, "Simple..."
    int insertList;       // the dialog's insert-position combo
    std::vector<ToolOption> options;
    int positionalEdit; // edit that takes the positional word (0: none)
    std::string positionalName;
    size_t positionalLimit; // what the edit keeps of it
    std::string usage;      // the synopsis and the tool's own options, for --help
};

const std::vector<ToolCommand>& ToolCommands();
// Null for a word that names no tool.
const ToolCommand* FindToolCommand(const std::string& command);
// The command that runs a tool-table row, by its menu text; null if none.
const ToolCommand* ToolCommandForItem(const std::string& itemText);

} // namespace cli
