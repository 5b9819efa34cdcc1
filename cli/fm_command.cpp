/*
 * Turns operator settings given as text into dialog actions, and checks them before and after the
 * dialog runs. Each text is parsed into an edit holding just the keys it names; the edit then
 * becomes a click that selects the operator, followed by one action per key. Before the run, the
 * edits are held against the number of operators the configuration uses. Afterwards they are
 * parsed again and compared with the validated record, and that record can be tested for a length
 * or a triangle that will not render.
 */
#include "cli/fm_command.h"

#include "cli/cli_error.h"
#include "cli/preset_details.h"
#include "cli/typed_values.h"
#include "host/control_messages.h"
#include "cli/record_view.h"
#include "host/cvnkrn32.h"
#include "tools/fm/fm_ids.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace cli {

namespace {

using standin::DialogAction;

// What the dialog reads of a typed number: 29 characters.
constexpr size_t kTypedNumberLength = kFmEditBufferBytes - 1;
constexpr uint32_t kTriangleShape = 3;
constexpr uint32_t kTriangleMinPeriod = 8; // frames per cycle
constexpr uint32_t kMinPoints = 2;
constexpr long kEndPosition = 500; // the end of the length, in 500ths
constexpr long kMaxLevel = 100;    // percent
constexpr int64_t kMinConfiguration = 1;
constexpr int64_t kMaxConfiguration = 13;

struct ShapeName {
    const char* word;
    const char* entry;
};
const ShapeName kShapes[] = {{"sine", "Sine"},   {"square", "Square"},
                             {"saw", "Saw"},     {"triangle", "Triangle"},
                             {"noise", "Noise"}, {"absolute-sine", "Absolute Sine"}};

// Does not return, so the parsers below can go on after a check as if it had passed. The whole
// option value is quoted, since one value can hold many settings.
[[noreturn]] void Refuse(const std::string& value, const std::string& why) {
    throw CliError{"--operator " + value + ": " + why};
}

// Empty parts are kept, so "a,,b" gives three parts and an empty text gives one. Callers can
// therefore refuse a doubled or trailing separator, and always find at least one part.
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

// Accepts digits only, with no sign, space or decimal point. The value may be written even when
// the range check then fails, so it counts only on true.
bool WholeNumber(const std::string& text, long minimum, long maximum, long* value) {
    // Nine digits at most fit a 32-bit long, so atol cannot overflow.
    if (text.empty() || text.size() > 9) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    *value = std::atol(text.c_str());
    return *value >= minimum && *value <= maximum;
}

// The result is flat, position then level for each point: "0:0/500:100" becomes 0, 0, 500, 100.
// The envelope control and the later comparison both rely on this layout.
std::vector<int32_t> ParseEnvelope(const std::string& value, const std::string& text) {
    const std::vector<std::string> points = Split(text, '/');
    if (points.size() < kMinPoints || points.size() > kFmMaxPoints) {
        Refuse(value, "an envelope has 2 to 8 points (POS:LEVEL/POS:LEVEL/...)");
    }
    std::vector<int32_t> pairs;
    for (const std::string& point : points) {
        const std::vector<std::string> halves = Split(point, ':');
        long position = 0;
        long level = 0;
        if (halves.size() != 2 || !WholeNumber(halves[0], 0, kEndPosition, &position) ||
            !WholeNumber(halves[1], 0, kMaxLevel, &level)) {
            Refuse(value, "envelope point '" + point +
                              "' is not POS:LEVEL (POS 0 to 500, LEVEL 0 to 100 percent)");
        }
        // The second entry from the end is the previous point's position. Equal positions are let
        // through, so a level can jump at one place; only a step backwards is refused.
        if (!pairs.empty() && position < pairs[pairs.size() - 2]) {
            Refuse(value, "envelope point '" + point + "' comes before the point it follows");
        }
        pairs.push_back(static_cast<int32_t>(position));
        pairs.push_back(static_cast<int32_t>(level));
    }
    return pairs;
}

// Percent to the trackbar's tenths, halves away from zero.
int32_t ParseFeedback(const std::string& value, const std::string& text) {
    double percent = 0.0;
    if (!IsDialogNumber(text) || myatof(text.c_str(), &percent) != 0 || percent < 0.0 ||
        percent > 100.0) {
        Refuse(value, "feedback '" + text + "' is not a percentage from 0 to 100");
    }
    // 12.5 percent becomes 125, and 12.34 becomes 123.
    return static_cast<int32_t>(std::round(percent * 10.0));
}

constexpr int32_t kSilenceTenths = -960; // the fader's floor, -Inf.

// Tenths of a dB as a user writes them: "-2.5", "0", "-inf".
std::string DecibelText(int32_t tenths) {
    if (tenths <= kSilenceTenths) {
        return "-inf";
    }
    // The sign is written apart from the digits because -5 / 10 is 0 in integers, which would turn
    // -0.5 dB into "0.5".
    const int32_t magnitude = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) +
           (magnitude % 10 != 0 ? "." + std::to_string(magnitude % 10) : "");
}

