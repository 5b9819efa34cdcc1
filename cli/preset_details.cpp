/*
 * Finds one built-in or saved preset of a tool, has the tool's dialog validate its record, and
 * writes the record out as a cvnsyn command line with the same values. PrintPresetDetails and
 * PresetRecordOf both go through FindPreset, which returns the record bytes together with the
 * field format needed to read them. A RecordView over the two then feeds the line builder picked
 * by the command's word. For FM, the operators in use and the modulated ones are read out of the
 * structure text itself, so the table in FmStructureText drives all three answers.
 */
#include "cli/preset_details.h"

#include "cli/cli_error.h"
#include "cli/plugin_host.h"
#include "host/cvnkrn32.h"
#include "host/preset_messages.h"
#include "cli/record_view.h"
#include "standin/kernel/documents.h"
#include "tools/dtmf/tone_ids.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace cli {

namespace {

// Presets are read on a document of the highest rate cvnsyn makes, so that
// the dialog's validation (sent as a user's dialog would) clamps what is out
// of range without narrowing any frequency a document can hold.
constexpr uint32_t kReadingRate = 1000000;
// In tenths of a dB, so -96.0 dB; Decibels prints this level and anything below it as -inf.
constexpr int32_t kSilenceTenths = -960;
// Indexed by the record's insert position. InsertWord repeats the size of this table as a literal
// 3, and ShapeWord that of the next one as 6, so a word added to either needs its bound raised as
// well.
const char* const kInsertWords[] = {"start", "end", "cursor"};
const char* const kShapeWords[] = {"sine", "square", "saw", "triangle", "noise", "absolute-sine"};

// The record is raw bytes whose layout is told by fieldFormat, so the two have to stay together
// until a RecordView is made of them.
struct FoundPreset {
    std::string title; // how the preset is named in the heading
    std::vector<unsigned char> record;
    std::string fieldFormat; // the dialog request's
};

// The record of the preset named `wanted`, as the dialog loads it (built-in:
// 0x600 with its row) or as the store holds it, then validated by the dialog
// (0x602).
FoundPreset FindPreset(const ToolEntry& tool, const std::string& wanted) {
    DocumentPtr document(standin::CreateDocument(kReadingRate, 1));
    const PresetListing listing = ListBuiltInPresets(tool, document.get());
    if (!listing.dialogRan) {
        throw CliError{"the tool \"" + std::string(tool.itemText) + "\" is not available yet"};
    }
    // A negative row means that no built-in preset answers to the name. The store is searched just
    // in that case, so a built-in preset wins over a saved one of the same name.
    const int row = BuiltInRowAnswering(listing, wanted);
    FoundPreset found;
    for (const BuiltInPreset& preset : listing.presets) {
        if (preset.row == row) {
            found.title = "built-in preset " + std::to_string(row) +
                          (preset.name.empty() ? " (default)" : ": " + preset.name);
        }
    }
    bool stored = false;
    if (row < 0) {
        for (const std::string& name : listing.storedNames) {
            stored = stored || name == wanted;
        }
        // An unreadable store matters only once the name is found nowhere: built-in presets can
        // still be shown without it. It is reported ahead of the message below, which would
        // otherwise deny a preset that may exist.
        if (!stored && !listing.storeError.empty()) {
            throw CliError{"presets: " + listing.storeError};
        }
        if (!stored) {
            throw CliError{"presets: " + std::string(tool.itemText) +
                           " has no built-in or saved preset \"" + wanted +
                           "\" (see cvnsyn presets)"};
        }
        found.title = "saved preset: " + wanted;
    }
    // The buffer gets its full size before its address is handed out, because both the store and
    // the dialog write through data(). Resizing it after this point would leave them with a stale
    // pointer.
    found.record.assign(listing.group.recordSize, 0);
    found.fieldFormat = listing.group.fieldFormat;
    if (stored) {
        const std::string error =
            standin::LoadStoredPreset(listing.group, wanted, found.record.data());
        if (!error.empty()) {
            throw CliError{"presets: " + error};
        }
    }
    // The callback fills found by reference while RunTool is running, so the record is complete
    // only after RunTool returns.
    standin::DialogAction read{standin::DialogAction::Inspect};
    read.inspect = [&found, row](HWND dialog) {
        // A built-in preset is loaded into the record here; a saved one is there already.
        // Validation follows in both cases and works on the same buffer.
        if (row >= 0) {
            SendMessageA(dialog, kMsgLoadOrRead, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(found.record.data()));
        }
        SendMessageA(dialog, kMsgValidate, 0, reinterpret_cast<LPARAM>(found.record.data()));
    };
    // Cancel comes after the inspection, so the dialog is left without its settings being
    // accepted.
    RunTool(tool, document.get(), {read, standin::DialogAction{standin::DialogAction::Cancel}});
    return found;
}

// Safe for the shell as it is, or in single quotes.
std::string Quoted(const std::string& text) {
    // Empty text does not count as plain: it has to become '' or the shell would drop the
    // argument.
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
        // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped
        // quote added and the quoting opened again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The sign is written apart from the digits because -5 / 10 is 0 and would lose it: -5 gives
// "-0.5", -125 gives "-12.5".
std::string Tenths(int32_t tenths) {
    char text[32];
    const int32_t magnitude = tenths < 0 ? -tenths : tenths;
    std::snprintf(text, sizeof text, "%s%d.%d", tenths < 0 ? "-" : "", magnitude / 10,
                  magnitude % 10);
    return text;
}

// At the floor the word replaces the number: -960 gives "-inf", -959 gives "-95.9".
std::string Decibels(int32_t tenths) {
    return tenths <= kSilenceTenths ? "-inf" : Tenths(tenths);
}

// A position outside the table falls back to "end"; ShapeWord falls back to "sine" in the same
// way.
std::string InsertWord(uint32_t insertPosition) {
    return insertPosition < 3 ? kInsertWords[insertPosition] : "end";
}

std::string ShapeWord(uint32_t shape) {
    return shape < 6 ? kShapeWords[shape] : kShapeWords[0];
}

// Frequency is held in hundredths and length in thousandths: 44000 prints as 440 and 1500 as 1.5.
std::string SimpleLine(const RecordView& p) {
    return "cvnsyn simple --shape " + ShapeWord(p.Word(kSimpleShapeField)) + " --frequency " +
           TypedDecimal(p.Word(kSimpleFrequencyField), 2) + " --length " +
           TypedDecimal(p.Word(kSimpleLengthField), 3) + " --amplitude " +
           Decibels(p.Signed(kSimpleAmplitudeField)) + " --at " +
           InsertWord(p.Word(kSimpleInsertField));
}

std::string ToneLine(const RecordView& p) {
    const std::string dial = p.Text(kToneDialField);
    std::string line =
        "cvnsyn dtmf --style " +
        std::string(p.Word(kToneStyleField) == static_cast<uint32_t>(kToneMfRadio) ? "mf"
                                                                                   : "dtmf") +
        " --tone " + TypedDecimal(p.Word(kToneToneField), 3) + " --break " +
        TypedDecimal(p.Word(kToneBreakField), 3) + " --pause " +
        TypedDecimal(p.Word(kTonePauseField), 3) + " --pause-character " +
        Quoted(p.Text(kTonePauseCharacterField)) +
        (p.Word(kToneFadeField) != 0 ? " --fade" : " --no-fade") + " --amplitude " +
        Decibels(p.Signed(kToneAmplitudeField)) + " --at " + InsertWord(p.Word(kToneInsertField));
    // The dial string is positional, so one that begins with '-' needs "--" before it or it would
    // be taken for an option. The empty test comes first because it guards dial[0]; an empty
    // string prints as -- ''.
    return line + (dial.empty() || dial[0] == '-' ? " -- " : " ") + Quoted(dial);
}

std::string OperatorsInUseText(uint32_t count) {
    std::string text;
    for (uint32_t k = 1; k <= count; ++k) {
        text += (k == 1 ? "" : ", ") + std::to_string(k);
    }
    return text;
}

// Operators beyond those the configuration uses are left out, even though the record has fields
// for them. A configuration outside the table has no operators in use, so no --operator option is
// printed.
std::string FmLines(const RecordView& p) {
    const uint32_t configuration = p.Word(kFmConfigurationField);
    const uint32_t inUse = FmOperatorsInUse(configuration);
    std::string text = "  configuration " + std::to_string(configuration) + ": " +
                       FmStructureText(configuration) + "; operator" + (inUse == 1 ? " " : "s ") +
                       OperatorsInUseText(inUse) + " in use\n";
    text += "  cvnsyn fm --configuration " + std::to_string(configuration) + " --length " +
            TypedDecimal(p.Word(kFmLengthField), 3) + " --at " + InsertWord(p.Word(kFmInsertField));
    for (uint32_t k = 0; k < inUse; ++k) {
        const FmOperatorFields op = FmOperatorOf(p, k);
        std::string envelope;
        // The count comes from the record, so it is capped at kFmMaxPoints to keep the reads
        // inside the positions and levels. Points (0, 0) and (50, 100) give "0:0/50:100".
        for (uint32_t i = 0; i < op.pointCount && i < kFmMaxPoints; ++i) {
            envelope += (i == 0 ? "" : "/") + std::to_string(op.positions[i]) + ":" +
                        std::to_string(op.levels[i]);
        }
        // The backslash before the line break continues the shell command, so the printed lines
        // can be pasted as one. Operators are numbered from 1 on the command line but from 0 in
        // the record.
        text += " \\\n      --operator " + std::to_string(k + 1) + ":shape=" + ShapeWord(op.shape) +
                ",frequency=" + TypedDecimal(op.frequency, 2) +
                ",amplitude=" + Decibels(op.amplitude) +
                ",feedback=" + Tenths(static_cast<int32_t>(op.feedback)) + ",envelope=" + envelope;
    }
    return text + "\n";
}

} // namespace

std::vector<unsigned char> PresetRecordOf(const ToolEntry& tool, const std::string& wanted) {
    return FindPreset(tool, wanted).record;
}

std::string FmStructureText(uint32_t configuration) {
    // a -> b: a's output modulates b; a + b: their outputs are summed.
    static const char* const kStructures[] = {
        "1",
        "1 + 2",
        "2 → 1",
        "1 + 2 + 3",
        "(2 + 3) → 1",
        "(2 → 1) + 3",
        "3 → 2 → 1",
        "((2 + 3) → 1) + 4",
        "(2 + 3 + 4) → 1",
        "(3 → 2 → 1) + 4",
        "1 + 2 + 3 + 4",
        "(2 → 1) + 3 + 4",
        "4 → 3 → 2 → 1",
    };
    // Configurations count from 1, so 0 is refused before the subtraction below could wrap around.
    // Configuration 5 reads entry 4, "(2 + 3) → 1".
    if (configuration < 1 || configuration > sizeof kStructures / sizeof kStructures[0]) {
        return "";
    }
    return kStructures[configuration - 1];
}

uint32_t FmOperatorsInUse(uint32_t configuration) {
    // Operators are numbered from 1 without gaps: the highest one counts them.
    uint32_t count = 0;
    // Takes the highest digit in the text; the bytes of the arrow are never digits. For
    // configuration 6, "(2 → 1) + 3", the count goes 2, 2, 3.
    for (char c : FmStructureText(configuration)) {
        count = c >= '1' && c <= '4' && static_cast<uint32_t>(c - '0') > count
                    ? static_cast<uint32_t>(c - '0')
                    : count;
    }
    return count;
}

// Relies on the table writing each modulated operator right after an arrow and one space. In "(2 →
// 1) + 3" operator 1 is found, while 3 follows a plus and is not.
bool FmOperatorModulated(uint32_t configuration, uint32_t number) {
    return FmStructureText(configuration).find("→ " + std::to_string(number)) != std::string::npos;
}

std::string TypedDecimal(uint32_t value, int decimals) {
    uint32_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    char text[40];
    // The fraction is padded to its full width, so 1005 with 3 decimals is "1.005" and not "1.5".
    std::snprintf(text, sizeof text, "%u.%0*u", value / scale, decimals, value % scale);
    std::string typed = text;
    // The point is always in the text and stops this loop, so zeros of the whole part survive:
    // 10000 with 2 decimals goes from "100.00" to "100." and then to "100".
    while (typed.back() == '0') {
        typed.pop_back();
    }
    if (typed.back() == '.') {
        typed.pop_back();
    }
    return typed;
}

void PrintPresetDetails(const ToolEntry& tool, const ToolCommand& command,
                        const std::string& wanted) {
    const FoundPreset found = FindPreset(tool, wanted);
    std::printf("%s %s\n", tool.itemText, found.title.c_str());
    const RecordView view(found.record, found.fieldFormat);
    // Holds is asked before any field is read, so a record that lacks the expected fields ends in
    // the error below instead of being read by a line builder.
    if (command.command == "simple" && view.Holds(kSimpleFieldCount)) {
        std::printf("  %s\n", SimpleLine(view).c_str());
    } else if (command.command == "dtmf" && view.Holds(kToneFieldCount)) {
        std::printf("  %s\n", ToneLine(view).c_str());
    } else if (command.command == "fm" && view.Holds(kFmFieldCount)) {
        std::printf("%s", FmLines(view).c_str());
    } else {
        throw CliError{"presets: the record of \"" + std::string(tool.itemText) +
                       "\" is not one cvnsyn reads"};
    }
}

} // namespace cli
