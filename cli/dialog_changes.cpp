/*
 * Compares what the user asked for with the record the dialog's validation left, and words the
 * differences for the user. The record is raw bytes; its field format is parsed first, and fields
 * are then reached by index. Numeric options are compared in the field's own whole units, and a
 * dial string is checked against the keys its style sounds. A record that does not fit its format
 * yields no report. A second entry point tells whether a dial string holds anything to render at
 * all.
 */
#include "cli/dialog_changes.h"

#include "cli/typed_values.h"
#include "host/cvnkrn32.h"
#include "cli/fm_command.h"
#include "standin/ui/record_fields.h"
#include "tools/dtmf/tone_ids.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace cli {

namespace {

// A value given on the command line and the record field it lands in (its
// index in the record's field format), in units of value / unitsPerValue.
struct StoredValue {
    const char* command;
    const char* option;
    uint32_t field;
    // Must be a power of ten, because UserValue derives the number of decimals from it: 1000 gives
    // three, 10 gives one.
    int32_t unitsPerValue;
    const char* unit;
};

constexpr int32_t kSilenceTenths = -960; // the fader's floor, shown as -Inf.

// The same option name can sit at another index or belong to another tool, so a row counts only
// when its command matches too.
const StoredValue kStoredValues[] = {
    {"simple", "--length", 2, 1000, "s"},    {"simple", "--amplitude", 3, 10, "dB"},
    {"simple", "--frequency", 4, 100, "Hz"}, {"dtmf", "--tone", 1, 1000, "s"},
    {"dtmf", "--break", 2, 1000, "s"},       {"dtmf", "--pause", 3, 1000, "s"},
    {"dtmf", "--amplitude", 4, 10, "dB"},    {"fm", "--length", 2, 1000, "s"},
};

// The DTMF/MF record: the style (the id of its checked radio button), the dial
// string and the pause character; the keys each style sounds.
constexpr char kDialCommand[] = "dtmf";
// These are positions in the parsed field list, not byte offsets, and must follow the record's
// field format.
constexpr uint32_t kStyleField = 0;
constexpr uint32_t kDialStringField = 7;
constexpr uint32_t kPauseCharacterField = 8;
struct DialStyle {
    int style;
    const char* word;
    const char* keys; // lower-case letters sound too (a preset may hold them)
    const char* shownKeys;
};
const DialStyle kDialStyles[] = {
    {kToneDtmfRadio, "dtmf", "0123456789ABCDabcd*#", "1234567890ABCD*#"},
    {kToneMfRadio, "mf", "0123456789ABCabc*#", "1234567890ABC*#"},
};
// Skipped without a word: what people write between the digits of a number.
constexpr char kGroupingCharacters[] = " -().";

struct Record {
    std::vector<standin::RecordField> fields;
    const std::vector<unsigned char>* bytes = nullptr;

    // Signed and unsigned fields stand in for each other here, since Number reads either; text
    // matches only text. Call this before Number or Text, which index without a check.
    bool Has(uint32_t field, standin::FieldKind kind) const {
        return field < fields.size() &&
               (fields[field].kind == kind || (kind != standin::FieldKind::Text &&
                                               fields[field].kind != standin::FieldKind::Text));
    }
    int64_t Number(uint32_t field) const {
        uint32_t word = 0;
        // Copied and not cast, as the offset need not be aligned for a 32-bit read. The detour
        // through int32_t keeps the sign: 0xFFFFFF83 in a signed field reads as -125.
        std::memcpy(&word, bytes->data() + fields[field].offset, sizeof word);
        return fields[field].kind == standin::FieldKind::Signed
                   ? static_cast<int64_t>(static_cast<int32_t>(word))
                   : static_cast<int64_t>(word);
    }
    std::string Text(uint32_t field) const {
        const char* text = reinterpret_cast<const char*>(bytes->data() + fields[field].offset);
        // A text that fills its field has no terminator, so the field's size bounds the search for
        // one.
        return std::string(text, strnlen(text, fields[field].size));
    }
};

// The record keeps a pointer to `validated`, which must outlive it. The size is compared first, so
// a record of another size is never parsed; an empty result from the parser counts as success.
bool ReadRecord(const standin::PresetGroup& group, const std::vector<unsigned char>& validated,
                Record* record) {
    record->bytes = &validated;
    return validated.size() == group.recordSize &&
           standin::ParseFieldFormat(group.fieldFormat.c_str(), group.recordSize, &record->fields)
               .empty();
}

// The field's value in the user's units: "60", "0.005", "-12.5", "-inf".
std::string UserValue(int64_t stored, const StoredValue& value) {
    // At or below the floor the fader means silence, so -960 is shown as "-inf dB" and not as -96
    // dB.
    if (std::strcmp(value.unit, "dB") == 0 && stored <= kSilenceTenths) {
        return "-inf dB";
    }
    int decimals = 0;
    for (int32_t units = value.unitsPerValue; units > 1; units /= 10) {
        ++decimals;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals,
                  static_cast<double>(stored) / value.unitsPerValue);
    std::string shown = text;
    // Trailing zeros go only when there is a point, or "60" would turn into "6". With 1000 units,
    // 60000 prints as "60.000" and becomes "60", while 5 stays "0.005".
    if (shown.find('.') != std::string::npos) {
        shown.erase(shown.find_last_not_of('0') + 1);
        if (shown.back() == '.') {
            shown.pop_back();
        }
    }
    return shown + " " + value.unit;
}

// The value asked for, in the field's units; false when it cannot be told.
bool AskedUnits(const ToolOption& option, const std::string& text, const StoredValue& value,
                double* units) {
    if (option.action == ControlAction::DragFader) {
        *units = ParseDecibelTenths(option.name, text);
        return true;
    }
    double number = 0.0;
    // A nonzero result from myatof means the text could not be read. Options that are neither
    // fader nor typed number have no units to compare.
    if (option.action != ControlAction::TypeNumber || myatof(text.c_str(), &number) != 0) {
        return false;
    }
    *units = number * value.unitsPerValue;
    return true;
}

const ToolOption* FindOption(const ToolCommand& tool, const std::string& name) {
    for (const ToolOption& option : tool.options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

const DialStyle* StyleOf(const Record& record) {
    if (!record.Has(kStyleField, standin::FieldKind::Unsigned)) {
        return nullptr;
    }
    for (const DialStyle& style : kDialStyles) {
        if (record.Number(kStyleField) == style.style) {
            return &style;
        }
    }
    return nullptr;
}

// When this is true, StyleOf is not null and both text fields can be read; the callers dereference
// on the strength of it.
bool IsDialRecord(const ToolCommand& tool, const Record& record) {
    return tool.command == kDialCommand && StyleOf(record) != nullptr &&
           record.Has(kDialStringField, standin::FieldKind::Text) &&
           record.Has(kPauseCharacterField, standin::FieldKind::Text);
}

std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        // Three items read "x, y and z", two read "x and y".
        text += i == 0 ? "" : (i + 1 == items.size() ? " and " : ", ");
        text += items[i];
    }
    return text;
}

} // namespace

