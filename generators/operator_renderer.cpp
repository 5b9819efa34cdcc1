// RenderOperator: self-feedback and frequency modulation by the samples in
// place. A standalone operator without feedback is the plain oscillator; the
// mode and the shape are chosen once per call, each with its own frame loop.
#include "generators/frame_loop.h"
#include "generators/operator_waves.h"
#include "generators/oscillator_waves.h"
#include "generators/render.h"
#include "generators/modulated_ahead.h"
#include "tools/render_limits.h"

#include <windows.h>

#include <cstdlib>

namespace {

// A sine's loop: taken ahead when modulated without feedback (its angles then
// follow the samples in place alone, modulated_ahead.h); the feedback of the
// other modes makes each frame's angle wait for the frame's value before.
template <Modulation kMode, bool kAbsolute>
int32_t RunOperatorSine(DocumentContext* document, int32_t start, int32_t count, const Operator* op,
                        int32_t mixFlag, uint32_t period, double feedback) {
    const OperatorSineWave<kMode, kAbsolute> wave =
        MakeOperatorSineWave<kMode, kAbsolute>(period, feedback);
    if constexpr (kMode == Modulation::kModulated) {
        return RunModulatedSine<kAbsolute>(document, start, count, op, mixFlag, wave);
    } else {
        return RunWave(document, start, count, op, mixFlag, wave);
    }
}

template <Modulation kMode>
int32_t RenderModulatedShape(DocumentContext* document, int32_t start, int32_t count,
                             const Operator* op, int32_t mixFlag, uint32_t period,
                             double feedback) {
    switch (op->shape) {
    case kShapeSine:
        return RunOperatorSine<kMode, false>(document, start, count, op, mixFlag, period, feedback);
    case kShapeSquare:
        return RunWave(document, start, count, op, mixFlag,
                       MakeOperatorSquareWave<kMode>(period, feedback));
    case kShapeSaw:
        return RunWave(document, start, count, op, mixFlag,
                       MakeOperatorSawWave<kMode>(period, feedback));
    case kShapeTriangle:
        return RunWave(document, start, count, op, mixFlag,
                       MakeOperatorTriangleWave<kMode>(period, feedback));
    case kShapeAbsoluteSine:
        return RunOperatorSine<kMode, true>(document, start, count, op, mixFlag, period, feedback);
    default:
        // The noise follows no modulator: it is the plain noise.
        return RunWave(document, start, count, op, mixFlag,
                       MakeNoiseWave(op->frequency, document->sampleRate));
    }
}

} // namespace

int32_t RenderOperator(DocumentContext* document, int32_t start, int32_t count, uint32_t sampleRate,
                       const Operator* op, int32_t modeFlag, int32_t mixFlag) {
    const double feedback = op->feedback * 0.001;
    if (modeFlag == 1 && feedback == 0.0) {
        return RenderOscillator(document, start, count, document->sampleRate, op, mixFlag);
    }
    srand(GetTickCount());
    ProgressCounter = 1000;
    if (op->frequency == 0) {
        return RunWave(document, start, count, op, mixFlag, LevelWave{});
    }
    const uint32_t period = PeriodFrames(sampleRate, op->frequency);
    if (op->shape >= kShapeCount) {
        return 0;
    }
    if (modeFlag == 1) {
        return RenderModulatedShape<Modulation::kFeedback>(document, start, count, op, mixFlag,
                                                           period, feedback);
    }
    if (feedback == 0.0) {
        return RenderModulatedShape<Modulation::kModulated>(document, start, count, op, mixFlag,
                                                            period, feedback);
    }
    return RenderModulatedShape<Modulation::kModulatedFeedback>(document, start, count, op, mixFlag,
                                                                period, feedback);
}