DialogAction Act(DialogAction::Kind kind, int control) {
    DialogAction action{kind};
    action.control = control;
    return action;
}

} // namespace

// Keys not named stay at the edit's defaults, which later steps read as "leave this alone". Throws
// CliError at the first part it cannot take. A key given twice with good values keeps the last
// one.
FmOperatorEdit ParseFmOperator(const std::string& value) {
    FmOperatorEdit edit;
    const size_t colon = value.find(':');
    long number = 0;
    if (colon == std::string::npos || !WholeNumber(value.substr(0, colon), 1, 4, &number)) {
        Refuse(value, "give N:KEY=VALUE[,KEY=VALUE]... with N the operator, 1 to 4");
    }
    edit.number = static_cast<int>(number);
    const std::string keys = value.substr(colon + 1);
    if (keys.empty()) {
        Refuse(value, "nothing to set (shape, frequency, amplitude, feedback, envelope)");
    }
    for (const std::string& setting : Split(keys, ',')) {
        // Only the first equals sign divides key from value. With none, the key is the whole
        // setting, and the check below refuses it.
        const size_t equals = setting.find('=');
        const std::string key = setting.substr(0, equals);
        const std::string text = equals == std::string::npos ? "" : setting.substr(equals + 1);
        if (equals == std::string::npos || text.empty()) {
            Refuse(value, "'" + setting + "' is not KEY=VALUE");
        }
        if (key == "shape") {
            for (const ShapeName& shape : kShapes) {
                if (text == shape.word) {
                    edit.shapeEntry = shape.entry;
                }
            }
            if (edit.shapeEntry.empty()) {
                Refuse(value, "shape '" + text +
                                  "' is not one of sine, square, saw, triangle, noise, "
                                  "absolute-sine");
            }
        } else if (key == "frequency") {
            if (text.size() > kTypedNumberLength || !IsDialogNumber(text)) {
                Refuse(value, "frequency '" + text + "' is not a number of hertz (at most " +
                                  std::to_string(kTypedNumberLength) + " characters)");
            }
            // Kept as text, because it is typed into the edit as given and the dialog does its own
            // reading of it.
            edit.frequency = text;
        } else if (key == "amplitude") {
            edit.amplitude = ParseDecibelTenths("--operator " + value + ": amplitude", text);
            // Amplitude and feedback need a flag because 0 is a value a user can ask for. The
            // other keys can show by being empty that they were not given.
            edit.setAmplitude = true;
        } else if (key == "feedback") {
            edit.feedback = ParseFeedback(value, text);
            edit.setFeedback = true;
        } else if (key == "envelope") {
            edit.envelope = ParseEnvelope(value, text);
        } else {
            Refuse(value,
                   "unknown key '" + key + "' (shape, frequency, amplitude, feedback, envelope)");
        }
    }
    return edit;
}

// The other actions name controls that carry no operator number, so their order matters: the click
// on the operator's radio button has to come first, or the values would go to whichever operator
// was selected before.
std::vector<DialogAction> FmOperatorActions(const FmOperatorEdit& edit) {
    std::vector<DialogAction> actions;
    // Relies on the four radio buttons having consecutive ids: operator 3 is the first id plus 2.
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
        // The lambda holds its own copy of the points, since it runs after the edit may be gone.
        // The message takes a count of points, not of numbers, so four entries are sent as 2. The
        // pointer need only last for the call, as SendDlgItemMessageA returns once the message is
        // handled.
        draw.inspect = [points = edit.envelope](HWND dialog) {
            SendDlgItemMessageA(dialog, kFmEnvelope, CVM_ENV_SETPOINTS,
                                static_cast<WPARAM>(points.size() / 2),
                                reinterpret_cast<LPARAM>(points.data()));
        };
        actions.push_back(draw);
    }
    return actions;
}