std::vector<std::string> DialogChanges(const ToolCommand& tool, const CommandLine& line,
                                       const standin::PresetGroup& group,
                                       const std::vector<unsigned char>& validated) {
    std::vector<std::string> changes;
    Record record;
    if (!ReadRecord(group, validated, &record)) {
        return changes;
    }
    for (const StoredValue& value : kStoredValues) {
        // The last use is the one to compare, since the dialog receives every use in order.
        const std::string* asked = LastValue(line, value.option);
        const ToolOption* option = FindOption(tool, value.option);
        double units = 0.0;
        // The order of the tests matters: the text is parsed only once the row is known to apply,
        // and the field is known to be numeric before Number reads it.
        if (tool.command != value.command || asked == nullptr || option == nullptr ||
            !record.Has(value.field, standin::FieldKind::Signed) ||
            !AskedUnits(*option, *asked, value, &units)) {
            continue;
        }
        // Less than one unit apart is the field's own precision, not a change.
        const int64_t stored = record.Number(value.field);
        // Asked for 0.0055 s, 5.5 units, a stored 5 passes silently. Asked for 100 s with 60000
        // stored, the gap is 40000 units and the message ends in "it used 60 s".
        if (std::fabs(units - static_cast<double>(stored)) >= 1.0) {
            changes.push_back(std::string(value.option) + " " + *asked +
                              ": out of the dialog's range; it used " + UserValue(stored, value));
        }
    }
    if (IsDialRecord(tool, record)) {
        const DialStyle& style = *StyleOf(record);
        const std::string dial = record.Text(kDialStringField);
        const std::string pause = record.Text(kPauseCharacterField);
        std::vector<std::string> skipped;
        std::string seen;
        // Text stops at the first NUL, so `c` is never the terminator, which strchr would find in
        // every string.
        for (char c : dial) {
            const bool sounds =
                std::strchr(style.keys, c) != nullptr || (!pause.empty() && c == pause[0]);
            // `seen` makes each skipped character appear once: "12x3x" in the dtmf style reports a
            // single x, unless x is the pause character.
            if (sounds || std::strchr(kGroupingCharacters, c) != nullptr ||
                seen.find(c) != std::string::npos) {
                continue;
            }
            seen += c;
            skipped.push_back(std::string(1, c));
        }
        if (!skipped.empty()) {
            changes.push_back("the " + std::string(style.word) + " style skips " + Listed(skipped) +
                              " of the dial string (it dials " + style.shownKeys +
                              (pause.empty() ? "" : " and pauses at " + pause) + ")");
        }
    }
    // The table above covers only fm's length; the operators' values are compared separately.
    if (tool.command == "fm") {
        for (std::string& change : FmOperatorChanges(line, validated, group.fieldFormat)) {
            changes.push_back(std::move(change));
        }
    }
    return changes;
}

// An empty result means no objection, which is also the answer for other tools and for records
// that cannot be read.
std::string NothingToRender(const ToolCommand& tool, const standin::PresetGroup& group,
                            const std::vector<unsigned char>& validated) {
    Record record;
    if (!ReadRecord(group, validated, &record) || !IsDialRecord(tool, record)) {
        return "";
    }
    const DialStyle& style = *StyleOf(record);
    const std::string dial = record.Text(kDialStringField);
    const std::string pause = record.Text(kPauseCharacterField);
    for (char c : dial) {
        // One key or pause is enough, so a string of pauses alone counts as something to render.
        // Grouping characters do not: "( )" ends in the message below.
        if (std::strchr(style.keys, c) != nullptr || (!pause.empty() && c == pause[0])) {
            return "";
        }
    }
    if (dial.empty()) {
        return "nothing to dial: the dial string is empty";
    }
    return "nothing to dial: \"" + dial + "\" holds no key of the " + style.word + " style (" +
           style.shownKeys + ")" + (pause.empty() ? "" : " and no pause character (" + pause + ")");
}

} // namespace cli
