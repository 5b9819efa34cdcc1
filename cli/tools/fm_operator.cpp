/*
 * Turns the text of one --operator option into the dialog actions that set up one FM operator.
 * ParseFmOperator checks the text and fills an FmOperatorEdit, ResolveFmRatios replaces ratios by
 * frequencies in hertz, and FmOperatorActions turns the edit into clicks, typing and drags. The
 * order matters: an edit given by ratio has an empty frequency until ResolveFmRatios has run, and
 * its actions would then type none. Text that does not parse ends in a CliError quoting the whole
 * option value. ExactFmRatio goes the other way, from two frequencies to a ratio.
 */
#include "cli/tools/fm_operator.h"

#include "cli/cli_error.h"
#include "cli/options/typed_values.h"
#include "cli/tools/tool_commands.h"
#include "host/control_messages.h"
#include "host/cvnkrn32.h"
#include "tools/fm/fm_fields.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cli {

namespace {

using standin::DialogAction;

// The parsers below pass the whole option text down as `value` only so that this message can quote
// it. Being noreturn, it lets PickEntry end without a return statement.
[[noreturn]] void Refuse(const std::string& value, const std::string& why) {
    throw CliError{"--operator " + value + ": " + why};
}

// Keeps empty parts: "a,,b" gives three parts and "" gives one empty part, so the result is never
// empty. A trailing separator therefore reaches the caller as an empty last part, which
// ParseFmOperator and ParseEnvelope refuse.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// The digits are checked first because atol reports no errors. Both bounds are inclusive. A number
// out of range is still written to *value, so callers must go by the result.
bool WholeNumber(const std::string& text, long minimum, long maximum, long* value) {
    if (!IsDigits(text, 9)) {
        return false;
    }
    *value = std::atol(text.c_str());
    return *value >= minimum && *value <= maximum;
}

// "shape, frequency, ratio, amplitude, feedback, envelope"
std::string KeyWords() {
    std::string words;
    for (const std::string& name : FmOperatorKeyNames()) {
        words += (words.empty() ? "" : ", ") + name;
    }
    return words;
}

void SetRatio(const std::string& value, const std::string& text, FmOperatorEdit* edit) {
    double ratio = 0.0;
    // Written as !(ratio >= 0.0) so that a NaN is refused along with negative numbers.
    if (!IsDialogNumber(text) || myatof(text.c_str(), &ratio) != 0 || !(ratio >= 0.0)) {
        Refuse(value, std::string(kRatioKey) + " '" + text +
                          "' is not a ratio (a number of 0 or more: the frequency as that many "
                          "times operator 1's)");
    }
    // The text is kept, not the number: a non-empty ratio marks the key as given, and
    // ResolveFmRatios reads it again once operator 1's frequency is known.
    edit->ratio = text;
}

// Returns the entry text of the dialog's list, which is what FmOperatorActions picks by, and not
// the word typed. IsChoiceWord ignores case, so the typed spelling may differ from the table's.
std::string PickEntry(const std::string& value, const ToolField& key, const std::string& text) {
    for (uint32_t i = 0; i < key.choiceCount; ++i) {
        if (IsChoiceWord(key.choices[i], text)) {
            return key.choices[i].entry;
        }
    }
    Refuse(value, std::string(key.option) + " '" + text + "' is not one of " + ChoiceWords(key));
}

// Returns one flat list: the points P1:L1/P2:L2 become P1, L1, P2, L2. FmOperatorActions relies on
// this when it halves the size to get the number of points.
std::vector<int32_t> ParseEnvelope(const std::string& value, const std::string& text) {
    const std::vector<std::string> points = Split(text, '/');
    if (points.size() < kFmMinPoints || points.size() > kFmMaxPoints) {
        Refuse(value, "an envelope has " + std::to_string(kFmMinPoints) + " to " +
                          std::to_string(kFmMaxPoints) + " points (POS:LEVEL/POS:LEVEL/...)");
    }
    std::vector<int32_t> pairs;
    for (const std::string& point : points) {
        const std::vector<std::string> halves = Split(point, ':');
        long position = 0;
        long level = 0;
        if (halves.size() != 2 || !WholeNumber(halves[0], 0, kFmEndPosition, &position) ||
            !WholeNumber(halves[1], 0, kFmMaxLevel, &level)) {
            Refuse(value, "envelope point '" + point + "' is not POS:LEVEL (POS 0 to " +
                              std::to_string(kFmEndPosition) + ", LEVEL 0 to " +
                              std::to_string(kFmMaxLevel) + " percent)");
        }
        // The second value from the end is the previous point's position. The test for an empty
        // list must come first, as size() - 2 would wrap around there. Equal positions pass; only
        // a step back is refused.
        if (!pairs.empty() && position < pairs[pairs.size() - 2]) {
            Refuse(value, "envelope point '" + point + "' comes before the point it follows");
        }
        pairs.push_back(static_cast<int32_t>(position));
        pairs.push_back(static_cast<int32_t>(level));
    }
    return pairs;
}

// Percent to the trackbar's tenths, halves away from zero.
int32_t ParseFeedback(const std::string& value, const ToolField& key, const std::string& text) {
    // The table holds the bounds in scaled units, so they are divided back to percent before the
    // typed number is compared with them.
    const double minimum = static_cast<double>(key.minimum) / key.scale;
    const double maximum = static_cast<double>(key.maximum) / key.scale;
    double percent = 0.0;
    if (!IsDialogNumber(text) || myatof(text.c_str(), &percent) != 0 || percent < minimum ||
        percent > maximum) {
        Refuse(value, std::string(key.option) + " '" + text + "' is not a percentage from " +
                          std::to_string(key.minimum / key.scale) + " to " +
                          std::to_string(key.maximum / key.scale));
    }
    // With a scale of 10, 12.36 becomes 123.6 and then 124; the cast alone would cut it to 123.
    return static_cast<int32_t>(std::round(percent * key.scale));
}

// The control kind in the key's table entry decides how the text is read. A key given twice
// overwrites its earlier value. Amplitude and feedback need a flag of their own because 0 is also
// what they hold when not given; for the other keys, empty means not given.
void SetKey(const std::string& value, const ToolField& key, const std::string& text,
            FmOperatorEdit* edit) {
    switch (key.control) {
    case FieldControl::List:
        edit->shapeEntry = PickEntry(value, key, text);
        return;
    case FieldControl::Number:
        // The frequency stays text because it is typed into the dialog's field later, so its
        // length counts as well as its form.
        if (text.size() > key.typedLength || !IsDialogNumber(text)) {
            Refuse(value, std::string(key.option) + " '" + text +
                              "' is not a number of hertz (at most " +
                              std::to_string(key.typedLength) + " characters)");
        }
        edit->frequency = text;
        return;
    case FieldControl::Fader:
        edit->amplitude = ParseDecibelTenths("--operator " + value + ": " + key.option, text);
        edit->setAmplitude = true;
        edit->amplitudeText = text;
        return;
    case FieldControl::Trackbar:
        edit->feedback = ParseFeedback(value, key, text);
        edit->setFeedback = true;
        edit->feedbackText = text;
        return;
    case FieldControl::Envelope:
        edit->envelope = ParseEnvelope(value, text);
        return;
    default:
        return;
    }
}

DialogAction Act(DialogAction::Kind kind, int control) {
    DialogAction action{kind};
    action.control = control;
    return action;
}

} // namespace

