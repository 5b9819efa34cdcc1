#include "tools/fm/fm_render.h"

#include "generators/render.h"
#include "host/cvnusr32.h"
#include "plugin/float_state.h"
#include "plugin/frame.h"
#include "tools/fm/fm_configurations.h"
#include "tools/fm/fm_ids.h"

int32_t RenderFmConfiguration(DocumentContext* document, int32_t start, int32_t length,
                              const FmPatch* patch) {
    const uint32_t configuration = patch->configuration;
    if (configuration < kFmMinConfiguration || configuration > kFmMaxConfiguration) {
        return -1;
    }
    const FmConfiguration& row = FmConfigurations[configuration - 1];
    // Every pass advances the one progress position: the bar runs once over all.
    const uint32_t total = row.stepCount * static_cast<uint32_t>(length);
    CallHost(ProgressInitEx, 0, &SharedProgress, kFmTitle, static_cast<LONG>(total));
    for (uint32_t i = 0; i < row.stepCount; ++i) {
        const FmRenderStep& step = row.steps[i];
        const int32_t result =
            RenderOperator(document, start, length, document->sampleRate,
                           &patch->operators[step.operatorIndex], step.modeFlag, step.mixFlag);
        if (result == 0) {
            continue;
        }
        // A pass that stops early ends the render. Only a configuration of
        // one pass reports it when it was the last pass.
        const bool last = i + 1 == row.stepCount;
        return !last || row.stepCount == 1 ? 1 : 0;
    }
    return 0;
}
