#include "generator_fixture.h"

#include "generators/render.h"
#include "win32/native.h"

namespace generator_tests {

Operator MakeOperator(uint32_t shape, uint32_t frequency, uint32_t feedback,
                      std::vector<std::pair<int32_t, int32_t>> points) {
    Operator op{};
    op.shape = shape;
    op.frequency = frequency;
    op.feedback = feedback;
    // Holds the full size even where the loop stops at kMaxEnvelopePoints. Slots without a point
    // stay zeroed by op{}, which matters when a test raises pointCount afterwards.
    op.pointCount = static_cast<uint32_t>(points.size());
    for (size_t i = 0; i < points.size() && i < kMaxEnvelopePoints; ++i) {
        op.points[i] = EnvelopePoint{points[i].first, points[i].second};
    }
    return op;
}

Rendered RenderInto(const Target& target, const std::function<int32_t(DocumentContext*)>& render) {
    standin::Document* document = standin::CreateDocument(target.sampleRate, target.channels);
    std::vector<int16_t> samples(static_cast<size_t>(target.frames) * target.channels);
    Rendered rendered{};
    for (int32_t frame = 0; frame < target.frames; ++frame) {
        const int16_t value = target.channel0 ? target.channel0(frame) : 0;
        samples[static_cast<size_t>(frame) * target.channels] = value;
        rendered.before0.push_back(value);
        if (target.channels == 2) {
            samples[static_cast<size_t>(frame) * 2 + 1] =
                target.channel1 ? target.channel1(frame) : 0;
        }
    }
    standin::SetSamples(document, samples);
    // Off before the choice of window, so that only Following lets the window move during the
    // render.
    document->policy.followAccess = false;
    switch (target.window) {
    case Window::Whole:
        // PlaceWindow is given bytes: 12 stereo frames are 24 samples, hence 48 bytes.
        standin::PlaceWindow(document, 0, static_cast<int32_t>(samples.size() * 2));
        break;
    case Window::None:
        document->policy.bytes = 0;
        standin::PlaceWindow(document, 0, 0);
        break;
    case Window::FirstBytes:
        standin::PlaceWindow(document, 0, target.windowBytes);
        break;
    case Window::Following:
        document->policy.followAccess = true;
        document->policy.bytes = target.windowBytes;
        standin::PlaceWindow(document, 0, target.windowBytes);
        break;
    }
    rendered.result = render(&document->context);
    // Must come before the read-back, since CommittedSample reports committed samples and not what
    // still sits in the window.
    standin::FlushWindow(document);
    for (int32_t frame = 0; frame < target.frames; ++frame) {
        rendered.channel0.push_back(standin::CommittedSample(document, frame, 0));
        if (target.channels == 2) {
            rendered.channel1.push_back(standin::CommittedSample(document, frame, 1));
        }
    }
    standin::DestroyDocument(document);
    return rendered;
}

Rendered RenderOscillatorInto(const Target& target, int32_t start, int32_t count,
                              const Operator& op, int32_t mixFlag, uint32_t ticks) {
    Win32FixTickCount(ticks);
    // Capturing by reference is fine because RenderInto calls the lambda before it returns.
    Rendered rendered = RenderInto(target, [&](DocumentContext* context) {
        return RenderOscillator(context, start, count, context->sampleRate, &op, mixFlag);
    });
    Win32ReleaseTickCount();
    return rendered;
}

Rendered RenderOperatorInto(const Target& target, int32_t start, int32_t count, const Operator& op,
                            int32_t modeFlag, int32_t mixFlag, uint32_t ticks) {
    Win32FixTickCount(ticks);
    Rendered rendered = RenderInto(target, [&](DocumentContext* context) {
        return RenderOperator(context, start, count, context->sampleRate, &op, modeFlag, mixFlag);
    });
    Win32ReleaseTickCount();
    return rendered;
}

} // namespace generator_tests
