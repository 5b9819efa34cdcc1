// Every built-in FM preset as the tool inserts it, against the table that the
// DLL's test under wine checks too (fm_preset_renders.h).
#include "fm/fm_dialog_harness.h"
#include "fm/fm_preset_renders.h"

#include "tools/fm/fm_presets.h"
#include "win32/native.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using fm_preset_renders::kPresetRenders;

// Runs the tool's dialog once for each table row, on a fresh document with the clock held, then
// compares the frame count and hash of what was inserted with that row. The comparisons don't stop
// the loop, so one run reports each differing preset, and the collected lines are printed only if
// something differed.
TEST(FmPresetRenders, EveryPresetRendersAsTheTableHoldsIt) {
    ASSERT_EQ(std::size(kPresetRenders), static_cast<size_t>(kFmPresetCount));
    std::string table;
    bool changed = false;
    for (const auto& want : kPresetRenders) {
        SCOPED_TRACE(want.row);
        auto document = fm_tests::MakeDocument(fm_preset_renders::kFmPresetRenderRate, 1);
        Win32FixTickCount(fm_preset_renders::kFmPresetRenderTicks);
        ASSERT_EQ(
            fm_tests::RunFmTool(document.get(), {fm_tests::Load(want.row),
                                                 fm_tests::Plain(standin::DialogAction::Accept)}),
            0);
        Win32ReleaseTickCount();
        const std::vector<int16_t> samples = document->samples;
        uint64_t hash = fm_preset_renders::kFnvOffset;
        // Each step feeds on the previous hash, so the order of the samples counts as well as
        // their values.
        for (const int16_t sample : samples) {
            hash = fm_preset_renders::HashSample(hash, sample);
        }
        // One channel, so samples and frames are the same number.
        const int32_t frames = static_cast<int32_t>(samples.size());
        EXPECT_EQ(frames, want.frames);
        EXPECT_EQ(hash, want.hash);
        changed = changed || frames != want.frames || hash != want.hash;
        // Two int32 values of 11 characters each would still make a line of only 55 characters.
        char line[96];
        std::snprintf(line, sizeof line, "    {%d, %d, 0x%016" PRIX64 "ull},\n", want.row, frames,
                      hash);
        table += line;
    }
    if (changed) {
        std::printf("The renders as they are now (fm_preset_renders.h):\n%s", table.c_str());
    }
}

} // namespace
