// cvnsyn fm: what the FM dialog takes from the command line beyond the
// common options. --operator N:KEY=VALUE,... plays, in this order, operator
// N's radio button, its shape, its frequency (typed), its amplitude (the
// fader), its feedback (the trackbar) and its envelope (the editor's points),
// whatever the order of the keys.
#pragma once

#include "cli/command_line.h"
#include "cli/dialog_answers.h"
#include "host/plugin_descriptor.h"
#include "standin/ui/preset_dialog_script.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

struct FmOperatorEdit {
    int number = 0;         // 1..4
    std::string shapeEntry; // the shape combo's entry text, "" when not given
    std::string frequency;  // typed hertz, "" when not given
    bool setAmplitude = false;
    int32_t amplitude = 0; // tenths of a dB
    bool setFeedback = false;
    int32_t feedback = 0;          // tenths of a percent
    std::vector<int32_t> envelope; // position, level pairs; empty when not given
};

// Throws CliError naming --operator for anything the dialog could not take.
FmOperatorEdit ParseFmOperator(const std::string& value);

// The user's actions in the FM dialog for one --operator.
std::vector<standin::DialogAction> FmOperatorActions(const FmOperatorEdit& edit);

// Throws CliError when an --operator names an operator that `configuration`
// does not use (its radio button is disabled in the dialog).
void CheckFmOperatorsInUse(const std::vector<FmOperatorEdit>& edits, uint32_t configuration);

// The same for the --operator options of `line`, before the dialog opens:
// the configuration is --configuration's, else the preset's (row 0 without
// --preset).
void CheckFmOperators(const ToolEntry& tool, const CommandLine& line, const PresetChoice& preset);

// The operators' values that the dialog's validation changed from what the
// --operator options of `line` asked for (a frequency beyond the rate's
// limit, the envelope's last point moved to the end), each as "--operator
// N: KEY=ASKED: ... it used VALUE"; read from the validated patch.
std::vector<std::string> FmOperatorChanges(const CommandLine& line,
                                           const std::vector<unsigned char>& validated,
                                           const std::string& fieldFormat);

// Why an accepted FM patch (348 bytes, as the tool got it back) rendered
// nothing or not all it should at `sampleRate`; "" when it rendered whole.
std::string FmRenderProblem(const std::vector<unsigned char>& patch, uint32_t sampleRate);

} // namespace cli