// Operators are used from 1 upwards, so comparing with the count is enough: where two are in use,
// 3 and 4 are refused. The first edit out of reach throws.
void CheckFmOperatorsInUse(const std::vector<FmOperatorEdit>& edits, uint32_t configuration) {
    const uint32_t inUse = FmOperatorsInUse(configuration);
    for (const FmOperatorEdit& edit : edits) {
        if (static_cast<uint32_t>(edit.number) > inUse) {
            throw CliError{"--operator " + std::to_string(edit.number) + ": configuration " +
                           std::to_string(configuration) +
                           (inUse > 1 ? " (" + FmStructureText(configuration) + ")" : "") +
                           " uses " + std::to_string(inUse) + " operator" +
                           (inUse == 1 ? "" : "s") + ", so operator " +
                           std::to_string(edit.number) + " cannot be selected"};
        }
    }
}

// Every operator text is parsed before the configuration is looked up, so a malformed one is
// reported whatever the preset holds. The configuration is the last one given on the command line,
// or else the one in the preset the dialog starts from.
void CheckFmOperators(const ToolEntry& tool, const CommandLine& line, const PresetChoice& preset) {
    std::vector<FmOperatorEdit> edits;
    for (const OptionUse& use : line.options) {
        if (use.name == "--operator") {
            edits.push_back(ParseFmOperator(use.value));
        }
    }
    if (edits.empty()) {
        return;
    }
    uint32_t configuration = 0;
    if (const std::string* given = LastValue(line, "--configuration")) {
        configuration = static_cast<uint32_t>(
            ParseWholeNumber("--configuration", *given, kMinConfiguration, kMaxConfiguration));
    } else {
        // The lookup takes a single string, either a built-in preset's row number or a stored
        // preset's name; with neither chosen it asks for row 0.
        const std::string wanted = preset.kind == PresetChoice::BuiltIn ? std::to_string(preset.row)
                                   : preset.kind == PresetChoice::Stored ? preset.name
                                                                         : "0";
        const std::vector<unsigned char> record = PresetRecordOf(tool, wanted);
        const RecordView patch(record, kFmFieldFormat);
        // A record without all its fields cannot tell the configuration, so the operators go
        // unchecked here.
        if (!patch.Holds(kFmFieldCount)) {
            return;
        }
        configuration = patch.Word(kFmConfigurationField);
    }
    CheckFmOperatorsInUse(edits, configuration);
}

