/*
 * Translates every routing pass into an operator index and the two flags of a render call, and
 * builds the renderer's table from the results. The functions are constexpr, so the table needs no
 * start-up code.
 */
#include "tools/fm/fm_configurations.h"

#include "generators/render.h"

namespace {

constexpr FmRenderStep StepOf(FmRoutingPass pass) {
    return {
        static_cast<uint8_t>(pass.operatorNumber - 1),
        static_cast<int8_t>(pass.way == kFmPassModulated ? kRenderModulated : kRenderSelfContained),
        static_cast<int8_t>(pass.way == kFmPassAdded ? kMixAdd : kMixReplace)};
}

constexpr FmConfiguration ConfigurationOf(uint32_t configuration) {
    const FmRouting& routing = kFmRoutings[configuration - 1];
    FmConfiguration result{routing.passCount, {}};
    // Steps past passCount stay zero, which would read as operator 1, modulated and replacing, so
    // a reader must stop at stepCount.
    for (uint32_t i = 0; i < routing.passCount; ++i) {
        result.steps[i] = StepOf(routing.passes[i]);
    }
    return result;
}

} // namespace

static_assert(kFmConfigurationCount == kFmMaxConfiguration);

const FmConfiguration FmConfigurations[kFmMaxConfiguration] = {
    ConfigurationOf(1),  ConfigurationOf(2),  ConfigurationOf(3),  ConfigurationOf(4),
    ConfigurationOf(5),  ConfigurationOf(6),  ConfigurationOf(7),  ConfigurationOf(8),
    ConfigurationOf(9),  ConfigurationOf(10), ConfigurationOf(11), ConfigurationOf(12),
    ConfigurationOf(13),
};
