// cvnsyn simple: what the Simple tool does beyond setting the fields of its
// table. A render of nothing names the likely cause.
#include "cli/played_frequency.h"
#include "cli/tool_commands.h"
#include "tools/render_limits.h"
#include "tools/simple/simple_fields.h"

#include <string>

namespace cli {

namespace {

std::string RenderProblem(const RecordView&, uint32_t, const std::string& renderedNothing) {
    if (renderedNothing.empty()) {
        return "";
    }
    return renderedNothing + " (a triangle needs at least " + std::to_string(kMinTriangleFrames) +
           " frames per cycle: at most an eighth of the rate)";
}

void AddPlayedFrequency(const RecordView& validated, uint32_t sampleRate,
                        std::vector<std::string>* warnings) {
    if (!validated.Holds(kSimpleFieldCount)) {
        return;
    }
    const std::string warning = PlayedFrequencyWarning(validated.Word(kSimpleShapeField),
                                                       validated.Word(kSimpleFrequencyField),
                                                       sampleRate, ShapeRenderer::Oscillator);
    if (!warning.empty()) {
        warnings->push_back(warning);
    }
}

} // namespace

const ToolHooks kSimpleHooks = {nullptr,       nullptr, nullptr, nullptr,
                                RenderProblem, nullptr, nullptr, AddPlayedFrequency};

} // namespace cli
