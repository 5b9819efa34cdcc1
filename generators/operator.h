// The generator record: one waveform shape at one frequency, shaped by a
// breakpoint envelope. The Simple tool builds it in render units; the FM tool
// keeps it in patch units inside its patch and converts a copy before rendering.
#pragma once

#include <cstddef>
#include <cstdint>

enum WaveShape : uint32_t {
    kShapeSine = 0,
    kShapeSquare = 1,
    kShapeSaw = 2,
    kShapeTriangle = 3,
    kShapeNoise = 4,
    kShapeAbsoluteSine = 5,
};
constexpr uint32_t kShapeCount = 6;

// In render units: position is an absolute frame of the document, gain is in
// billionths of full scale (1 000 000 000 is unity).
struct EnvelopePoint {
    int32_t position;
    int32_t gain;
};
static_assert(sizeof(EnvelopePoint) == 8);

constexpr uint32_t kMaxEnvelopePoints = 8;
constexpr int32_t kUnityGain = 1000000000;

struct Operator {
    uint32_t shape;      // WaveShape; above 5 renders nothing
    int32_t amplitude;   // tenths of a dB, patch units only
    uint32_t feedback;   // tenths of a percent, 0..1000
    uint32_t pointCount; // 2..8
    uint32_t frequency;  // hundredths of a hertz; 0: the level output
    EnvelopePoint points[kMaxEnvelopePoints];
};
static_assert(sizeof(Operator) == 84);
static_assert(offsetof(Operator, frequency) == 16 && offsetof(Operator, points) == 20);
