// cvnsyn simple: what the Simple tool does beyond setting the fields of its
// table. A render of nothing names the likely cause.
#include "cli/tool_commands.h"

namespace cli {

namespace {

std::string RenderProblem(const RecordView&, uint32_t, const std::string& renderedNothing) {
    if (renderedNothing.empty()) {
        return "";
    }
    return renderedNothing +
           " (a triangle needs at least 8 frames per cycle: at most an eighth of the rate)";
}

} // namespace

const ToolHooks kSimpleHooks = {nullptr,       nullptr, nullptr, nullptr,
                                RenderProblem, nullptr, nullptr};

} // namespace cli
