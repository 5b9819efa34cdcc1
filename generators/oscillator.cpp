// RenderOscillator: the plain shapes. The shape is chosen once per call; each
// runs the shared frame loop with its own wave state.
#include "generators/frame_loop.h"
#include "generators/oscillator_waves.h"
#include "generators/render.h"
#include "generators/sine_ahead.h"
#include "tools/render_limits.h"

#include <windows.h>

#include <cstdlib>

int32_t RenderOscillator(DocumentContext* document, int32_t start, int32_t count,
                         uint32_t sampleRate, const Operator* op, int32_t mixFlag) {
    srand(GetTickCount());
    ProgressCounter = 1000;
    if (op->frequency == 0) {
        return RunWave(document, start, count, op, mixFlag, LevelWave{});
    }
    // Whole frames per cycle, unsigned 32-bit as the callers' rates give it.
    const uint32_t period = PeriodFrames(sampleRate, op->frequency);
    const double exactPeriod = sampleRate * 100.0 / op->frequency;
    switch (op->shape) {
    case kShapeSine:
        return RunSineWave(document, start, count, op, mixFlag, MakeSineWave(exactPeriod));
    case kShapeSquare:
        return RunWave(document, start, count, op, mixFlag, MakeSquareWave(period));
    case kShapeSaw:
        return RunWave(document, start, count, op, mixFlag, MakeSawWave(period));
    case kShapeTriangle:
        // Under kMinTriangleFrames a quarter has no room for its ramp.
        if (period < kMinTriangleFrames) {
            return -1;
        }
        return RunWave(document, start, count, op, mixFlag, MakeTriangleWave(period / 4));
    case kShapeNoise:
        return RunWave(document, start, count, op, mixFlag,
                       MakeNoiseWave(op->frequency, document->sampleRate));
    case kShapeAbsoluteSine:
        return RunSineWave(document, start, count, op, mixFlag, MakeAbsoluteSineWave(period));
    default:
        return 0;
    }
}
