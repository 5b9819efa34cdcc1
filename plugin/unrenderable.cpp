#include "plugin/unrenderable.h"

#include <windows.h>

#include "host/cvnkrn32.h"
#include "plugin/float_state.h"
#include "plugin/preset_dialog.h"
#include "tools/render_limits.h"

namespace {

// The longest message is under 200 characters; wsprintf writes at most 1024.
constexpr int kMessageBytes = 1025;

} // namespace

bool TriangleRenders(uint32_t frequency, uint32_t sampleRate) {
    return PeriodFrames(sampleRate, frequency) >= kMinTriangleFrames;
}

void ReportUnrenderableTriangle(uint32_t operatorNumber, uint32_t sampleRate) {
    char rate[kFrequencyTextBytes];
    wsprintfA(rate, "%lu", sampleRate);
    CallHost(PrettyNumber, rate);
    char highest[kFrequencyTextBytes];
    FormatFrequency(highest, HighestFrequencyForPeriod(sampleRate, kMinTriangleFrames));
    // The finished text goes to the host as its text argument, as the
    // plug-in's other message does (it holds no '%').
    char text[kMessageBytes];
    if (operatorNumber == 0) {
        wsprintfA(text,
                  "The triangle wave cannot be generated at a sample rate of %s Hz: it needs at "
                  "least %lu samples per "
                  "cycle, so its frequency can be at most %s Hz.",
                  rate, kMinTriangleFrames, highest);
    } else {
        wsprintfA(text,
                  "Operator %lu, a triangle wave without feedback, cannot be generated at a sample "
                  "rate of %s Hz: "
                  "it needs at least %lu samples per cycle, so its frequency can be at most %s Hz.",
                  operatorNumber, rate, kMinTriangleFrames, highest);
    }
    CallHost(CvMsgBox, nullptr, MB_ICONEXCLAMATION, text);
}
