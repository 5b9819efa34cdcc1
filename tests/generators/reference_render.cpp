#include "reference_render.h"

#include <cmath>
#include <cstdlib>

namespace reference {

namespace {

// round(v x g / 10^9), halves away from zero, on magnitudes.
int32_t Gain(int32_t v, int32_t g) {
    const int64_t p = static_cast<int64_t>(v) * g;
    const int64_t magnitude = (std::llabs(p) + 500000000) / 1000000000;
    return static_cast<int32_t>(p < 0 ? -magnitude : magnitude);
}

// Round to nearest, halves away from zero.
int32_t Round(double x) {
    return static_cast<int32_t>(x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5));
}

int32_t MulDivRounded(int64_t a, int64_t b, int64_t c) {
    const int64_t p = a * b;
    const int64_t q = (std::llabs(p) + c / 2) / c;
    return static_cast<int32_t>(p < 0 ? -q : q);
}

// The walk as written: equality with the frame index, gain = g[k] - step at
// a breakpoint (g[k] at that frame), then + step on every frame. Where the
// points crowd (a point on the frame of the one before it, or before it),
// every point not lying after the frame is passed there: the frame has the
// gain of the first point reached and the walk goes on from the last one
// passed. pointCount is taken within 1..8; a first point before the range is
// reached at its start, and frames before a later first point are left alone.
struct Walk {
    const Operator& op;
    int32_t next;
    uint32_t index = 0;
    int32_t gain = 0;
    int32_t step = 0;
    bool started = false;

    // False: the render ends at n.
    bool At(int32_t n, int32_t& frameGain) {
        if (n == next) {
            const uint32_t count = op.pointCount < 1 ? 1 : (op.pointCount > 8 ? 8 : op.pointCount);
            uint32_t k = index;
            while (k + 1 < count && op.points[k + 1].position <= n) {
                ++k;
            }
            if (k + 1 >= count) {
                return false;
            }
            // n is point k's own position unless points crowd here.
            step = (op.points[k + 1].gain - op.points[k].gain) / (op.points[k + 1].position - n);
            gain = op.points[k].gain;
            frameGain = op.points[index].gain;
            index = k + 1;
            next = op.points[k + 1].position;
            started = true;
            return true;
        }
        gain += step;
        frameGain = gain;
        return true;
    }
};

enum class Mode { Plain, Feedback, Modulated, Both };

} // namespace

