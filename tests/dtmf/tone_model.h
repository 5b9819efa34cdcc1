// What a dial string must sound like, worked out in the tests from the tone
// rules themselves (key pairs, frame counts, the 6.2831853 phase steps, the
// 0.163835 gain, the clamp and the 64-frame ramps), without the plug-in's
// tables or renderer. The level comes from the host's own dB conversion.
#pragma once

#include "host/cvnkrn32.h"
#include "tools/dtmf/tone_params.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tone_model {

struct Pair {
    int low;
    int high;
};

// The two frequencies of a key, in hertz; false for no key of the style.
inline bool KeyPair(uint32_t style, char key, Pair& pair) {
    struct Entry {
        const char* keys;
        Pair pair;
    };
    static const Entry kDtmf[] = {
        {"1", {697, 1209}}, {"2", {697, 1336}}, {"3", {697, 1477}}, {"Aa", {697, 1633}},
        {"4", {770, 1209}}, {"5", {770, 1336}}, {"6", {770, 1477}}, {"Bb", {770, 1633}},
        {"7", {852, 1209}}, {"8", {852, 1336}}, {"9", {852, 1477}}, {"Cc", {852, 1633}},
        {"*", {941, 1209}}, {"0", {941, 1336}}, {"#", {941, 1477}}, {"Dd", {941, 1633}},
    };
    static const Entry kMf[] = {
        {"1", {700, 900}},   {"2", {700, 1100}},   {"3", {900, 1100}},  {"4", {700, 1300}},
        {"5", {900, 1300}},  {"6", {1100, 1300}},  {"7", {700, 1500}},  {"8", {900, 1500}},
        {"9", {1100, 1500}}, {"0", {1300, 1500}},  {"*", {1100, 1700}}, {"#", {1500, 1700}},
        {"Aa", {900, 1700}}, {"Bb", {1300, 1700}}, {"Cc", {700, 1700}},
    };
    const Entry* table = style == kToneStyleDtmf ? kDtmf : kMf;
    const size_t count = style == kToneStyleDtmf ? std::size(kDtmf) : std::size(kMf);
    for (size_t i = 0; i < count; ++i) {
        if (key != '\0' && std::strchr(table[i].keys, key) != nullptr) {
            pair = table[i].pair;
            return true;
        }
    }
    return false;
}

inline int32_t Frames(uint32_t ms, uint32_t rate) {
    return static_cast<int32_t>(int64_t{ms} * int64_t{rate} / 1000);
}

// One tone as the rules give it, `frames` long.
inline std::vector<int16_t> Tone(Pair pair, uint32_t rate, int32_t amplitude, bool fade,
                                 int32_t frames) {
    const double gain = CvGetPercentFromdB(amplitude, 3, 1, 0) * 0.163835;
    const double lowStep = pair.low * 6.2831853 / rate;
    const double highStep = pair.high * 6.2831853 / rate;
    double low = 0.0;
    double high = 0.0;
    std::vector<int16_t> out;
    for (int32_t i = 0; i < frames; ++i) {
        int64_t v = static_cast<int64_t>((std::sin(high) + std::sin(low)) * gain);
        v = v < -32768 ? -32768 : (v > 32767 ? 32767 : v);
        if (fade && i < 64) {
            v = v * i / 64;
        }
        if (fade && i > frames - 64) {
            v = v * (frames - i) / 64;
        }
        out.push_back(static_cast<int16_t>(v));
        low += lowStep;
        high += highStep;
    }
    return out;
}

// The whole sequence of a record (validated or not) at `rate`.
inline std::vector<int16_t> Sequence(const ToneParams& p, uint32_t rate) {
    std::vector<int16_t> out;
    const int32_t tone = Frames(p.toneLength, rate);
    const std::string dial(p.dialString, strnlen(p.dialString, sizeof p.dialString));
    for (char key : dial) {
        Pair pair{};
        if (KeyPair(p.style, key, pair)) {
            const std::vector<int16_t> t = Tone(pair, rate, p.amplitude, p.fadeEdges != 0, tone);
            out.insert(out.end(), t.begin(), t.end());
            out.insert(out.end(), static_cast<size_t>(Frames(p.breakLength, rate)), int16_t{0});
        } else if (key == p.pauseCharacter[0]) {
            out.insert(out.end(), static_cast<size_t>(Frames(p.pauseLength, rate)), int16_t{0});
        }
    }
    return out;
}

// Copies `text` into a NUL-padded field, cut to the field's width.
template <size_t N> void SetText(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N));
}

// A record with the given texts and the usual defaults otherwise.
inline ToneParams Record(uint32_t style, const char* dial, const char* pause = ",",
                         uint32_t toneMs = 200, uint32_t breakMs = 100, uint32_t pauseMs = 200,
                         int32_t amplitude = -120, uint32_t fade = 1) {
    ToneParams p;
    std::memset(&p, 0, sizeof p);
    p.style = style;
    p.toneLength = toneMs;
    p.breakLength = breakMs;
    p.pauseLength = pauseMs;
    p.amplitude = amplitude;
    p.fadeEdges = fade;
    p.insertPosition = 1;
    SetText(p.dialString, dial);
    SetText(p.pauseCharacter, pause);
    return p;
}

} // namespace tone_model
