/*
 * Compares each number asked for on the command line with the one the dialog stored, and words a
 * warning where they differ. Both sides are taken in the field's stored units, the typed value
 * times its scale, and the stored one is turned back into text for the message. Hooks of the tool
 * add what this comparison does not cover. A record whose size is not the group's yields no text
 * at all.
 */
#include "cli/dialogs/dialog_changes.h"

#include "cli/options/typed_values.h"
#include "host/cvnkrn32.h"
#include "host/level_floor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace cli {

namespace {

// The field's value in the user's units: "60 s", "0.005 s", "-12.5 dB", "-inf dB".
std::string UserValue(int64_t stored, const ToolField& field) {
    if (field.control == FieldControl::Fader && stored <= kSilentLevel) {
        return "-inf dB";
    }
    int decimals = 0;
    // One decimal for each factor of ten in the scale: 1000 gives three, so a stored 5 prints as
    // "0.005" and 60000 as "60.000".
    for (int32_t units = field.scale; units > 1; units /= 10) {
        ++decimals;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(stored) / field.scale);
    std::string shown = text;
    // Zeros are trimmed only behind a decimal point, so "60.000" becomes "60" while a whole "100"
    // keeps its zeros.
    if (shown.find('.') != std::string::npos) {
        shown.erase(shown.find_last_not_of('0') + 1);
        if (shown.back() == '.') {
            shown.pop_back();
        }
    }
    return shown + " " + field.unit;
}

// The value asked for, in the field's units; false when it cannot be told.
bool AskedUnits(const ToolOption& option, const std::string& text, double* units) {
    if (option.field->control == FieldControl::Fader) {
        *units = ParseDecibelTenths(option.name, text); // refuses what is no level
        double decibels = 0.0;
        // A typed number replaces the parsed tenths, so that rounding to a fader step still shows:
        // at scale 10, -12.34 asks for -123.4 units. A word such as "-inf" keeps the parsed value.
        if (IsDialogNumber(text) && myatof(text.c_str(), &decibels) == 0) {
            *units = decibels * option.field->scale; // as typed, before the fader's steps
        }
        return true;
    }
    double number = 0.0;
    if (myatof(text.c_str(), &number) != 0) {
        return false;
    }
    *units = number * option.field->scale;
    return true;
}

bool IsValidatedRecord(const standin::PresetGroup& group,
                       const std::vector<unsigned char>& validated) {
    return validated.size() == group.recordSize;
}

} // namespace

std::vector<std::string> DialogChanges(const ToolCommand& tool, const ToolRequest& request,
                                       const standin::PresetGroup& group,
                                       const std::vector<unsigned char>& validated) {
    std::vector<std::string> changes;
    const RecordView record(validated, group.fieldFormat);
    if (!IsValidatedRecord(group, validated)) {
        return changes;
    }
    // The numbers that the dialog clamps, in the record's order.
    std::vector<const ToolOption*> numbers;
    for (const ToolOption& option : tool.options) {
        if (option.field->control == FieldControl::Number ||
            option.field->control == FieldControl::Fader) {
            numbers.push_back(&option);
        }
    }
    // Warnings follow the record's fields, not the option table; options that share a field keep
    // their table order.
    std::stable_sort(numbers.begin(), numbers.end(), [](const ToolOption* a, const ToolOption* b) {
        return a->field->field < b->field->field;
    });
    for (const ToolOption* option : numbers) {
        const std::string* asked = LastValue(request.line, option->name);
        double units = 0.0;
        int64_t stored = 0;
        if (asked == nullptr || !record.Number(option->field->field, &stored) ||
            !AskedUnits(*option, *asked, &units)) {
            continue;
        }
        // One unit apart or more: clamped into range. Less (beyond a double's
        // rounding of the typed decimals): digits the field does not keep.
        const double apart = std::fabs(units - static_cast<double>(stored));
        // At scale 1000, 70 asks for 70000 units; a stored 60000 is far off and counts as clamped.
        // A typed 0.0014 asks for 1.4 units; a stored 1 is only 0.4 off, so digits were dropped.
        if (apart >= 1.0) {
            changes.push_back(option->name + " " + *asked +
                              ": out of the dialog's range; it used " +
                              UserValue(stored, *option->field));
        } else if (apart > kTypedRounding) {
            changes.push_back(option->name + " " + *asked + ": the dialog keeps " +
                              DecimalsKept(option->field->scale) + "; it used " +
                              UserValue(stored, *option->field));
        }
    }
    // Hooks run last, so their lines follow those for the numbers.
    if (tool.hooks.addChanges != nullptr) {
        tool.hooks.addChanges(request, record, &changes);
    }
    return changes;
}

std::string NothingToRender(const ToolCommand& tool, const standin::PresetGroup& group,
                            const std::vector<unsigned char>& validated) {
    if (tool.hooks.nothingToRender == nullptr || !IsValidatedRecord(group, validated)) {
        return "";
    }
    return tool.hooks.nothingToRender(RecordView(validated, group.fieldFormat));
}

} // namespace cli
