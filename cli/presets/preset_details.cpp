#include "cli/presets/preset_details.h"

#include "cli/cli_error.h"
#include "cli/host/plugin_host.h"
#include "cli/options/common_options.h"
#include "cli/options/typed_values.h"
#include "cli/tools/record_view.h"
#include "host/cvnkrn32.h"
#include "host/level_floor.h"
#include "host/preset_messages.h"
#include "standin/kernel/documents.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace cli {

namespace {

// Presets are read on a document of the highest rate cvnsyn makes
// (kMaxDocumentRate), so that the dialog's validation (sent as a user's
// dialog would) clamps what is out of range without narrowing any frequency
// a document can hold.

struct FoundPreset {
    std::string title; // how the preset is named in the heading
    std::vector<unsigned char> record;
    std::string fieldFormat; // the dialog request's
};

// The record of the preset named `wanted`, as the dialog loads it (built-in:
// 0x600 with its row) or as the store holds it, then validated by the dialog
// (0x602).
FoundPreset FindPreset(const ToolEntry& tool, const std::string& wanted) {
    DocumentPtr document(standin::CreateDocument(kMaxDocumentRate, 1));
    PresetLookup lookup = LookUpPreset(tool, document.get(), &wanted, true);
    if (!lookup.listing.dialogRan) {
        throw CliError{"the tool \"" + std::string(tool.itemText) + "\" is not available yet"};
    }
    FoundPreset found;
    if (lookup.choice.kind == PresetChoice::None && !lookup.listing.storeError.empty()) {
        throw CliError{"presets: " + lookup.listing.storeError};
    }
    if (lookup.choice.kind == PresetChoice::None) {
        const std::string nearest = NearestPresetName(lookup.listing, wanted);
        throw CliError{"presets: " + std::string(tool.itemText) +
                       " has no built-in or saved preset \"" + wanted + "\"" +
                       (nearest.empty() ? "" : "; did you mean \"" + nearest + "\"?") +
                       " (see cvnsyn presets)"};
    }
    for (const BuiltInPreset& preset : lookup.listing.presets) {
        if (lookup.choice.kind == PresetChoice::BuiltIn && preset.row == lookup.choice.row) {
            found.title = "built-in preset " + std::to_string(preset.row) +
                          (preset.name.empty() ? " (default)" : ": " + preset.name);
        }
    }
    if (lookup.choice.kind == PresetChoice::Stored) {
        found.title = "saved preset: " + wanted;
    }
    if (!lookup.loadError.empty()) {
        throw CliError{"presets: " + lookup.loadError};
    }
    found.record = std::move(lookup.record);
    found.fieldFormat = lookup.listing.group.fieldFormat;
    return found;
}

// Safe for the shell as it is, or in single quotes.
std::string Quoted(const std::string& text) {
    bool plain = !text.empty();
    for (char c : text) {
        plain =
            plain && (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("._/:=,@+-", c));
    }
    if (plain) {
        return text;
    }
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A choice's word by the record's value: the entry's index (List) or the
// button's id (Radio); the first choice for any other value.
std::string ChoiceWord(const ToolField& field, uint32_t value) {
    for (uint32_t i = 0; i < field.choiceCount; ++i) {
        const bool chosen = field.control == FieldControl::Radio
                                ? static_cast<uint32_t>(field.choices[i].control) == value
                                : i == value;
        if (chosen) {
            return field.choices[i].word;
        }
    }
    return field.choices[0].word;
}

// The option that sets the field to its value in `preset`, " --length 1.5".
std::string OptionText(const ToolField& field, const RecordView& preset) {
    const std::string option = std::string(" ") + field.option + " ";
    const uint32_t word = preset.Word(field.field);
    switch (field.control) {
    case FieldControl::Number:
        return option + TypedDecimal(word, DecimalsOfScale(field.scale));
    case FieldControl::Trackbar:
        return option + std::to_string(word);
    case FieldControl::Fader:
        return option + DecibelsText(preset.Signed(field.field));
    case FieldControl::List:
    case FieldControl::Radio:
        return option + ChoiceWord(field, word);
    case FieldControl::Text:
        return option + Quoted(preset.Text(field.field));
    case FieldControl::Check:
        return std::string(" ") + (word != 0 ? field.option : field.offOption);
    case FieldControl::Envelope:
    case FieldControl::Operator:
        break; // the tool's own lines give them
    }
    return "";
}

std::string InsertWord(uint32_t insertPosition) {
    return insertPosition < kInsertChoiceCount ? kInsertChoices[insertPosition].word : "end";
}

// The preset as the command line that gives it.
std::string PresetLine(const ToolCommand& command, const RecordView& preset) {
    std::string line = "cvnsyn " + command.command;
    for (const ToolOption& option : command.options) {
        if (option.checkState != 0) { // a check box's two options print once
            line += OptionText(*option.field, preset);
        }
    }
    line += " --at " + InsertWord(preset.Word(command.insertField));
    if (command.positional != nullptr) {
        const std::string text = preset.Text(command.positional->field);
        line += (text.empty() || text[0] == '-' ? " -- " : " ") + Quoted(text);
    }
    return line;
}

} // namespace

void PrintPresetDetails(const ToolEntry& tool, const ToolCommand& command,
                        const std::string& wanted) {
    const FoundPreset found = FindPreset(tool, wanted);
    std::printf("%s %s\n", tool.itemText, found.title.c_str());
    const RecordView view(found.record, found.fieldFormat);
    if (!view.Holds(command.fieldCount)) {
        throw CliError{"presets: the record of \"" + std::string(tool.itemText) +
                       "\" is not one cvnsyn reads"};
    }
    const ToolHooks& hooks = command.hooks;
    std::printf("%s  %s%s\n", hooks.presetHeading ? hooks.presetHeading(view).c_str() : "",
                PresetLine(command, view).c_str(),
                hooks.presetTail ? hooks.presetTail(view).c_str() : "");
}

} // namespace cli
