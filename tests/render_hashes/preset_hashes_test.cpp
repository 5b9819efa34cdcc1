// Every built-in preset of every tool, rendered as the host runs it (the tool
// row's process function, the preset loaded in the dialog and accepted) into
// a new document at 8000, 44100 and 96000 Hz, mono and stereo, against the
// table of render hashes. A tool joins with one row of kTools and a bless.
#include "standin/kernel/documents.h"
#include "standin/dialog/preset_dialog_script.h"
#include "support/plugin_module.h"
#include "support/render_hashes.h"
#include "tools/dtmf/tone_presets.h"
#include "tools/fm/fm_presets.h"
#include "tools/simple/simple_presets.h"
#include "win32/native.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ToolPresets {
    const char* group; // the rows' first word
    int toolRow;       // row of the tool table
    int presetCount;
    const char* (*presetName)(int row); // null for a row without a name
};

const ToolPresets kTools[] = {
    {"simple", 0, static_cast<int>(kSimplePresetCount),
     [](int row) { return SimpleToolPresets[row].name; }},
    {"fm", 1, static_cast<int>(kFmPresetCount), [](int row) { return FmToolPresets[row].name; }},
    {"dtmf", 2, kTonePresetCount, [](int row) { return ToneToolPresets[row].name; }},
};

// The clock while a preset renders: it seeds the noise ("Raygun" of FM).
constexpr DWORD kRenderTicks = 123456;

constexpr uint32_t kRates[] = {8000, 44100, 96000};
constexpr int32_t kChannelCounts[] = {1, 2};

std::string CaseName(const ToolPresets& tool, int row, uint32_t rate, int32_t channels) {
    const char* name = tool.presetName(row);
    return std::string(tool.group) + " row " + std::to_string(row) + " " +
           (name != nullptr ? "\"" + std::string(name) + "\"" : std::string("(default)")) + " " +
           std::to_string(rate) + " Hz " + (channels == 1 ? "mono" : "stereo");
}

// The samples of a new document after the preset's operation: its whole
// length is the rendered range.
std::vector<int16_t> RenderPreset(const ToolPresets& tool, int row, uint32_t rate,
                                  int32_t channels) {
    standin::Document* document = standin::CreateDocument(rate, channels);
    standin::DialogAction load{standin::DialogAction::LoadPreset};
    load.value = row;
    standin::SetDialogScript({load, {standin::DialogAction::Accept}});
    Win32FixTickCount(kRenderTicks);
    const LONG status = testing_support::Tool(tool.toolRow).process(&document->context);
    Win32ReleaseTickCount();
    EXPECT_EQ(status, 0);
    std::vector<int16_t> samples = document->samples;
    standin::DestroyDocument(document);
    return samples;
}

TEST(RenderHashes, EveryBuiltInPresetAtEachRateAndChannelCount) {
    testing_support::PlugInModule();
    for (const ToolPresets& tool : kTools) {
        std::vector<testing_support::HashRow> rows;
        for (int row = 0; row < tool.presetCount; ++row) {
            for (uint32_t rate : kRates) {
                for (int32_t channels : kChannelCounts) {
                    SCOPED_TRACE(CaseName(tool, row, rate, channels));
                    const std::vector<int16_t> samples = RenderPreset(tool, row, rate, channels);
                    EXPECT_FALSE(samples.empty());
                    rows.push_back({CaseName(tool, row, rate, channels),
                                    testing_support::SamplesSha256(samples)});
                }
            }
        }
        EXPECT_EQ(testing_support::CheckRenderHashes(tool.group, rows), "")
            << "rows of " << tool.group
            << " differ from tests/render_hashes/render_hashes.txt; if the change is meant, "
               "run scripts/bless_render_hashes.sh";
    }
}

} // namespace
