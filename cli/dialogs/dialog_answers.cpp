/*
 * Turns a command line into dialog actions in two stages. The first reads the options into a
 * request, collecting refused values instead of stopping at them, and the caller chooses when to
 * raise the first of these. The second builds the script from that request: preset, option
 * answers, positional text, insert position, OK. Between the stages the request carries its own
 * copy of the command line, because the positional words and --at are read only in the second.
 */
#include "cli/dialogs/dialog_answers.h"

#include "cli/cli_error.h"
#include "cli/options/typed_values.h"

#include <cstdio>

namespace cli {

namespace {

using standin::DialogAction;

DialogAction Action(DialogAction::Kind kind, int control = 0) {
    DialogAction action{kind};
    action.control = control;
    return action;
}

// The reference points into the field's own table of choices, so it stays valid after the call.
const FieldChoice& FindChoice(const ToolOption& option, const std::string& word) {
    const ToolField& field = *option.field;
    for (uint32_t i = 0; i < field.choiceCount; ++i) {
        if (IsChoiceWord(field.choices[i], word)) {
            return field.choices[i];
        }
    }
    throw CliError{option.name + ": '" + word + "' is not one of " + ChoiceWords(field)};
}

// A typedLength of 0 means the field sets no limit; a value of exactly that length still passes.
void CheckLength(const ToolOption& option, const std::string& value) {
    const size_t longest = option.field->typedLength;
    if (longest != 0 && value.size() > longest) {
        throw CliError{option.name + ": '" + value + "' is longer than the " +
                       std::to_string(longest) + " characters the dialog takes"};
    }
}

// Clicks the check box when it is not in `state`, as a user who wants it so.
DialogAction SetCheckBox(int control, int state) {
    DialogAction action = Action(DialogAction::Inspect, control);
    // Runs inside the dialog, when a preset may already have set the box. It therefore looks
    // before clicking: with state 1, an unchecked box gets one click and a checked one none. The
    // click is sent as a message so that the dialog's own handling of the button runs.
    action.inspect = [control, state](HWND dialog) {
        const bool checked = IsDlgButtonChecked(dialog, control) == BST_CHECKED;
        if (checked != (state != 0)) {
            SendDlgItemMessageA(dialog, control, BM_CLICK, 0, 0);
        }
    };
    return action;
}

// Makes one action for one value and throws CliError on a bad one; ReadToolRequest catches that.
DialogAction Answer(const ToolOption& option, const std::string& value) {
    const ToolField& field = *option.field;
    switch (field.control) {
    case FieldControl::Number: {
        CheckLength(option, value);
        if (!IsDialogNumber(value)) {
            throw CliError{option.name + ": '" + value + "' is not a number"};
        }
        DialogAction action = Action(DialogAction::TypeText, field.controlId);
        action.text = value;
        return action;
    }
    case FieldControl::Text: {
        CheckLength(option, value);
        DialogAction action = Action(DialogAction::TypeText, field.controlId);
        action.text = value;
        return action;
    }
    case FieldControl::Fader: {
        DialogAction action = Action(DialogAction::Drag, field.controlId);
        action.position = ParseDecibelTenths(option.name, value);
        return action;
    }
    case FieldControl::List: {
        DialogAction action = Action(DialogAction::PickComboText, field.controlId);
        action.text = FindChoice(option, value).entry;
        return action;
    }
    // A radio field has one button per choice, so the button's id comes from the choice found.
    case FieldControl::Radio:
        return Action(DialogAction::Click, FindChoice(option, value).control);
    case FieldControl::Check:
        // The state comes from the option; `value` plays no part.
        return SetCheckBox(field.controlId, option.checkState);
    case FieldControl::Trackbar: {
        DialogAction action = Action(DialogAction::Drag, field.controlId);
        action.position = static_cast<int32_t>(
            ParseWholeNumber(option.name, value, field.minimum, field.maximum));
        return action;
    }
    case FieldControl::Envelope:
    case FieldControl::Operator:
        break; // several actions: ReadToolRequest plays them
    }
    throw CliError{option.name + ": not understood"};
}

} // namespace

// The word typed and the list's entry are separate columns of the choice table, and the entry is
// what the combo box is searched for. The words tried are gathered on the way for the message.
std::string InsertPositionEntry(const std::string& word) {
    std::string words;
    for (const FieldChoice& choice : kInsertChoices) {
        if (IsChoiceWord(choice, word)) {
            return choice.entry;
        }
        words += (words.empty() ? "" : ", ") + std::string(choice.word);
    }
    throw CliError{"--at: '" + word + "' is not one of " + words};
}

// Goes over the options twice, because operators have to be known together before their ratios can
// be resolved. `start` is the record those ratios fall back on.
ToolRequest ReadToolRequest(const ToolCommand& tool, const CommandLine& line,
                            const RecordView& start) {
    ToolRequest request;
    request.line = line;
    for (const OptionUse& use : line.options) {
        const ToolOption* option = FindToolOption(tool, use.name);
        if (option != nullptr && option->field->control == FieldControl::Operator) {
            // This call is outside the try block below, so a CliError from it leaves the function
            // at once and is not collected.
            request.operators.push_back(ParseFmOperator(use.value));
        }
    }
    if (!request.operators.empty()) {
        // The first operator's frequency in `start` is the base handed over; 0 is passed when that
        // record does not hold all the FM fields, which also keeps FmOperatorOf from reading it.
        ResolveFmRatios(&request.operators,
                        start.Holds(kFmFieldCount) ? FmOperatorOf(start, 0).frequency : 0);
    }
    // The fields of the tool's table in the order given, then the groups (an
    // operator's radio button is enabled by the configuration set before it).
    for (const OptionUse& use : line.options) {
        const ToolOption* option = FindToolOption(tool, use.name);
        // Options outside the tool's table, such as --at, are left for DialogAnswers to read from
        // the stored line.
        if (option == nullptr || option->field->control == FieldControl::Operator) {
            continue;
        }
        try {
            // A refusal costs only its own answer. If the first of three values is too long, the
            // request ends with one refusal and two answers.
            request.answers.push_back(Answer(*option, use.value));
        } catch (const CliError& refusal) {
            request.refused.push_back(refusal);
        }
    }
    for (const FmOperatorEdit& edit : request.operators) {
        for (DialogAction& action : FmOperatorActions(edit)) {
            request.answers.push_back(std::move(action));
        }
    }
    return request;
}

// Raises the earliest refusal in command-line order. DialogAnswers does not look at refusals, so
// call this first where a bad value must stop the run.
void ThrowRefusedValue(const ToolRequest& request) {
    if (!request.refused.empty()) {
        throw request.refused.front();
    }
}

// The preset leads so that the answers change what it loaded, and Accept must come last because it
// closes the dialog. A bad --at word throws from here.
standin::DialogScript DialogAnswers(const ToolCommand& tool, const ToolRequest& request,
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
    script.insert(script.end(), request.answers.begin(), request.answers.end());
    const CommandLine& line = request.line;
    if (tool.positional != nullptr && !line.positional.empty()) {
        const std::string& text = line.positional.front();
        const size_t limit = tool.positional->typedLength;
        // Text over the limit is announced but still goes into the action whole; an option's value
        // of that length would be refused.
        if (text.size() > limit) {
            std::fprintf(stderr,
                         "cvnsyn: the %s is limited to %zu characters; the rest is dropped\n",
                         tool.positional->valueName, limit);
        }
        DialogAction type = Action(DialogAction::TypeText, tool.positional->controlId);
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