// ratio has no entry in kFmOperatorKeys, so its name is added behind the entry with a Number
// control.
std::vector<std::string> FmOperatorKeyNames() {
    std::vector<std::string> names;
    for (const ToolField& key : kFmOperatorKeys) {
        names.push_back(key.option);
        if (key.control == FieldControl::Number) {
            names.push_back(kRatioKey);
        }
    }
    return names;
}

// Key names must match exactly, case included, unlike the choice words of PickEntry. The pointer
// refers to the table's own entry.
const ToolField* FindFmOperatorKey(const std::string& name) {
    for (const ToolField& key : kFmOperatorKeys) {
        if (name == key.option) {
            return &key;
        }
    }
    return nullptr;
}

// "2:ratio=1.5" gives number 2 and ratio "1.5" and leaves the frequency empty for ResolveFmRatios.
// Rules that involve more than one key wait until the loop has ended, so the order of the keys
// does not matter.
FmOperatorEdit ParseFmOperator(const std::string& value) {
    FmOperatorEdit edit;
    // Only the first colon ends the operator number; later ones belong to envelope points.
    const size_t colon = value.find(':');
    long number = 0;
    if (colon == std::string::npos ||
        !WholeNumber(value.substr(0, colon), 1, kFmOperatorCount, &number)) {
        Refuse(value, "give N:KEY=VALUE[,KEY=VALUE]... with N the operator, 1 to " +
                          std::to_string(kFmOperatorCount));
    }
    edit.number = static_cast<int>(number);
    const std::string keys = value.substr(colon + 1);
    if (keys.empty()) {
        Refuse(value, "nothing to set (" + KeyWords() + ")");
    }
    // Each comma ends a setting, so no value can hold one; envelope points are parted by slashes
    // for that reason.
    for (const std::string& setting : Split(keys, ',')) {
        const size_t equals = setting.find('=');
        // Without an equals sign this takes the whole setting as the name, which does no harm
        // because the next test refuses it.
        const std::string name = setting.substr(0, equals);
        const std::string text = equals == std::string::npos ? "" : setting.substr(equals + 1);
        if (equals == std::string::npos || text.empty()) {
            Refuse(value, "'" + setting + "' is not KEY=VALUE");
        }
        // Must come before the table search, which returns null for ratio and would have it
        // refused as unknown.
        if (name == kRatioKey) {
            SetRatio(value, text, &edit);
            continue;
        }
        const ToolField* key = FindFmOperatorKey(name);
        if (key == nullptr) {
            Refuse(value, "unknown key '" + name + "' (" + KeyWords() + ")");
        }
        SetKey(value, *key, text, &edit);
    }
    // Operator 1's frequency is the base of every ratio, so it cannot be a ratio itself.
    if (!edit.ratio.empty() && edit.number == 1) {
        Refuse(value, "ratio= sets a frequency as a multiple of operator 1's; give operator 1 a "
                      "frequency=");
    }
    // ResolveFmRatios writes its product into `frequency` and would silently replace a typed one.
    if (!edit.ratio.empty() && !edit.frequency.empty()) {
        Refuse(value, "give frequency= or ratio=, not both");
    }
    return edit;
}

