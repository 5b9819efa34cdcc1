/*
 * Turns a parsed command line into the list of actions that plays a tool's dialog. Each option is
 * looked up in the tool's table, and its kind of control decides how the value is checked and
 * which action carries it. A value refused here throws while the script is being built, before the
 * caller has any script to play. The script's order matters: preset, options, positional text,
 * insert position, OK.
 */
#include "cli/dialog_answers.h"

#include "cli/cli_error.h"
#include "cli/fm_command.h"
#include "cli/typed_values.h"

#include <cstdio>

namespace cli {

namespace {

using standin::DialogAction;

// Control 0 is for actions tied to no single control, such as loading a preset or accepting.
DialogAction Action(DialogAction::Kind kind, int control = 0) {
    DialogAction action{kind};
    action.control = control;
    return action;
}

// The reference points into `option.choices`. The list of words is complete only when the loop
// runs out, which is when the message needs it.
const Choice& FindChoice(const ToolOption& option, const std::string& word) {
    std::string words;
    for (const Choice& choice : option.choices) {
        if (choice.word == word) {
            return choice;
        }
        words += (words.empty() ? "" : ", ") + choice.word;
    }
    throw CliError{option.name + ": '" + word + "' is not one of " + words};
}

// A maxLength of 0 means no limit. With a limit of 8, eight characters pass and nine throw.
void CheckLength(const ToolOption& option, const std::string& value) {
    if (option.maxLength != 0 && value.size() > option.maxLength) {
        throw CliError{option.name + ": '" + value + "' is longer than the " +
                       std::to_string(option.maxLength) + " characters the dialog takes"};
    }
}

// Clicks the check box when it is not in `state`, as a user who wants it so.
DialogAction SetCheckBox(int control, int state) {
    DialogAction action = Action(DialogAction::Inspect, control);
    // The state is read when the action runs, after any preset has loaded, because a click
    // toggles: clicking a box already in the wanted state would undo it. BM_CLICK also notifies
    // the dialog as a real click does, which setting the check mark directly would not.
    action.inspect = [control, state](HWND dialog) {
        const bool checked = IsDlgButtonChecked(dialog, control) == BST_CHECKED;
        if (checked != (state != 0)) {
            SendDlgItemMessageA(dialog, control, BM_CLICK, 0, 0);
        }
    };
    return action;
}

// Gives the one action that enters `value`; throws CliError when the value fails its check.
DialogAction Answer(const ToolOption& option, const std::string& value) {
    switch (option.action) {
    case ControlAction::TypeNumber: {
        CheckLength(option, value);
        if (!IsDialogNumber(value)) {
            throw CliError{option.name + ": '" + value + "' is not a number"};
        }
        DialogAction action = Action(DialogAction::TypeText, option.control);
        action.text = value;
        return action;
    }
    case ControlAction::TypeText: {
        CheckLength(option, value);
        DialogAction action = Action(DialogAction::TypeText, option.control);
        action.text = value;
        return action;
    }
    case ControlAction::DragFader: {
        DialogAction action = Action(DialogAction::Drag, option.control);
        action.position = ParseDecibelTenths(option.name, value);
        return action;
    }
    case ControlAction::PickEntry: {
        DialogAction action = Action(DialogAction::PickComboText, option.control);
        action.text = FindChoice(option, value).entryText;
        return action;
    }
    // Each choice is a radio button of its own, so the control comes from the choice and not from
    // the option.
    case ControlAction::ClickRadio:
        return Action(DialogAction::Click, FindChoice(option, value).control);
    // The wanted state belongs to the option itself; `value` is not read.
    case ControlAction::SetCheck:
        return SetCheckBox(option.control, option.checkState);
    case ControlAction::DragPosition: {
        DialogAction action = Action(DialogAction::Drag, option.control);
        action.position = static_cast<int32_t>(
            ParseWholeNumber(option.name, value, option.minimum, option.maximum));
        return action;
    }
    case ControlAction::FmOperator:
        break; // several actions: DialogAnswers plays them
    }
    // FmOperator ends here, so DialogAnswers must take such options out before calling.
    throw CliError{option.name + ": not understood"};
}

const ToolOption* FindOption(const ToolCommand& tool, const std::string& name) {
    for (const ToolOption& option : tool.options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace

std::string InsertPositionEntry(const std::string& word) {
    if (word == "start") {
        return "Start of file";
    }
    if (word == "end") {
        return "End of file";
    }
    if (word == "cursor") {
        return "Cursor";
    }
    throw CliError{"--at: '" + word + "' is not one of start, end, cursor"};
}

// The preset goes first so that the values given land on top of it. An option used twice is played
// twice, and the later value is the one left in the control.
standin::DialogScript DialogAnswers(const ToolCommand& tool, const CommandLine& line,
                                    const PresetChoice& preset) {
    standin::DialogScript script;
    if (preset.kind == PresetChoice::BuiltIn) {
        DialogAction load = Action(DialogAction::LoadPreset);
        load.value = preset.row;
        script.push_back(load);
    } else if (preset.kind == PresetChoice::Stored) {
        DialogAction load = Action(DialogAction::LoadStored);
        load.text = preset.name;
        script.push_back(load);
    }
    for (const OptionUse& use : line.options) {
        // Null for options that are not in the tool's table, such as --at, which is read by name
        // further down.
        const ToolOption* option = FindOption(tool, use.name);
        if (option != nullptr && option->action == ControlAction::FmOperator) {
            for (DialogAction& action : FmOperatorActions(ParseFmOperator(use.value))) {
                script.push_back(std::move(action));
            }
        } else if (option != nullptr) {
            script.push_back(Answer(*option, use.value));
        }
    }
    if (tool.positionalEdit != 0 && !line.positional.empty()) {
        const std::string& text = line.positional.front();
        // Unlike an option's value, positional text over the limit brings a warning and not an
        // error.
        if (text.size() > tool.positionalLimit) {
            std::fprintf(stderr,
                         "cvnsyn: the %s is limited to %zu characters; the rest is dropped\n",
                         tool.positionalName.c_str(), tool.positionalLimit);
        }
        DialogAction type = Action(DialogAction::TypeText, tool.positionalEdit);
        type.text = text;
        script.push_back(type);
    }
    if (const std::string* at = LastValue(line, "--at")) {
        DialogAction pick = Action(DialogAction::PickComboText, tool.insertList);
        pick.text = InsertPositionEntry(*at);
        script.push_back(pick);
    }
    script.push_back(Action(DialogAction::Accept));
    return script;
}

} // namespace cli
