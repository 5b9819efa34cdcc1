/*
 * Builds test documents, prepares and renders FM patches, and works out from the host call log
 * which operator ran in each pass. Watch logs the sample calls of one render, cuts them into
 * passes where the frames stop moving forward, then has CallsOf render single operators on a
 * scratch document until the calls agree. A shadow copy of the samples gives each of those renders
 * the content its pass started from. Both functions use the same host log, so Watch takes its
 * calls out before CallsOf starts logging again.
 */
#include "fm/fm_fixture.h"

#include "generators/render.h"
#include "host/cvnkrn32.h"
#include "plugin/frame.h"
#include "standin/progress/progress_display.h"
#include "tools/fm/fm_envelopes.h"
#include "tools/fm/fm_render.h"

#include <algorithm>

namespace fm_tests {

// `content` is called once per frame, in order from 0, for stereo too.
DocumentHandle MakeDocument(uint32_t sampleRate, int32_t channels, int32_t frames,
                            const std::function<int16_t(int32_t)>& content) {
    DocumentHandle document(standin::CreateDocument(sampleRate, channels));
    std::vector<int16_t> samples;
    for (int32_t frame = 0; frame < frames; ++frame) {
        const int16_t value = content(frame);
        samples.push_back(value);
        if (channels == 2) {
            // Channel 1 differs from channel 0 in every frame, and the value always fits 16 bits:
            // 0 gives -1 and -32768 gives 32767, where plain negation would overflow.
            samples.push_back(static_cast<int16_t>(-value - 1));
        }
    }
    standin::SetSamples(document.get(), std::move(samples));
    return document;
}

std::vector<int16_t> Channel(const standin::Document* document, int32_t channel) {
    std::vector<int16_t> out;
    for (int32_t frame = 0; frame < standin::FrameCount(document); ++frame) {
        out.push_back(standin::CommittedSample(document, frame, channel));
    }
    return out;
}

// Clamping comes first because it works on patch units; after conversion a position of 500 may be
// frame 45100. Converting the result again would scale it twice.
FmPatch Prepared(FmPatch patch, uint32_t sampleRate, int32_t start, int32_t length) {
    ClampFmPatch(&patch, sampleRate);
    ConvertFmEnvelopes(&patch, start, length);
    return patch;
}

int32_t Render(standin::Document* document, int32_t start, int32_t length, const FmPatch& patch) {
    // Overwrites the position an earlier render left, so that each render starts from the same
    // progress state.
    ProgressPosition = -1000;
    const int32_t result = RenderFmConfiguration(&document->context, start, length, &patch);
    FlushBuffer(&document->context);
    return result;
}

namespace {

bool IsSampleCall(const standin::HostCall& call) {
    return call.function == "GetSampleValue16" || call.function == "SetSampleValue16";
}

// The arguments include the written value, so a sample off by one is already a mismatch.
bool SameCall(const standin::HostCall& a, const standin::HostCall& b) {
    return a.function == b.function && a.args == b.args;
}

// The sample calls of one pass as the log shows them, and the content of
// channel 0 before it.
struct LoggedPass {
    std::vector<standin::HostCall> sampleCalls;
    std::vector<int64_t> reports;
    std::vector<int16_t> before;
    // Stays -1 until the first write to channel 0, so reads ahead of that write don't open another
    // pass.
    int32_t lastWritten = -1;
};

// The sample calls of one RenderOperator call on `content`.
std::vector<standin::HostCall> CallsOf(uint32_t sampleRate, const std::vector<int16_t>& content,
                                       int32_t start, int32_t length, const Operator& op,
                                       int32_t modeFlag, int32_t mixFlag) {
    standin::Document* scratch = standin::CreateDocument(sampleRate, 1);
    // Same setting as Watch gives the watched document, since the two call lists are compared one
    // by one.
    scratch->policy.bytes = 0;
    standin::SetSamples(scratch, content);
    standin::StartHostLog();
    standin::LogSampleCalls(true);
    RenderOperator(&scratch->context, start, length, sampleRate, &op, modeFlag, mixFlag);
    standin::LogSampleCalls(false);
    standin::StopHostLog();
    std::vector<standin::HostCall> calls;
    for (const standin::HostCall& call : standin::HostLog()) {
        if (IsSampleCall(call)) {
            calls.push_back(call);
        }
    }
    standin::DestroyDocument(scratch);
    return calls;
}

} // namespace

// Expects a mono document: the shadow is indexed by frame alone and the scratch renders have one
// channel.
Watched Watch(standin::Document* document, int32_t start, int32_t length, const FmPatch& patch) {
    const uint32_t sampleRate = document->context.sampleRate;
    document->policy.bytes = 0;
    standin::PlaceWindow(document, 0, 0);
    std::vector<int16_t> shadow = document->samples;

    Watched watched;
    standin::StartHostLog();
    standin::LogSampleCalls(true);
    ProgressPosition = -1000;
    watched.result = RenderFmConfiguration(&document->context, start, length, &patch);
    standin::LogSampleCalls(false);
    standin::StopHostLog();
    // Flushed after the log has stopped, which keeps calls made by the flush out of the passes.
    FlushBuffer(&document->context);
    watched.calls = standin::HostLog();

    std::vector<LoggedPass> logged;
    for (const standin::HostCall& call : watched.calls) {
        if (call.function == "ProgressUpdateEx" && !logged.empty()) {
            logged.back().reports.push_back(call.args[1]);
        }
        if (!IsSampleCall(call)) {
            continue;
        }
        const int32_t frame = static_cast<int32_t>(call.args[0]);
        watched.outsideRange = watched.outsideRange || frame < start || frame >= start + length;
        // A pass moves forward, so a call at or before the last written frame begins the next one:
        // after a write at 99, a call at 0 opens a new pass.
        if (logged.empty() || logged.back().lastWritten >= frame) {
            logged.push_back(LoggedPass{{}, {}, shadow, -1});
        }
        LoggedPass& pass = logged.back();
        pass.sampleCalls.push_back(call);
        if (call.function == "SetSampleValue16" && call.args[1] == 0) {
            pass.lastWritten = frame;
            if (frame >= 0 && frame < static_cast<int32_t>(shadow.size())) {
                shadow[static_cast<size_t>(frame)] = static_cast<int16_t>(call.args[2]);
            }
        }
    }

    // The renders below must not meet a cancel meant for the watched one.
    standin::ResetProgressDisplay();
    for (size_t p = 0; p < logged.size(); ++p) {
        const LoggedPass& pass = logged[p];
        Pass named;
        named.reports = pass.reports;
        std::vector<std::string> matches;
        for (uint32_t k = 0; k < kFmOperatorCount; ++k) {
            for (int32_t modeFlag : {1, 0}) {
                for (int32_t mixFlag : {0, 1}) {
                    const std::vector<standin::HostCall> calls =
                        CallsOf(sampleRate, pass.before, start, length, patch.operators[k],
                                modeFlag, mixFlag);
                    // A pass that was cut short still matches as a prefix: 40 logged calls fit a
                    // render of 100 if the first 40 agree, and `whole` is then false.
                    if (calls.size() < pass.sampleCalls.size() ||
                        !std::equal(pass.sampleCalls.begin(), pass.sampleCalls.end(), calls.begin(),
                                    SameCall)) {
                        continue;
                    }
                    matches.push_back(std::to_string(k + 1) + ":(" + std::to_string(modeFlag) +
                                      ", " + std::to_string(mixFlag) + ")");
                    named.whole = calls.size() == pass.sampleCalls.size();
                }
            }
        }
        // Two operators with identical calls can't be told apart, so several matches give "?" just
        // as none does.
        named.step = matches.size() == 1 ? matches[0] : "?";
        for (const standin::HostCall& call : pass.sampleCalls) {
            if (call.function == "GetSampleValue16") {
                named.readsInPlace = true;
            } else if (call.args[1] == 0) {
                const int32_t frame = static_cast<int32_t>(call.args[0]);
                // A negative firstFrame means nothing is written yet; min alone would keep it.
                named.firstFrame = named.firstFrame < 0 ? frame : std::min(named.firstFrame, frame);
                named.lastFrame = std::max(named.lastFrame, frame);
            }
        }
        watched.passes.push_back(named);
    }
    return watched;
}

// Gives for example "1:(1, 0) 2:(0, 1)...", the dots marking a pass that stopped early.
std::string Steps(const Watched& watched) {
    std::string out;
    for (const Pass& pass : watched.passes) {
        out += (out.empty() ? "" : " ") + pass.step + (pass.whole ? "" : "...");
    }
    return out;
}

} // namespace fm_tests
