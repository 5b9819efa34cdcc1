// The golden render cases of both renderers, each shape in each mode: the
// table, the content in place and the envelope of each case, and the render of
// a case into a stand-in document. The model comparison (golden_test.cpp) and
// the render hashes (golden_hash_test.cpp) run the same cases.
#pragma once

#include "generator_fixture.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

namespace generator_tests {

constexpr int32_t kUnity = 1000000000;
constexpr int32_t kLead = 7; // frames before the range
constexpr int32_t kTail = 5; // frames after it

enum class Content { Silence, Modulator, Constant250, Loud };

// The sample in place at `frame` before the render, on channel 0.
int16_t ContentAt(Content content, int32_t frame);

enum class Via { Oscillator, Operator };
enum class Envelope {
    Unity,
    Ramp,
    Decay,
    EarlyEnd,
    Swell,
    Linear,
    Negative,
    AboveUnity,
    Crowded,
    LateFirst,
    EarlyFirst
};

// Envelope points relative to the range of `count` frames.
std::vector<std::pair<int32_t, int32_t>> EnvelopeFor(Envelope envelope, int32_t count);

struct GoldenCase {
    const char* name;
    Via via;
    int32_t modeFlag;
    int32_t mixFlag;
    uint32_t shape;
    uint32_t frequency; // hundredths of a hertz
    uint32_t feedback;
    uint32_t sampleRate;
    int32_t channels;
    int32_t count;
    Envelope envelope;
    Content content;
};

void PrintTo(const GoldenCase& c, std::ostream* os);

extern const GoldenCase kGoldenCases[];
extern const size_t kGoldenCaseCount;

// A case rendered: the operator (envelope from frame kLead), the document it
// went into (kLead frames before the range, kTail after it, channel 1 of a
// stereo document -1111 - 3 x frame) and what the render left there, with the
// tick count 4242 that seeds the noise.
struct GoldenRun {
    Operator op;
    Target target;
    uint32_t ticks;
    Rendered rendered;
};
GoldenRun RunGoldenCase(const GoldenCase& c);

} // namespace generator_tests
