// The DTMF/MF tool's record from any bytes: validation brings every number
// into range, and the record renders exactly the frames that its length
// says, its texts read within their bytes even without a NUL. The first byte
// picks the rate.
#include "fuzz/fuzz_check.h"
#include "standin/kernel/documents.h"
#include "tools/dtmf/tone_ids.h"
#include "tools/dtmf/tone_key_table.h"
#include "tools/dtmf/tone_params.h"
#include "tools/dtmf/tone_sequence.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 + sizeof(ToneParams)) {
        return 0;
    }
    const uint32_t rates[] = {1, 2, 8000, 11025, 44100, 96000};
    const uint32_t rate = rates[data[0] % 6];
    ToneParams record;
    std::memcpy(&record, data + 1, sizeof record);
    FUZZ_CHECK(ValidateToneParams(nullptr, &record) == 1);
    FUZZ_CHECK(record.style == kToneDtmfRadio || record.style == kToneMfRadio);
    FUZZ_CHECK(record.toneLength >= 1 && record.toneLength <= kMaxToneLengthMs);
    FUZZ_CHECK(record.breakLength >= 1 && record.breakLength <= kMaxBreakLengthMs);
    FUZZ_CHECK(record.pauseLength >= 1 && record.pauseLength <= kMaxPauseLengthMs);
    FUZZ_CHECK(record.amplitude >= kMinToneAmplitude && record.amplitude <= kMaxToneAmplitude);
    FUZZ_CHECK(record.insertPosition <= kMaxInsertPosition);
    FUZZ_CHECK(DialStringLength(&record) <= kDialStringBytes);

    // Short lengths keep each run quick; the arithmetic is the same.
    record.toneLength = 1 + record.toneLength % 12;
    record.breakLength = 1 + record.breakLength % 5;
    record.pauseLength = 1 + record.pauseLength % 5;
    const ToneKeyTable& table = record.style == kToneDtmfRadio ? DtmfKeyTable : MfKeyTable;
    const int32_t frames = ToneSequenceLength(&record, static_cast<int32_t>(rate), &table);
    FUZZ_CHECK(frames >= 0);
    constexpr int16_t kGuard = 0x5A5A;
    standin::Document* document = standin::CreateDocument(rate, 1);
    standin::SetSamples(document, std::vector<int16_t>(static_cast<size_t>(frames + 2), kGuard));
    FUZZ_CHECK(RenderToneSequence(&document->context, &record, 1, &table) == 0);
    standin::FlushWindow(document);
    FUZZ_CHECK(standin::CommittedSample(document, 0, 0) == kGuard);
    FUZZ_CHECK(standin::CommittedSample(document, frames + 1, 0) == kGuard);
    standin::DestroyDocument(document);
    return 0;
}
