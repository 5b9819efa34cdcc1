// cvnsyn fm: what the FM tool does beyond setting the fields of its table. An
// --operator may select only an operator that the configuration uses (the
// others' radio buttons are disabled); the dialog's validation may change an
// operator's values (a frequency beyond the rate's limit, the envelope's last
// point moved to the end); the tool completes even when an operator cannot
// render; a preset prints with its configuration's structure and one
// --operator for each operator in use.
#include "cli/cli_error.h"
#include "cli/options/help_text.h"
#include "cli/options/typed_values.h"
#include "cli/tools/fm_configurations_help.h"
#include "cli/tools/fm_operator.h"
#include "cli/tools/played_frequency_warning.h"
#include "cli/tools/tool_commands.h"
#include "host/cvnkrn32.h"
#include "host/level_floor.h"
#include "tools/fm/fm_fields.h"
#include "tools/fm/fm_structure.h"

#include <cmath>

namespace cli {

namespace {

// Tenths of a dB as a user writes them: "-2.5", "0", "-inf".
std::string DecibelText(int32_t tenths) {
    if (tenths <= kSilentLevel) {
        return "-inf";
    }
    const int32_t magnitude = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) +
           (magnitude % 10 != 0 ? "." + std::to_string(magnitude % 10) : "");
}

// The configuration the operators are checked against, and operator 1's
// frequency that a ratio= multiplies.
bool NeedsStartRecord(const CommandLine& line) {
    bool ratio = false;
    for (const OptionUse& use : line.options) {
        ratio =
            ratio || (use.name == "--operator" && use.value.find("ratio=") != std::string::npos);
    }
    return ratio || (Given(line, "--operator") && !Given(line, "--configuration"));
}

// The configuration the run asks for: --configuration's, else the one it
// starts from. Throws --configuration's own error first.
void CheckOperatorsInUse(const ToolRequest& request, const RecordView& start) {
    if (request.operators.empty()) {
        return;
    }
    uint32_t configuration = 0;
    if (const std::string* given = LastValue(request.line, "--configuration")) {
        configuration = static_cast<uint32_t>(
            ParseWholeNumber("--configuration", *given, kFmMinConfiguration, kFmMaxConfiguration));
    } else if (start.Holds(kFmFieldCount)) {
        configuration = start.Word(kFmConfigurationField);
    } else {
        return;
    }
    const uint32_t inUse = FmOperatorsInUse(configuration);
    for (const FmOperatorEdit& edit : request.operators) {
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

// What was last asked of each operator, key by key.
void LastAsked(const std::vector<FmOperatorEdit>& edits,
               FmOperatorEdit (&asked)[kFmOperatorCount]) {
    for (const FmOperatorEdit& edit : edits) {
        FmOperatorEdit& last = asked[edit.number - 1];
        last.number = edit.number;
        last.ratio = edit.frequency.empty() ? last.ratio : edit.ratio;
        last.frequency = edit.frequency.empty() ? last.frequency : edit.frequency;
        last.setAmplitude = last.setAmplitude || edit.setAmplitude;
        last.amplitude = edit.setAmplitude ? edit.amplitude : last.amplitude;
        last.amplitudeText = edit.setAmplitude ? edit.amplitudeText : last.amplitudeText;
        last.setFeedback = last.setFeedback || edit.setFeedback;
        last.feedbackText = edit.setFeedback ? edit.feedbackText : last.feedbackText;
        last.envelope = edit.envelope.empty() ? last.envelope : edit.envelope;
    }
}

// What the dialog made of what was asked of one operator (`op`, as the
// validated patch holds it), each change as one warning.
void AddOneOperatorChanges(const FmOperatorEdit& edit, const FmOperatorFields& op,
                           std::vector<std::string>* changes) {
    const ToolField& amplitudeKey = kFmOperatorKeys[2];
    const ToolField& feedbackKey = kFmOperatorKeys[3];
    const std::string where = "--operator " + std::to_string(edit.number) + ": ";
    double hertz = 0.0;
    // Less than a hundredth apart is the field's own precision, not a change.
    const std::string usedHertz =
        TypedDecimal(op.frequency, DecimalsOfScale(kFmFrequencyScale)) + " Hz";
    const std::string frequency = edit.ratio.empty()
                                      ? "frequency=" + edit.frequency
                                      : "ratio=" + edit.ratio + " (" + edit.frequency + " Hz)";
    if (!edit.frequency.empty() && myatof(edit.frequency.c_str(), &hertz) == 0) {
        const double apart =
            std::fabs(hertz * kFmFrequencyScale - static_cast<double>(op.frequency));
        if (apart >= 1.0) {
            changes->push_back(where + frequency + ": out of the dialog's range; it used " +
                               usedHertz);
        } else if (apart > kTypedRounding) {
            changes->push_back(where + frequency + ": the dialog keeps " +
                               DecimalsKept(kFmFrequencyScale) + "; it used " + usedHertz);
        }
    }
    if (edit.setAmplitude && edit.amplitude != op.amplitude &&
        !(edit.amplitude <= kSilentLevel && op.amplitude <= kSilentLevel)) {
        changes->push_back(where + "amplitude=" + DecibelText(edit.amplitude) +
                           ": out of the dialog's range; it used " + DecibelText(op.amplitude) +
                           " dB");
    } else if (edit.setAmplitude && HasDigitsBeyond(edit.amplitudeText, amplitudeKey.scale)) {
        changes->push_back(where + "amplitude=" + edit.amplitudeText + ": the dialog keeps " +
                           DecimalsKept(amplitudeKey.scale) + "; it used " +
                           DecibelText(op.amplitude) + " dB");
    }
    if (edit.setFeedback && HasDigitsBeyond(edit.feedbackText, feedbackKey.scale)) {
        changes->push_back(where + "feedback=" + edit.feedbackText + ": the dialog keeps " +
                           DecimalsKept(feedbackKey.scale) + "; it used " +
                           TenthsText(static_cast<int32_t>(op.feedback)) + " %");
    }
    if (!edit.envelope.empty() && edit.envelope.size() == 2 * op.pointCount) {
        const size_t last = edit.envelope.size() - 2;
        if (static_cast<uint32_t>(edit.envelope[last]) != op.positions[op.pointCount - 1]) {
            changes->push_back(where + "the envelope's last point moved to position " +
                               std::to_string(op.positions[op.pointCount - 1]) +
                               " (the end of the length)");
        }
    }
}

void AddOperatorChanges(const ToolRequest& request, const RecordView& patch,
                        std::vector<std::string>* changes) {
    if (!patch.Holds(kFmFieldCount)) {
        return;
    }
    FmOperatorEdit asked[kFmOperatorCount];
    LastAsked(request.operators, asked);
    for (const FmOperatorEdit& edit : asked) {
        if (edit.number != 0) {
            AddOneOperatorChanges(edit, FmOperatorOf(patch, static_cast<size_t>(edit.number - 1)),
                                  changes);
        }
    }
}

// Why an accepted patch rendered nothing at `sampleRate` where the plug-in
// says nothing: a length under the FM tool's fewest frames. (A triangle it
// refuses, it names in its own message.)
std::string RenderProblem(const RecordView& patch, uint32_t sampleRate) {
    if (!patch.Holds(kFmFieldCount)) {
        return "";
    }
    const uint32_t lengthMs = patch.Word(kFmLengthField);
    const int32_t frames = FmFrameCount(lengthMs, sampleRate);
    if (frames < kFmMinFrames) {
        return "the length of " + TypedDecimal(lengthMs, DecimalsOfScale(kFmLengthScale)) +
               " s gives " + std::to_string(frames) + " frames at " + std::to_string(sampleRate) +
               " Hz; the FM tool renders at least " + std::to_string(kFmMinFrames);
    }
    return "";
}

// Each operator in use whose frequency plays other than asked, by the
// renderer its place in the configuration and its feedback choose.
void AddPlayedFrequencies(const RecordView& patch, uint32_t sampleRate,
                          std::vector<std::string>* warnings) {
    if (!patch.Holds(kFmFieldCount)) {
        return;
    }
    const uint32_t configuration = patch.Word(kFmConfigurationField);
    for (uint32_t k = 0; k < FmOperatorsInUse(configuration); ++k) {
        const FmOperatorFields op = FmOperatorOf(patch, k);
        const ShapeRenderer renderer = FmOperatorModulated(configuration, k + 1) || op.feedback != 0
                                           ? ShapeRenderer::Operator
                                           : ShapeRenderer::Oscillator;
        const std::string warning =
            PlayedFrequencyWarning(op.shape, op.frequency, sampleRate, renderer);
        if (!warning.empty()) {
            warnings->push_back("operator " + std::to_string(k + 1) + ": " + warning);
        }
    }
}

std::string OperatorsInUseText(uint32_t count) {
    std::string text;
    for (uint32_t k = 1; k <= count; ++k) {
        text += (k == 1 ? "" : ", ") + std::to_string(k);
    }
    return text;
}

std::string PresetHeading(const RecordView& p) {
    const uint32_t configuration = p.Word(kFmConfigurationField);
    const uint32_t inUse = FmOperatorsInUse(configuration);
    return "  configuration " + std::to_string(configuration) + ": " +
           FmStructureText(configuration) + "; operator" + (inUse == 1 ? " " : "s ") +
           OperatorsInUseText(inUse) + " in use\n";
}

// One --operator for each operator in use, every key of kFmOperatorKeys.
std::string PresetOperators(const RecordView& p) {
    std::string text;
    for (uint32_t k = 0; k < FmOperatorsInUse(p.Word(kFmConfigurationField)); ++k) {
        const FmOperatorFields op = FmOperatorOf(p, k);
        std::string envelope;
        for (uint32_t i = 0; i < op.pointCount && i < kFmMaxPoints; ++i) {
            envelope += (i == 0 ? "" : "/") + std::to_string(op.positions[i]) + ":" +
                        std::to_string(op.levels[i]);
        }
        const std::string shape =
            op.shape < kShapeChoiceCount ? kShapeChoices[op.shape].word : kShapeChoices[0].word;
        // Operator 2 on as a ratio to operator 1 where one gives it exactly.
        const std::string ratio =
            k == 0 ? "" : ExactFmRatio(op.frequency, FmOperatorOf(p, 0).frequency);
        text +=
            " \\\n      --operator " + std::to_string(k + 1) + ":shape=" + shape +
            (ratio.empty()
                 ? ",frequency=" + TypedDecimal(op.frequency, DecimalsOfScale(kFmFrequencyScale))
                 : ",ratio=" + ratio) +
            ",amplitude=" + DecibelsText(op.amplitude) +
            ",feedback=" + TenthsText(static_cast<int32_t>(op.feedback)) + ",envelope=" + envelope;
    }
    return text;
}

// The keys of --operator below it, each with its field's help (ratio= after
// the frequency's), then the order the options are taken in and the
// configurations.
std::string HelpTail() {
    constexpr size_t kKeyColumn = 25;
    std::string text;
    for (const ToolField& key : kFmOperatorKeys) {
        text += HelpEntry("      " + std::string(key.option) + "=" +
                              (key.helpValue != nullptr ? key.helpValue : key.valueName),
                          FieldHelp(key), kKeyColumn);
        if (key.control == FieldControl::Number) {
            text += HelpEntry("      " + std::string(kRatioKey) + "=R",
                              "(operators 2 to 4) the frequency as R times operator\n"
                              "1's, after every edit of operator 1 (else the\n"
                              "preset's), kept to hundredths of a hertz",
                              kKeyColumn);
        }
    }
    return text +
           "Given in this order: the preset, the configuration, the length, then each\n"
           "--operator as given.\n"
           "\n" +
           FmConfigurationsHelp();
}

} // namespace

const ToolHooks kFmHooks = {
    NeedsStartRecord, CheckOperatorsInUse, AddOperatorChanges,   nullptr, RenderProblem,
    PresetHeading,    PresetOperators,     AddPlayedFrequencies, nullptr, true,
    HelpTail,
};

} // namespace cli
