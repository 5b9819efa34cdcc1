// Frames per second of every shape of RenderOscillator and every shape and mode
// of RenderOperator, mono and stereo, rendered through the stand-in host's
// buffer window (one window over the whole range), each beside a bare loop
// that computes the same raw values into a plain int16_t array. The ratio of
// a bare loop's rate to its render's is the cost of the shared frame path
// (progress, envelope, gain, window test and write).
#include "generators/operator_waves.h"
#include "generators/oscillator_waves.h"
#include "generators/render.h"
#include "plugin/frame.h"
#include "standin/kernel/documents.h"
#include "win32/native.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int32_t kFrames = 1 << 16;
constexpr uint32_t kRate = 44100;
constexpr uint32_t kFrequency = 44000; // 440 Hz
constexpr uint32_t kFeedback = 500;    // 50 %
constexpr int32_t kUnity = 1000000000;

// The modulator in place: a sine a little above the operator's frequency.
const std::vector<int16_t>& Modulator() {
    static const std::vector<int16_t> samples = [] {
        std::vector<int16_t> values(kFrames);
        for (int32_t i = 0; i < kFrames; ++i) {
            values[i] = static_cast<int16_t>(12000.0 * std::sin(i * 0.07));
        }
        return values;
    }();
    return samples;
}

Operator BenchOperator(uint32_t shape, uint32_t frequency, uint32_t feedback) {
    Operator op{};
    op.shape = shape;
    op.frequency = frequency;
    op.feedback = feedback;
    op.pointCount = 3;
    op.points[0] = {0, kUnity / 4};
    op.points[1] = {kFrames / 2, kUnity};
    op.points[2] = {kFrames, kUnity / 2};
    return op;
}