// Compares the record with the combined request, not with each option in turn. A value that a
// later option for the same operator replaced is thus not reported as changed by the dialog. Only
// frequency, amplitude and envelope are compared.
std::vector<std::string> FmOperatorChanges(const CommandLine& line,
                                           const std::vector<unsigned char>& validated,
                                           const std::string& fieldFormat) {
    std::vector<std::string> changes;
    const RecordView patch(validated, fieldFormat);
    if (!patch.Holds(kFmFieldCount)) {
        return changes;
    }
    // What was last asked of each operator, key by key.
    FmOperatorEdit asked[4];
    // "1:frequency=440" followed by "1:amplitude=-6" leaves one entry with both. The parser admits
    // only 1 to 4, so the index stays within the array, and an entry still numbered 0 was never
    // asked for.
    for (const OptionUse& use : line.options) {
        if (use.name != "--operator") {
            continue;
        }
        const FmOperatorEdit edit = ParseFmOperator(use.value);
        FmOperatorEdit& last = asked[edit.number - 1];
        last.number = edit.number;
        last.frequency = edit.frequency.empty() ? last.frequency : edit.frequency;
        last.setAmplitude = last.setAmplitude || edit.setAmplitude;
        last.amplitude = edit.setAmplitude ? edit.amplitude : last.amplitude;
        last.envelope = edit.envelope.empty() ? last.envelope : edit.envelope;
    }
    for (const FmOperatorEdit& edit : asked) {
        if (edit.number == 0) {
            continue;
        }
        const FmOperatorFields op = FmOperatorOf(patch, static_cast<size_t>(edit.number - 1));
        const std::string where = "--operator " + std::to_string(edit.number) + ": ";
        // The record holds hundredths of a hertz: 440.005 asks for 44000.5, and a stored 44000 is
        // only half a unit away, so nothing is said.
        double hertz = 0.0;
        // Less than a hundredth apart is the field's own precision, not a change.
        if (!edit.frequency.empty() && myatof(edit.frequency.c_str(), &hertz) == 0 &&
            std::fabs(hertz * 100.0 - static_cast<double>(op.frequency)) >= 1.0) {
            changes.push_back(where + "frequency=" + edit.frequency +
                              ": out of the dialog's range; it used " +
                              TypedDecimal(op.frequency, 2) + " Hz");
        }
        // Two levels at or below the floor are both silence, so they count as equal even when
        // their numbers differ.
        if (edit.setAmplitude && edit.amplitude != op.amplitude &&
            !(edit.amplitude <= kSilenceTenths && op.amplitude <= kSilenceTenths)) {
            changes.push_back(where + "amplitude=" + DecibelText(edit.amplitude) +
                              ": out of the dialog's range; it used " + DecibelText(op.amplitude) +
                              " dB");
        }
        // Each point takes two entries, so three points make six, and the last position is at
        // index 4. With a different number of points the last ones do not correspond, and nothing
        // is compared.
        if (!edit.envelope.empty() && edit.envelope.size() == 2 * op.pointCount) {
            const size_t last = edit.envelope.size() - 2;
            if (static_cast<uint32_t>(edit.envelope[last]) != op.positions[op.pointCount - 1]) {
                changes.push_back(where + "the envelope's last point moved to position " +
                                  std::to_string(op.positions[op.pointCount - 1]) +
                                  " (the end of the length)");
            }
        }
    }
    return changes;
}

// Returns the first problem found, the length before the operators, or an empty text when there is
// none or the record lacks fields.
std::string FmRenderProblem(const std::vector<unsigned char>& bytes, uint32_t sampleRate) {
    const RecordView patch(bytes, kFmFieldFormat);
    if (!patch.Holds(kFmFieldCount)) {
        return "";
    }
    // As the tool counts them: rate times milliseconds times 0.001, truncated.
    const uint32_t lengthMs = patch.Word(kFmLengthField);
    // At 8000 Hz, 1 ms gives 8 frames and is refused; at 44100 Hz it gives 44.1, cut to 44, and
    // passes.
    const double frames =
        std::trunc(static_cast<double>(sampleRate) * static_cast<double>(lengthMs) * 0.001);
    if (frames < 10.0) {
        return "the length of " + TypedDecimal(lengthMs, 3) + " s gives " +
               std::to_string(static_cast<int64_t>(frames)) + " frames at " +
               std::to_string(sampleRate) + " Hz; the FM tool renders at least 10";
    }
    // A self-contained triangle without feedback needs 8 frames per cycle;
    // the renderer refuses it, and the render stops there.
    const uint32_t configuration = patch.Word(kFmConfigurationField);
    // k counts from 0, as the record's operators do, while the modulation test and the message
    // count from 1.
    for (uint32_t k = 0; k < FmOperatorsInUse(configuration); ++k) {
        const FmOperatorFields op = FmOperatorOf(patch, k);
        // Skipping a frequency of 0 also keeps the division below from dividing by zero.
        if (FmOperatorModulated(configuration, k + 1) || op.shape != kTriangleShape ||
            op.feedback != 0 || op.frequency == 0) {
            continue;
        }
        // The rate is multiplied by 100 to match the stored hundredths of a hertz, and the
        // division drops the fraction. At 44100 Hz, a 6000 Hz triangle gives 4410000 / 600000, or
        // 7, and is refused; the highest that passes is 5512.5 Hz, at exactly 8.
        const uint32_t period = sampleRate * 100u / op.frequency;
        if (period < kTriangleMinPeriod) {
            return "operator " + std::to_string(k + 1) + " (a triangle of " +
                   TypedDecimal(op.frequency, 2) + " Hz without feedback) cannot render at " +
                   std::to_string(sampleRate) +
                   " Hz: a triangle needs at least 8 frames per cycle (at most " +
                   TypedDecimal(sampleRate * 100u / kTriangleMinPeriod, 2) + " Hz)";
        }
    }
    return "";
}

} // namespace cli
