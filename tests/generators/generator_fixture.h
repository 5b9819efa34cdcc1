// Renders into a stand-in document and reads back what it committed, for the
// generator tests.
#pragma once

#include "generators/operator.h"
#include "standin/kernel/documents.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace generator_tests {

// An operator in render units with points {position, gain} (absolute frames).
Operator MakeOperator(uint32_t shape, uint32_t frequency, uint32_t feedback,
                      std::vector<std::pair<int32_t, int32_t>> points);

// Where the buffer window lies during a render.
// Whole: one window over the document. None: every sample by the host's
// calls. FirstBytes: a window over bytes 0 .. windowBytes - 1 that stays put.
// Following: a window of windowBytes bytes that the host moves to wherever a
// per-sample call falls outside it.
enum class Window { Whole, None, FirstBytes, Following };

struct Target {
    uint32_t sampleRate = 44100;
    int32_t channels = 1;
    int32_t frames = 0;                       // document length in frames
    std::function<int16_t(int32_t)> channel0; // content before the render; silence if empty
    std::function<int16_t(int32_t)> channel1; // stereo only; silence if empty
    Window window = Window::Whole;
    int32_t windowBytes = 0; // for FirstBytes: the window holds bytes 0..n-1
};

// A render call on a document made from `target`: `render` gets its context.
struct Rendered {
    int32_t result;
    std::vector<int16_t> channel0; // committed after the render and a flush
    std::vector<int16_t> channel1;
    std::vector<int16_t> before0; // channel 0 before the render
};
Rendered RenderInto(const Target& target, const std::function<int32_t(DocumentContext*)>& render);

// RenderOperator or RenderOscillator over frames start .. start + count - 1
// of a document made from `target`, with the tick count fixed at `ticks`.
Rendered RenderOscillatorInto(const Target& target, int32_t start, int32_t count,
                              const Operator& op, int32_t mixFlag, uint32_t ticks = 0);
Rendered RenderOperatorInto(const Target& target, int32_t start, int32_t count, const Operator& op,
                            int32_t modeFlag, int32_t mixFlag, uint32_t ticks = 0);

} // namespace generator_tests
