// The renderers' progress report: about once per thousand frames the running
// position goes to the host's progress display, whose answer may cancel.
#pragma once

#include "plugin/frame.h"

#include <cstdint>

// Frames since the last progress report. Every render sets it to 1000 on
// entry, so that its first report comes before its second frame.
extern uint32_t ProgressCounter;

constexpr uint32_t kFramesPerReport = 1000;
constexpr int32_t kProgressPerReport = 1000;

// ProgressPosition grows by 1000 and goes to ProgressUpdateEx(SharedProgress,
// 0, ProgressPosition, 1). False: the user cancelled.
bool ReportProgress();

enum class ProgressStep {
    kNext,      // no report due
    kReported,  // reported; the host was called
    kCancelled, // reported, and the user cancelled
};

// Before each frame. `counter` is ProgressCounter, or the frame loop's copy of
// it that the loop writes back whenever it returns. Above 1000 it restarts at
// 0 and a report is made; otherwise it grows by 1.
inline ProgressStep StepProgress(uint32_t& counter) {
    if (counter > kFramesPerReport) {
        counter = 0;
        return ReportProgress() ? ProgressStep::kReported : ProgressStep::kCancelled;
    }
    ++counter;
    return ProgressStep::kNext;
}