// A render over the whole document, its window over the whole range; the
// modulator is put back in place before every render (untimed).
void Render(benchmark::State& state, int32_t channels, const Operator op, bool viaOperator,
            int32_t modeFlag) {
    standin::Document* document = standin::CreateDocument(kRate, channels);
    std::vector<int16_t> samples(static_cast<size_t>(kFrames) * channels);
    for (int32_t i = 0; i < kFrames; ++i) {
        for (int32_t c = 0; c < channels; ++c) {
            samples[static_cast<size_t>(i) * channels + c] = Modulator()[i];
        }
    }
    standin::SetSamples(document, samples);
    standin::PlaceWindow(document, 0, static_cast<int32_t>(samples.size() * 2));
    Win32FixTickCount(1234);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(samples.begin(), samples.end(), document->windowCache.begin());
        ProgressPosition = -1000;
        state.ResumeTiming();
        const int32_t result =
            viaOperator
                ? RenderOperator(&document->context, 0, kFrames, kRate, &op, modeFlag, kMixReplace)
                : RenderOscillator(&document->context, 0, kFrames, kRate, &op, kMixReplace);
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
    Win32ReleaseTickCount();
    standin::DestroyDocument(document);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// The same raw values, plainly: the wave state of the render, its raw value
// per frame stored as int16_t, fed back as written at unity gain.
template <class Wave> void Bare(benchmark::State& state, const Wave& initial) {
    std::vector<int16_t> out(kFrames);
    const int16_t* in = Modulator().data();
    srand(1234);
    for (auto _ : state) {
        Wave wave = initial;
        int16_t* o = out.data();
        for (int32_t i = 0; i < kFrames; ++i) {
            const int32_t raw = RawValue(wave, Wave::kReadsInPlace ? in[i] : 0);
            o[i] = static_cast<int16_t>(raw);
            AfterWrite(wave, raw);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// The level output's values plainly: the envelope's first segment, gain
// stepping per frame. The gain's start and step are hidden from the compiler,
// as the render's come from the record: it may not assume their sign.
void BareLevel(benchmark::State& state) {
    std::vector<int16_t> out(kFrames);
    int32_t first = kUnity / 4;
    int32_t step = (kUnity - kUnity / 4) / (kFrames / 2);
    benchmark::DoNotOptimize(first);
    benchmark::DoNotOptimize(step);
    for (auto _ : state) {
        int32_t gain = first;
        int16_t* o = out.data();
        for (int32_t i = 0; i < kFrames; ++i) {
            o[i] = static_cast<int16_t>(LevelOutput(gain));
            gain += step;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

constexpr uint32_t kPeriod = kRate * 100u / kFrequency;

template <Modulation kMode>
void RegisterOperatorMode(const char* modeName, int32_t modeFlag, uint32_t feedback) {
    const double fb = feedback * 0.001;
    struct Shape {
        const char* name;
        uint32_t shape;
    };
    const Shape shapes[] = {
        {"Sine", 0}, {"Square", 1}, {"Saw", 2}, {"Triangle", 3}, {"AbsoluteSine", 5}};
    for (const Shape& s : shapes) {
        const std::string base = std::string("Operator/") + modeName + "/" + s.name;
        const Operator op = BenchOperator(s.shape, kFrequency, feedback);
        switch (s.shape) {
        case 0:
            benchmark::RegisterBenchmark((base + "/bare").c_str(),
                                         Bare<OperatorSineWave<kMode, false>>,
                                         MakeOperatorSineWave<kMode, false>(kPeriod, fb));
            break;
        case 1:
            benchmark::RegisterBenchmark((base + "/bare").c_str(), Bare<OperatorSquareWave<kMode>>,
                                         MakeOperatorSquareWave<kMode>(kPeriod, fb));
            break;
        case 2:
            benchmark::RegisterBenchmark((base + "/bare").c_str(), Bare<OperatorSawWave<kMode>>,
                                         MakeOperatorSawWave<kMode>(kPeriod, fb));
            break;
        case 3:
            benchmark::RegisterBenchmark((base + "/bare").c_str(),
                                         Bare<OperatorTriangleWave<kMode>>,
                                         MakeOperatorTriangleWave<kMode>(kPeriod, fb));
            break;
        default:
            benchmark::RegisterBenchmark((base + "/bare").c_str(),
                                         Bare<OperatorSineWave<kMode, true>>,
                                         MakeOperatorSineWave<kMode, true>(kPeriod, fb));
            break;
        }
        for (int32_t channels : {1, 2}) {
            benchmark::RegisterBenchmark((base + (channels == 1 ? "/mono" : "/stereo")).c_str(),
                                         Render, channels, op, true, modeFlag);
        }
    }
}

void RegisterOscillators() {
    const double exact = kRate * 100.0 / kFrequency;
    struct Shape {
        const char* name;
        uint32_t shape, frequency;
    };
    const Shape shapes[] = {{"Sine", 0, kFrequency},  {"Square", 1, kFrequency},
                            {"Saw", 2, kFrequency},   {"Triangle", 3, kFrequency},
                            {"Noise", 4, kFrequency}, {"AbsoluteSine", 5, kFrequency},
                            {"Level", 0, 0}};
    for (const Shape& s : shapes) {
        const std::string base = std::string("Oscillator/") + s.name;
        if (s.frequency == 0) {
            benchmark::RegisterBenchmark((base + "/bare").c_str(), BareLevel);
        } else {
            switch (s.shape) {
            case 0:
                benchmark::RegisterBenchmark((base + "/bare").c_str(), Bare<SineWave>,
                                             MakeSineWave(exact));
                break;
            case 1:
                benchmark::RegisterBenchmark((base + "/bare").c_str(), Bare<SquareWave>,
                                             MakeSquareWave(kPeriod));
                break;
            case 2:
                benchmark::RegisterBenchmark((base + "/bare").c_str(), Bare<SawWave>,
                                             MakeSawWave(kPeriod));
                break;
            case 3:
                benchmark::RegisterBenchmark((base + "/bare").c_str(), Bare<TriangleWave>,
                                             MakeTriangleWave(kPeriod / 4));
                break;
            case 4:
                benchmark::RegisterBenchmark((base + "/bare").c_str(), Bare<NoiseWave>,
                                             MakeNoiseWave(kFrequency, kRate));
                break;
            default:
                benchmark::RegisterBenchmark((base + "/bare").c_str(), Bare<AbsoluteSineWave>,
                                             MakeAbsoluteSineWave(kPeriod));
                break;
            }
        }
        const Operator op = BenchOperator(s.shape, s.frequency, 0);
        for (int32_t channels : {1, 2}) {
            benchmark::RegisterBenchmark((base + (channels == 1 ? "/mono" : "/stereo")).c_str(),
                                         Render, channels, op, false, kRenderSelfContained);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    RegisterOscillators();
    RegisterOperatorMode<Modulation::kFeedback>("Feedback", kRenderSelfContained, kFeedback);
    RegisterOperatorMode<Modulation::kModulated>("Modulated", kRenderModulated, 0);
    RegisterOperatorMode<Modulation::kModulatedFeedback>("ModulatedFeedback", kRenderModulated,
                                                         kFeedback);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