// Writes *hundredths only on success. With a scale of 100, "1.15" gives 114.99999999999999 in
// doubles, which is taken as 115, while "440.129" gives 44012.9 and is cut to 44012.
bool TypedHundredths(const std::string& text, uint32_t* hundredths) {
    double hertz = 0.0;
    if (myatof(text.c_str(), &hertz) != 0) {
        return false;
    }
    // As the dialog reads it: a product within a few units in the last place
    // of a whole number is that number, any other excess truncated.
    double scaled = hertz * kFmFrequencyScale;
    const double whole = std::round(scaled);
    if (std::fabs(scaled - whole) <= std::fabs(whole) * 4.0 * DBL_EPSILON) {
        scaled = whole;
    }
    // The negated test also catches NaN. The upper bound is 2 to the 32nd, the first value that
    // does not fit; converting such a double to uint32_t would be undefined.
    if (!(scaled >= 0.0) || scaled >= 4294967296.0) {
        return false;
    }
    *hundredths = static_cast<uint32_t>(scaled);
    return true;
}

// Runs in two passes so that operator 1's edit counts even when it stands after the ratios that
// need it. If several edits set operator 1's frequency, the last readable one is the base.
void ResolveFmRatios(std::vector<FmOperatorEdit>* edits, uint32_t startFrequency) {
    uint32_t base = startFrequency;
    for (const FmOperatorEdit& edit : *edits) {
        uint32_t typed = 0;
        if (edit.number == 1 && !edit.frequency.empty() &&
            TypedHundredths(edit.frequency, &typed)) {
            base = typed;
        }
    }
    for (FmOperatorEdit& edit : *edits) {
        if (edit.ratio.empty()) {
            continue;
        }
        double ratio = 0.0;
        // The result goes untested because SetRatio has already accepted this text.
        myatof(edit.ratio.c_str(), &ratio);
        // Six decimals of hertz: beyond the dialog's hundredths, short of a
        // double's rounding of the product.
        char text[64];
        // A ratio of 1.5 on a base of 44000 with a scale of 100 prints as "660.000000". The
        // erasing below makes it "660." and then "660"; the point keeps it from reaching the zeros
        // of the whole hertz.
        std::snprintf(text, sizeof text, "%.6f", ratio * base / kFmFrequencyScale);
        std::string hertz = text;
        hertz.erase(hertz.find_last_not_of('0') + 1);
        if (hertz.back() == '.') {
            hertz.pop_back();
        }
        // What the edit takes: decimals past the hundredths may go (the
        // dialog keeps hundredths), whole hertz may not.
        if (hertz.find('.') > kFmTypedLength && hertz.size() > kFmTypedLength) {
            throw CliError{"--operator " + std::to_string(edit.number) + ":ratio=" + edit.ratio +
                           ": " + hertz.substr(0, hertz.find('.')) +
                           " Hz is more than the dialog's frequency field takes"};
        }
        // Only decimals, and perhaps the point, are cut here, as too many whole digits have thrown
        // above.
        if (hertz.size() > kFmTypedLength) {
            hertz.resize(kFmTypedLength);
        }
        edit.frequency = hertz;
    }
}

