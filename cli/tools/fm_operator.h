// cvnsyn fm --operator N:KEY=VALUE,...: the keys of kFmOperatorKeys
// (tools/fm/fm_fields.h) for operator N, played in this order: operator N's
// radio button, its shape, its frequency (typed), its amplitude (the fader),
// its feedback (the trackbar) and its envelope (the editor's points), whatever
// the order of the keys.
#pragma once

#include "standin/dialog/preset_dialog_script.h"
#include "tools/tool_fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// ratio=R: operator N's frequency as R times operator 1's, a key of cvnsyn's
// own beside the frequency's.
inline constexpr char kRatioKey[] = "ratio";

struct FmOperatorEdit {
    int number = 0;         // 1..4
    std::string shapeEntry; // the shape combo's entry text, "" when not given
    std::string frequency;  // typed hertz, "" when not given
    bool setAmplitude = false;
    int32_t amplitude = 0; // tenths of a dB
    bool setFeedback = false;
    int32_t feedback = 0;          // tenths of a percent
    std::string amplitudeText;     // as typed, "" when not given
    std::string feedbackText;      // as typed, "" when not given
    std::vector<int32_t> envelope; // position, level pairs; empty when not given
    std::string ratio;             // ratio=R as typed, "" when not given: `frequency` is
                                   // then R times operator 1's, once ResolveFmRatios ran
};

// The keys of --operator in the order cvnsyn names them: each of
// kFmOperatorKeys, ratio after frequency.
std::vector<std::string> FmOperatorKeyNames();
// The key of kFmOperatorKeys named `name`; null for ratio and for none.
const ToolField* FindFmOperatorKey(const std::string& name);

// Throws CliError naming --operator for anything the dialog could not take.
FmOperatorEdit ParseFmOperator(const std::string& value);

// Hundredths of a hertz as the dialog reads a typed frequency (truncated);
// false for what it does not read as a number.
bool TypedHundredths(const std::string& text, uint32_t* hundredths);

// Each ratio=R as the frequency R x operator 1's: operator 1's after every
// edit of the command line, else `startFrequency` (the preset's or the
// default's, hundredths of a hertz), typed with every decimal of the product
// (the dialog keeps hundredths); throws CliError for a product of more
// whole hertz than the frequency field takes.
void ResolveFmRatios(std::vector<FmOperatorEdit>* edits, uint32_t startFrequency);

// The ratio of `frequency` to `base` (hundredths of a hertz) as a decimal of
// at most three places that gives `frequency` back exactly; "" when none does
// (and for a frequency or a base of 0).
std::string ExactFmRatio(uint32_t frequency, uint32_t base);

// The user's actions in the FM dialog for one --operator.
std::vector<standin::DialogAction> FmOperatorActions(const FmOperatorEdit& edit);

} // namespace cli
