// The Simple tool's record from any bytes: validation for a document rate
// brings every field into range, and the record renders its frames without
// touching the frames beside them. The first byte picks the rate.
#include "fuzz/fuzz_check.h"
#include "standin/kernel/documents.h"
#include "tools/simple/simple_params.h"
#include "tools/simple/simple_render.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 + sizeof(SimpleParams)) {
        return 0;
    }
    const uint32_t rates[] = {2, 3, 8000, 11025, 44100, 96000, 1000000};
    const uint32_t rate = rates[data[0] % 7];
    const int32_t channels = 1 + (data[0] >> 7);
    SimpleParams record;
    std::memcpy(&record, data + 1, sizeof record);
    ClampSimpleParams(&record, rate);
    FUZZ_CHECK(record.insertPosition <= kSimpleMaxInsertPosition);
    FUZZ_CHECK(record.shape <= 5);
    FUZZ_CHECK(record.lengthMs >= 1 && record.lengthMs <= kSimpleMaxLengthMs);
    FUZZ_CHECK(record.amplitude >= kSimpleMinAmplitude && record.amplitude <= kSimpleMaxAmplitude);
    FUZZ_CHECK(record.frequency >= 1 && record.frequency <= SimpleFrequencyCap(rate, record.shape));

    // A short length keeps each run quick; the arithmetic is the same.
    record.lengthMs = 1 + record.lengthMs % 20;
    const int32_t frames = SimpleFrameCount(&record, rate);
    FUZZ_CHECK(frames >= 0);
    constexpr int16_t kGuard = 0x5A5A;
    standin::Document* document = standin::CreateDocument(rate, channels);
    standin::SetSamples(document,
                        std::vector<int16_t>(static_cast<size_t>((frames + 2) * channels), kGuard));
    const Operator op = SimpleOperator(&record, 1, frames);
    const int32_t result = RenderSimpleOperator(&document->context, 1, frames, &op);
    standin::FlushWindow(document);
    FUZZ_CHECK(result == 0 || (result == -1 && record.shape == 3));
    for (int32_t channel = 0; channel < channels; ++channel) {
        FUZZ_CHECK(standin::CommittedSample(document, 0, channel) == kGuard);
        FUZZ_CHECK(standin::CommittedSample(document, frames + 1, channel) == kGuard);
    }
    standin::DestroyDocument(document);
    return 0;
}