Outcome RenderRange(const Render& render, const Operator& op, int32_t start,
                    const std::vector<int16_t>& inPlace) {
    Outcome outcome{0, std::vector<bool>(inPlace.size(), false),
                    std::vector<int32_t>(inPlace.begin(), inPlace.end())};
    const int32_t count = static_cast<int32_t>(inPlace.size());
    const double fb = op.feedback * 0.001;
    Mode mode = Mode::Plain;
    if (render.viaOperator && !(render.modeFlag == 1 && fb == 0.0)) {
        mode = render.modeFlag == 1 ? Mode::Feedback : (fb == 0.0 ? Mode::Modulated : Mode::Both);
    }
    const bool level = op.frequency == 0;
    const uint32_t rate = render.sampleRate;
    const uint32_t P = level ? 0 : rate * 100 / op.frequency;
    if (!level && op.shape > 5) {
        return outcome;
    }
    if (!level && mode == Mode::Plain && op.shape == 3 && P / 4 <= 1) {
        outcome.result = -1;
        return outcome;
    }
    const double L = mode == Mode::Both ? 65536.0 : 32768.0;
    auto rateFactor = [&](double e, double S) {
        double m = mode == Mode::Feedback ? fb * S : (mode == Mode::Modulated ? e : fb * (e + S));
        return m >= 0 ? 1 + 10 * m / L : 1 / (1 + 10 * std::fabs(m) / L);
    };

    WindowsRand random{render.ticks};
    const double D = std::exp(-0.062831853 * op.frequency / rate);
    double noise = 0.0;
    double phase = 0.0, S = 0.0, A = 0.0, direction = 1.0;
    int32_t squareLevel = 32767, lastWritten = 0;
    const uint32_t half = P / 2;
    const uint32_t q = P / 4;
    const int32_t peak = q > 1 ? MulDivRounded(32767, q - 1, q) : 0;
    const uint32_t sawPeriod = P < 2 ? 2 : P;

    Walk walk{op, op.points[0].position < start ? start : op.points[0].position};
    int32_t i = 0; // frames of the wave so far: it starts at the first point
    for (int32_t frame = 0; frame < count; ++frame) {
        const int32_t n = start + frame;
        if (n < walk.next && !walk.started) {
            continue;
        }
        const int32_t e = inPlace[frame];
        int32_t v = 0;
        double B = 0.0;
        // The raw value, and what a shape does before the envelope step.
        if (level) {
        } else if (mode == Mode::Plain || op.shape == 4) {
            switch (op.shape) {
            case 0:
                v = Round(32767.0 * std::sin(phase));
                phase += 6.2831853 / (rate * 100.0 / op.frequency);
                break;
            case 1:
                v = (i / half) % 2 == 0 ? 32767 : -32767;
                break;
            case 2:
                v = static_cast<int32_t>(
                    static_cast<int64_t>(i % sawPeriod) * 65534 / (sawPeriod - 1) - 32767);
                break;
            case 3: {
                const int32_t K = MulDivRounded(peak, i % q, q);
                const int32_t values[4] = {K, 32767 - K, -K, K - 32767};
                v = values[(i / q) % 4];
                break;
            }
            case 4: {
                const int32_t x = 2 * random.Next() - 32768;
                noise = static_cast<int32_t>(x * (1 - D) + D * noise);
                v = static_cast<int32_t>(noise);
                break;
            }
            default:
                v = std::abs(static_cast<int32_t>(32767.0 * std::sin((i % P) * (6.2831853 / P))));
                break;
            }
        } else if (op.shape == 0 || op.shape == 5) {
            const double p = 6.2831853 / P;
            phase += mode == Mode::Feedback ? p : p * (1 + 0.004 * e);
            const double angle = mode == Mode::Modulated ? phase : phase + fb * 0.0004 * S;
            v = static_cast<int32_t>(32767.0 * std::sin(angle));
            if (phase > 628.31853) {
                phase -= 628.31853;
            } else if (phase < -628.31853) {
                phase += 628.31853;
            }
            if (op.shape == 5) {
                v = std::abs(v);
            }
        } else if (op.shape == 1) {
            phase += rateFactor(e, S);
            v = squareLevel;
        } else if (op.shape == 2) {
            B = 32767.0 / P * rateFactor(e, S);
            v = static_cast<int32_t>(A);
        } else {
            B = 65534.0 / P * direction * rateFactor(e, S);
            v = static_cast<int32_t>(A);
        }

        int32_t g = 0;
        if (!walk.At(n, g)) {
            return outcome;
        }
        int32_t out = level ? 2 * Gain(32767, g) - 32768 : Gain(v, g);
        if (render.mixFlag == 1) {
            out = std::min(32767, std::max(-32767, out + e));
        }
        const int32_t written = static_cast<int16_t>(out);
        outcome.frames[frame] = written;
        outcome.written[frame] = true;
        ++i;

        // What a shape does after the frame is written.
        if (level || mode == Mode::Plain || op.shape == 4) {
            lastWritten = written;
            continue;
        }
        switch (op.shape) {
        case 0:
            S = v;
            break;
        case 5:
            S = written;
            break;
        case 1:
            S = lastWritten;
            if (phase >= half) {
                phase -= half;
                squareLevel = -squareLevel;
                S = written;
            }
            break;
        case 2:
            A += B;
            if (A >= 32767.0) {
                A = -32767.0;
            }
            S = written;
            break;
        default:
            S = lastWritten;
            A += B;
            if (A >= 32767.0) {
                direction = -direction;
                A = 32767.0;
            } else if (A <= -32767.0) {
                direction = -direction;
                A = -32767.0;
            }
            break;
        }
        lastWritten = written;
    }
    return outcome;
}

} // namespace reference
