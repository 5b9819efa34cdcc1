#include "tools/fm/fm_configurations.h"

#include "generators/render.h"

namespace {

// Operator n (1..4) rendered first into the range.
constexpr FmRenderStep First(uint8_t n) {
    return {static_cast<uint8_t>(n - 1), kRenderSelfContained, kMixReplace};
}
// Operator n modulated by what the range holds, replacing it.
constexpr FmRenderStep ModulatedBy(uint8_t n) {
    return {static_cast<uint8_t>(n - 1), kRenderModulated, kMixReplace};
}
// Operator n added to what the range holds.
constexpr FmRenderStep Added(uint8_t n) {
    return {static_cast<uint8_t>(n - 1), kRenderSelfContained, kMixAdd};
}

} // namespace

const FmConfiguration FmConfigurations[kFmMaxConfiguration] = {
    {1, {First(1)}},
    {2, {First(2), Added(1)}},
    {2, {First(2), ModulatedBy(1)}},
    {3, {First(3), Added(2), Added(1)}},
    {3, {First(3), Added(2), ModulatedBy(1)}},
    {3, {First(2), ModulatedBy(1), Added(3)}},
    {3, {First(3), ModulatedBy(2), ModulatedBy(1)}},
    {4, {First(3), Added(2), ModulatedBy(1), Added(4)}},
    {4, {First(4), Added(3), Added(2), ModulatedBy(1)}},
    {4, {First(3), ModulatedBy(2), ModulatedBy(1), Added(4)}},
    {4, {First(4), Added(3), Added(2), Added(1)}},
    {4, {First(2), ModulatedBy(1), Added(3), Added(4)}},
    {4, {First(4), ModulatedBy(3), ModulatedBy(2), ModulatedBy(1)}},
};
