/*
 * Turns a dial string into sine-pair tones and silence, and counts the frames they take.
 * ToneSequenceLength and RenderToneSequence walk the string alike, with the same rounding for each
 * part, so the count matches a finished render as long as IsToneKey and FindToneKey agree. The
 * renderer holds one frame cursor, which WriteTone and WriteSilence advance through a pointer, so
 * each part starts where the last one ended.
 */
#include "tools/dtmf/tone_sequence.h"

#include "generators/two_pi.h"
#include "host/cvnkrn32.h"
#include "host/cvnusr32.h"
#include "plugin/float_state.h"
#include "plugin/frame.h"
#include "plugin/sample_access.h"

#include <cmath>

namespace {

// Full scale of the two-sine sum per thousandth of a percent: at 0 dB (100000)
// the gain is half of 32767, so the sum of two sines stays within +-32767.
constexpr double kGainPerThousandthPercent = 0.163835;
// Frames in each faded edge of a tone.
constexpr int64_t kFadeFrames = 64;

int32_t ClampToSample(int32_t value) {
    if (value < -32768) {
        return -32768;
    }
    return value > 32767 ? 32767 : value;
}

void WriteSilence(DocumentContext* document, int32_t* frame, int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
        WriteSample(document, *frame, 0);
        ++*frame;
    }
}

// One key: the row and column sines from phase 0, summed and scaled, with the
// optional 64-frame ramps at both ends (they overlap on short tones).
void WriteTone(DocumentContext* document, int32_t* frame, int32_t frames, int32_t sampleRate,
               int32_t rowHz, int32_t columnHz, int32_t amplitude, bool fadeEdges) {
    const double rowIncrement = rowHz * kTwoPi / sampleRate;
    const double columnIncrement = columnHz * kTwoPi / sampleRate;
    const DWORD percent = CallHost(CvGetPercentFromdB, amplitude, 3, 1, 0); // 100000 at 0 dB
    const double gain = percent * kGainPerThousandthPercent;
    double rowPhase = 0.0;
    double columnPhase = 0.0;
    for (int32_t i = 0; i < frames; ++i) {
        int32_t v = ClampToSample(
            static_cast<int32_t>((std::sin(columnPhase) + std::sin(rowPhase)) * gain));
        // Frame 0 is silent, frame 32 has half its value and frame 64 is the first one past this
        // ramp.
        if (fadeEdges && i < kFadeFrames) {
            v = static_cast<int32_t>(static_cast<int64_t>(v) * i / kFadeFrames);
        }
        // The last frame keeps 1/64 of its value. In a tone of 100 frames, frame 50 passes both
        // ramps: 50/64 of the value, then 50/64 of that.
        if (fadeEdges && i > frames - kFadeFrames) {
            v = static_cast<int32_t>(static_cast<int64_t>(v) * (frames - i) / kFadeFrames);
        }
        WriteSample(document, *frame, v);
        rowPhase += rowIncrement;
        columnPhase += columnIncrement;
        ++*frame;
    }
}

} // namespace

int32_t ToneFrames(uint32_t milliseconds, int32_t sampleRate) {
    // Widening comes first: 60000 ms at 48000 Hz multiply to 2880000000, beyond a signed 32-bit
    // value, though the result, 2880000, fits.
    return static_cast<int32_t>(static_cast<int64_t>(milliseconds) * sampleRate / 1000);
}

int32_t ToneSequenceLength(const ToneParams* params, int32_t sampleRate,
                           const ToneKeyTable* table) {
    // Two conversions, as in the renderer: 100 ms each at 11025 Hz give 1102 + 1102 = 2204 frames,
    // where 200 ms at once would give 2205.
    const int32_t keyFrames =
        ToneFrames(params->toneLength, sampleRate) + ToneFrames(params->breakLength, sampleRate);
    const int32_t pauseFrames = ToneFrames(params->pauseLength, sampleRate);
    const uint32_t characters = DialStringLength(params);
    int32_t total = 0;
    for (uint32_t c = 0; c < characters; ++c) {
        const char character = params->dialString[c];
        if (IsToneKey(character, table)) {
            total += keyFrames;
        } else if (character == params->pauseCharacter[0]) {
            total += pauseFrames;
        }
    }
    return total;
}

int32_t RenderToneSequence(DocumentContext* document, const ToneParams* params, int32_t startFrame,
                           const ToneKeyTable* table) {
    const int32_t sampleRate = static_cast<int32_t>(document->sampleRate);
    const int32_t toneFrames = ToneFrames(params->toneLength, sampleRate);
    const int32_t breakFrames = ToneFrames(params->breakLength, sampleRate);
    const int32_t pauseFrames = ToneFrames(params->pauseLength, sampleRate);
    const uint32_t characters = DialStringLength(params);
    const int32_t amplitude = params->amplitude;
    const bool fadeEdges = params->fadeEdges != 0;
    const char pauseCharacter = params->pauseCharacter[0];

    int32_t frame = startFrame;
    for (uint32_t c = 0; c < characters; ++c) {
        // Asked before each character, so a cancel takes effect between characters, not inside a
        // tone. The position counts from 0 wherever startFrame lies.
        if (CallHost(ProgressUpdateEx, &SharedProgress, 0, frame - startFrame, 1) == 0) {
            return -1;
        }
        const char character = params->dialString[c];
        int32_t rowHz = 0;
        int32_t columnHz = 0;
        if (FindToneKey(character, table, &rowHz, &columnHz)) {
            WriteTone(document, &frame, toneFrames, sampleRate, rowHz, columnHz, amplitude,
                      fadeEdges);
            // The last key gets its break as well, which ToneSequenceLength counts.
            WriteSilence(document, &frame, breakFrames);
        } else if (character == pauseCharacter && pauseFrames > 0) {
            WriteSilence(document, &frame, pauseFrames);
        }
    }
    return 0;
}
