// The host's progress display. The record's host bytes hold the display's
// state (caption, total, whether it is drawn); the record's last word is the
// current position, which the plug-in reads back.
#include "standin/progress/progress_display.h"

#include "standin/progress/progress_interrupt.h"
#include "standin/progress/progress_terminal.h"

#include "host/cvnusr32.h"
#include "standin/host_log.h"

#include <cstring>

namespace standin {

namespace {

constexpr uint32_t kStateTag = 0x50524F47; // marks host bytes that hold our state
constexpr int64_t kRedrawMs = 100;         // at most ten lines a second

struct ProgressState {
    uint32_t tag;
    int32_t total;      // range of the display; 0: indeterminate
    int64_t lastDrawMs; // when the line was last drawn
    uint8_t prepared;   // between ProgressPrepare and ProgressUnprepare
    uint8_t active;     // between ProgressInitEx and ProgressEnd
    uint8_t drawing;    // the display is drawn on the terminal
    uint8_t reserved;
    char caption[256];
};
static_assert(sizeof(ProgressState) <= sizeof(ProgressRecord::host),
              "the display's state lives in the record's host bytes");

bool drawOnTerminal = false;
int32_t cancelAtUpdate = 0;
int32_t updateCount = 0;

// The record's state; fresh (zeroed and tagged) when the bytes do not hold it yet.
ProgressState LoadState(const ProgressRecord* progress) {
    ProgressState state;
    std::memcpy(&state, progress->host, sizeof state);
    if (state.tag != kStateTag) {
        std::memset(&state, 0, sizeof state);
        state.tag = kStateTag;
    }
    state.caption[sizeof state.caption - 1] = '\0';
    return state;
}

void StoreState(ProgressRecord* progress, const ProgressState& state) {
    std::memcpy(progress->host, &state, sizeof state);
}

void StopDrawing(ProgressState& state) {
    if (state.drawing != 0) {
        ClearProgressLine();
        state.drawing = 0;
    }
}

// Logs a call with its text and integer arguments; only a bool test when off.
template <typename... Integers> void Log(const char* function, const char* text, Integers... args) {
    if (HostLogging()) {
        try {
            LogHostCall(function, {static_cast<int64_t>(args)...}, text);
        } catch (...) {
        }
    }
}

} // namespace

void DrawProgressOnTerminal(bool on) {
    drawOnTerminal = on;
}

void CancelProgressAtUpdate(int32_t n) {
    cancelAtUpdate = n;
    updateCount = 0;
}

int32_t ProgressUpdateCount() {
    return updateCount;
}

void ResetProgressDisplay() {
    drawOnTerminal = false;
    cancelAtUpdate = 0;
    updateCount = 0;
    ClearProgressInterrupt();
}

} // namespace standin

extern "C" LONG WINAPI ProgressPrepare(HWND owner, ProgressRecord* progress, LONG reserved1,
                                       LONG reserved2, LONG mode) {
    (void)owner;
    standin::Log("ProgressPrepare", nullptr, reserved1, reserved2, mode);
    if (progress == nullptr) {
        return -1;
    }
    standin::ProgressState state = standin::LoadState(progress);
    standin::StopDrawing(state);
    state.prepared = 1;
    state.active = 0;
    state.total = 0;
    progress->position = 0;
    standin::StoreState(progress, state);
    return 0;
}

extern "C" LONG WINAPI ProgressInitEx(LONG reserved, ProgressRecord* progress, LPCSTR caption,
                                      LONG total) {
    standin::Log("ProgressInitEx", caption, reserved, total);
    if (progress == nullptr) {
        return -1;
    }
    standin::ProgressState state = standin::LoadState(progress);
    if (caption != nullptr) {
        std::strncpy(state.caption, caption, sizeof state.caption - 1);
        state.caption[sizeof state.caption - 1] = '\0';
    }
    state.total = total > 0 ? total : 0;
    state.active = 1;
    progress->position = 0;
    if (standin::drawOnTerminal && standin::StderrIsTerminal()) {
        state.drawing = 1;
        state.lastDrawMs = standin::ProgressClockMs();
        standin::DrawProgressLine(state.caption, 0, state.total);
    }
    standin::StoreState(progress, state);
    return 0;
}

extern "C" LONG WINAPI ProgressUpdateEx(ProgressRecord* progress, LONG reserved, LONG position,
                                        LONG mode) {
    standin::Log("ProgressUpdateEx", nullptr, reserved, position, mode);
    ++standin::updateCount;
    if (progress == nullptr) {
        return 0;
    }
    progress->position = position;
    // Only a drawn display looks at the clock, and redraws at most every kRedrawMs.
    if (standin::drawOnTerminal) {
        standin::ProgressState state = standin::LoadState(progress);
        if (state.drawing != 0) {
            const int64_t now = standin::ProgressClockMs();
            if (now - state.lastDrawMs >= standin::kRedrawMs) {
                state.lastDrawMs = now;
                standin::DrawProgressLine(state.caption, position, state.total);
                standin::StoreState(progress, state);
            }
        }
    }
    if (standin::ProgressInterrupted()) {
        return 0;
    }
    if (standin::cancelAtUpdate > 0 && standin::updateCount == standin::cancelAtUpdate) {
        return 0;
    }
    return 1;
}

extern "C" LONG WINAPI ProgressEnd(ProgressRecord* progress) {
    standin::Log("ProgressEnd", nullptr);
    if (progress == nullptr) {
        return -1;
    }
    standin::ProgressState state = standin::LoadState(progress);
    standin::StopDrawing(state);
    state.active = 0;
    standin::StoreState(progress, state);
    return 0;
}

extern "C" LONG WINAPI ProgressUnprepare(ProgressRecord* progress) {
    standin::Log("ProgressUnprepare", nullptr);
    if (progress == nullptr) {
        return -1;
    }
    // A preview ends without ProgressEnd: the line goes here too.
    standin::ProgressState state = standin::LoadState(progress);
    standin::StopDrawing(state);
    state.active = 0;
    state.prepared = 0;
    standin::StoreState(progress, state);
    return 0;
}
