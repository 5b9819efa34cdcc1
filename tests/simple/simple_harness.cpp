#include "simple/simple_harness.h"

#include <cmath>

namespace simple_tests {

using standin::DialogAction;

LONG RunSimpleTool(standin::Document* document, standin::DialogScript script) {
    return testing_support::RunToolRow(0, document, std::move(script));
}

SimpleParams ReadAfter(uint32_t sampleRate, standin::DialogScript actions) {
    DocumentHandle document = MakeDocument(sampleRate, 1);
    SimpleParams read = {};
    // As the host's OK does: into the dialog's own record, so that a field
    // that does not parse keeps its value.
    actions.push_back(Inspect([&read](HWND dialog) {
        read = *static_cast<SimpleParams*>(RequestOf(dialog)->record);
        HostMessage(dialog, 0x600, 0xFFFF, &read);
    }));
    actions.push_back(Plain(DialogAction::Cancel));
    RunSimpleTool(document.get(), std::move(actions));
    return read;
}

int64_t GainOf(int32_t amplitude) {
    const double percent = std::pow(10.0, amplitude / 200.0) * 1000000.0;
    return static_cast<int64_t>(std::floor(percent + 0.5)) * 1000;
}

namespace {

int16_t Scaled(int32_t raw, int64_t gain) {
    const int64_t product = static_cast<int64_t>(raw) * gain;
    const int64_t rounded = product < 0 ? product - 500000000 : product + 500000000;
    return static_cast<int16_t>(rounded / 1000000000);
}

} // namespace

std::vector<int16_t> ExpectedSine(uint32_t sampleRate, uint32_t frequency, int64_t gain,
                                  int32_t frames) {
    // Phase step 6.2831853 per exact period, accumulated; raw values rounded
    // half away from zero.
    const double step = 6.2831853 / (sampleRate * 100.0 / frequency);
    std::vector<int16_t> out;
    double phase = 0.0;
    for (int32_t i = 0; i < frames; ++i) {
        const double value = 32767.0 * std::sin(phase);
        const int32_t raw = static_cast<int32_t>(value > 0 ? value + 0.5 : value - 0.5);
        out.push_back(Scaled(raw, gain));
        phase += step;
    }
    return out;
}

std::vector<int16_t> ExpectedSquare(uint32_t sampleRate, uint32_t frequency, int64_t gain,
                                    int32_t frames) {
    // Half a whole-frame period at +32767, then half at -32767.
    const uint32_t half = sampleRate * 100u / frequency / 2u;
    std::vector<int16_t> out;
    for (int32_t i = 0; i < frames; ++i) {
        const bool high = (static_cast<uint32_t>(i) / half) % 2u == 0;
        out.push_back(Scaled(high ? 32767 : -32767, gain));
    }
    return out;
}

} // namespace simple_tests
