// cvnsyn simple: what the Simple tool does beyond setting the fields of its
// table (a triangle it refuses, the plug-in names in its own message).
#include "cli/tools/played_frequency_warning.h"
#include "cli/tools/tool_commands.h"
#include "tools/simple/simple_fields.h"

#include <string>

namespace cli {

namespace {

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

const ToolHooks kSimpleHooks = {nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, AddPlayedFrequency,
                                nullptr, false,   nullptr};

} // namespace cli
