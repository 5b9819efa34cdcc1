// The FM tool's patch from any bytes: validation for a document rate brings
// the operators in use into range, and the patch, converted for its range,
// renders without touching the frames beside it. The first byte picks the
// rate and the channels.
#include "fuzz/fuzz_check.h"
#include "host/cvnkrn32.h"
#include "plugin/frame.h"
#include "standin/kernel/documents.h"
#include "tools/fm/fm_envelopes.h"
#include "tools/fm/fm_patch.h"
#include "tools/fm/fm_render.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 + sizeof(FmPatch)) {
        return 0;
    }
    const uint32_t rates[] = {2, 3, 8000, 22050, 44100, 96000, 1000000};
    const uint32_t rate = rates[data[0] % 7];
    const int32_t channels = 1 + (data[0] >> 7);
    FmPatch patch;
    std::memcpy(&patch, data + 1, sizeof patch);
    ClampFmPatch(&patch, rate);
    FUZZ_CHECK(patch.configuration >= 1 && patch.configuration <= kFmMaxConfiguration);
    FUZZ_CHECK(patch.lengthMs >= 1 && patch.lengthMs <= kFmMaxLengthMs);
    FUZZ_CHECK(patch.insertPosition <= kFmMaxInsertPosition);
    for (uint32_t i = 0; i < OperatorsInUse(patch.configuration); ++i) {
        const Operator& op = patch.operators[i];
        FUZZ_CHECK(op.amplitude >= kFmMinAmplitude && op.amplitude <= kFmMaxAmplitude);
        FUZZ_CHECK(op.feedback <= kFmMaxFeedback);
        FUZZ_CHECK(op.frequency <= FmFrequencyLimit(rate, op.shape));
    }

    // A short length keeps each run quick; the arithmetic is the same.
    const int32_t length = FmFrameCount(1 + patch.lengthMs % 20, rate);
    FUZZ_CHECK(length >= 0);
    ConvertFmEnvelopes(&patch, 1, length);
    constexpr int16_t kGuard = 0x5A5A;
    standin::Document* document = standin::CreateDocument(rate, channels);
    standin::SetSamples(document,
                        std::vector<int16_t>(static_cast<size_t>((length + 2) * channels), kGuard));
    ProgressPosition = -1000;
    const int32_t result = RenderFmConfiguration(&document->context, 1, length, &patch);
    FlushBuffer(&document->context);
    FUZZ_CHECK(result == 0 || result == 1);
    for (int32_t channel = 0; channel < channels; ++channel) {
        FUZZ_CHECK(standin::CommittedSample(document, 0, channel) == kGuard);
        FUZZ_CHECK(standin::CommittedSample(document, length + 1, channel) == kGuard);
    }
    standin::DestroyDocument(document);
    return 0;
}
