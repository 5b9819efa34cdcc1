/*
 * Measures the power of a windowed stretch of samples at one frequency and finds the frequency
 * where that power peaks. The samples are windowed first and the result is handed to the level and
 * peak functions, which share no state; the peak search calls the level function for each new
 * frequency it tries.
 */
#include "dtmf_decode/goertzel.h"

#include <cmath>

double ToneLevel(const std::vector<double>& windowed, double hz, double rate) {
    const double omega = 2.0 * M_PI * hz / rate;
    const double coefficient = 2.0 * std::cos(omega);
    double s1 = 0.0;
    double s2 = 0.0;
    for (double x : windowed) {
        const double s = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // The squared magnitude, from the last two filter states. It grows with the length of the
    // stretch, so levels compare only within one stretch.
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

std::vector<double> HannWindowed(const std::vector<int16_t>& samples, size_t first, size_t count) {
    std::vector<double> out(count);
    for (size_t n = 0; n < count; ++n) {
        // The half-sample shift keeps the window symmetric: a count of 4 gives the weights 0.146,
        // 0.854, 0.854, 0.146.
        const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * (n + 0.5) / count);
        out[n] = w * samples[first + n];
    }
    return out;
}

double PeakFrequency(const std::vector<double>& windowed, double nominal, double rate) {
    double best = nominal;
    double bestLevel = -1.0;
    for (int step = -8; step <= 8; ++step) {
        const double hz = nominal * (1.0 + 0.0025 * step);
        const double level = ToneLevel(windowed, hz, rate);
        if (level > bestLevel) {
            bestLevel = level;
            best = hz;
        }
    }
    const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
    double low = best - nominal * 0.0025;
    double high = best + nominal * 0.0025;
    double a = high - golden * (high - low);
    double b = low + golden * (high - low);
    double levelA = ToneLevel(windowed, a, rate);
    double levelB = ToneLevel(windowed, b, rate);
    while (high - low > 0.001) {
        // The better probe is kept as the other one of the narrower bracket, so a round costs one
        // new level.
        if (levelA > levelB) {
            high = b;
            b = a;
            levelB = levelA;
            a = high - golden * (high - low);
            levelA = ToneLevel(windowed, a, rate);
        } else {
            low = a;
            a = b;
            levelA = levelB;
            b = low + golden * (high - low);
            levelB = ToneLevel(windowed, b, rate);
        }
    }
    return (low + high) / 2.0;
}
