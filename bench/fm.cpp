// The FM render over 60 s at 96000 Hz stereo (5 760 000 frames), through the
// stand-in host's buffer window over the whole range: RenderFmConfiguration
// for each configuration, each of its passes alone (RenderOperator with the
// pass's operator, modeFlag and mixFlag over the same range), and the Simple
// tool's sine over the same range. bench/fm_ratios.py sets a configuration's
// time beside the sum of its passes' and configuration 13's beside the sine's.
#include "generators/render.h"
#include "plugin/frame.h"
#include "standin/kernel/documents.h"
#include "tools/fm/fm_configurations.h"
#include "tools/fm/fm_envelopes.h"
#include "tools/fm/fm_presets.h"
#include "tools/fm/fm_render.h"
#include "tools/simple/simple_presets.h"
#include "tools/simple/simple_render.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kRate = 96000;
constexpr int32_t kChannels = 2;
const int32_t kFrames = FmFrameCount(60000, kRate);

// Modulator levels: as the presets have them (-23.0 dB), or deep (-6.0 to
// -12.0 dB), where a modulated sine's phase jumps by up to some thirty steps
// a frame and the sine costs more (its arguments no longer follow a pattern).
enum class Depth { kPreset, kDeep };

// Four sines with envelopes of three points, the way the presets shape them.
FmPatch BenchPatch(uint32_t configuration, Depth depth = Depth::kPreset) {
    FmPatch patch = FmToolPresets[0].patch;
    patch.configuration = configuration;
    patch.lengthMs = 60000;
    const uint32_t frequencies[] = {22000, 44500, 66000, 110000};
    const int32_t presetAmplitudes[] = {-20, -230, -230, -230};
    const int32_t deepAmplitudes[] = {-20, -60, -90, -120};
    const int32_t* amplitudes = depth == Depth::kDeep ? deepAmplitudes : presetAmplitudes;
    for (uint32_t k = 0; k < kFmOperatorCount; ++k) {
        Operator& op = patch.operators[k];
        op.frequency = frequencies[k];
        op.amplitude = amplitudes[k];
        op.pointCount = 3;
        op.points[0] = {0, 0};
        op.points[1] = {40, 100};
        op.points[2] = {500, 30};
    }
    ClampFmPatch(&patch, kRate);
    ConvertFmEnvelopes(&patch, 0, kFrames);
    return patch;
}

// The document of the range with its window over all of it. A render begins
// with a pass that replaces the whole range, so nothing needs resetting.
standin::Document* MakeDocument() {
    standin::Document* document = standin::CreateDocument(kRate, kChannels);
    standin::SetSamples(document, std::vector<int16_t>(static_cast<size_t>(kFrames) * kChannels));
    standin::PlaceWindow(document, 0, kFrames * kChannels * 2);
    return document;
}

void Configuration(benchmark::State& state, uint32_t configuration, Depth depth) {
    standin::Document* document = MakeDocument();
    const FmPatch patch = BenchPatch(configuration, depth);
    for (auto _ : state) {
        ProgressPosition = -1000;
        benchmark::DoNotOptimize(RenderFmConfiguration(&document->context, 0, kFrames, &patch));
        benchmark::ClobberMemory();
    }
    standin::DestroyDocument(document);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// One pass alone, over what the configuration's full render left in place.
void Pass(benchmark::State& state, uint32_t configuration, Depth depth, uint32_t index) {
    standin::Document* document = MakeDocument();
    const FmPatch patch = BenchPatch(configuration, depth);
    ProgressPosition = -1000;
    RenderFmConfiguration(&document->context, 0, kFrames, &patch);
    const FmRenderStep& step = FmConfigurations[configuration - 1].steps[index];
    for (auto _ : state) {
        ProgressPosition = -1000;
        benchmark::DoNotOptimize(RenderOperator(&document->context, 0, kFrames, kRate,
                                                &patch.operators[step.operatorIndex], step.modeFlag,
                                                step.mixFlag));
        benchmark::ClobberMemory();
    }
    standin::DestroyDocument(document);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// The Simple tool's default sine, at 440 Hz, over the same range.
void SimpleSine(benchmark::State& state) {
    standin::Document* document = MakeDocument();
    SimpleParams record = SimpleToolPresets[0].params;
    record.frequency = 44000;
    const Operator op = SimpleOperator(&record, 0, kFrames);
    for (auto _ : state) {
        ProgressPosition = -1000;
        benchmark::DoNotOptimize(RenderSimpleOperator(&document->context, 0, kFrames, &op));
        benchmark::ClobberMemory();
    }
    standin::DestroyDocument(document);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

int Register() {
    benchmark::RegisterBenchmark("Simple/sine", SimpleSine)->Unit(benchmark::kMillisecond);
    const auto add = [](const std::string& base, uint32_t c, Depth depth) {
        benchmark::RegisterBenchmark((base + "/all").c_str(), Configuration, c, depth)
            ->Unit(benchmark::kMillisecond);
        for (uint32_t i = 0; i < FmConfigurations[c - 1].stepCount; ++i) {
            benchmark::RegisterBenchmark((base + "/pass" + std::to_string(i + 1)).c_str(), Pass, c,
                                         depth, i)
                ->Unit(benchmark::kMillisecond);
        }
    };
    for (uint32_t c = kFmMinConfiguration; c <= kFmMaxConfiguration; ++c) {
        add("Fm/" + std::to_string(c), c, Depth::kPreset);
    }
    add("FmDeep/13", 13, Depth::kDeep);
    return 0;
}

const int kRegistered = Register();

} // namespace

BENCHMARK_MAIN();