// Tries no decimals first and then up to three, so the shortest exact ratio wins: 66000 to 44000
// leaves a remainder at scale 1, but at scale 10 it is 660000 / 44000 = 15, giving "1.5". The
// products are 64-bit because a 32-bit frequency times 1000 may not fit in 32 bits.
std::string ExactFmRatio(uint32_t frequency, uint32_t base) {
    if (base == 0 || frequency == 0) {
        return "";
    }
    uint64_t scale = 1;
    for (int places = 0; places <= 3; ++places, scale *= 10) {
        const uint64_t scaled = uint64_t{frequency} * scale;
        if (scaled % base != 0) {
            continue;
        }
        const uint64_t units = scaled / base;
        std::string text = std::to_string(units / scale);
        if (places > 0) {
            std::string fraction = std::to_string(units % scale);
            // Restores leading zeros: 105 to 100 gives 105 units at scale 100, whose fraction "5"
            // must become "05" for "1.05".
            fraction.insert(0, static_cast<size_t>(places) - fraction.size(), '0');
            text += "." + fraction;
        }
        return text;
    }
    return "";
}

// The radio button comes first because the other controls carry no operator number. Its ids are
// taken as consecutive: operator 3 is kFmOperator1Radio + 2. Keys that were not given produce no
// action.
std::vector<DialogAction> FmOperatorActions(const FmOperatorEdit& edit) {
    std::vector<DialogAction> actions;
    actions.push_back(Act(DialogAction::Click, kFmOperator1Radio + edit.number - 1));
    if (!edit.shapeEntry.empty()) {
        DialogAction pick = Act(DialogAction::PickComboText, kFmShapeList);
        pick.text = edit.shapeEntry;
        actions.push_back(pick);
    }
    if (!edit.frequency.empty()) {
        DialogAction type = Act(DialogAction::TypeText, kFmFrequencyEdit);
        type.text = edit.frequency;
        actions.push_back(type);
    }
    if (edit.setAmplitude) {
        DialogAction drag = Act(DialogAction::Drag, kFmAmplitudeFader);
        drag.position = edit.amplitude;
        actions.push_back(drag);
    }
    if (edit.setFeedback) {
        DialogAction drag = Act(DialogAction::Drag, kFmFeedbackTrackbar);
        drag.position = edit.feedback;
        actions.push_back(drag);
    }
    if (!edit.envelope.empty()) {
        // The points as the user leaves them in the envelope editor.
        DialogAction draw = Act(DialogAction::Inspect, kFmEnvelope);
        // Captures a copy of the points, since the action may run after `edit` is gone. The
        // message takes the number of points, half the number of values.
        draw.inspect = [points = edit.envelope](HWND dialog) {
            SendDlgItemMessageA(dialog, kFmEnvelope, CVM_ENV_SETPOINTS,
                                static_cast<WPARAM>(points.size() / 2),
                                reinterpret_cast<LPARAM>(points.data()));
        };
        actions.push_back(draw);
    }
    return actions;
}

} // namespace cli
