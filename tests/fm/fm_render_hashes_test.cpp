// Every built-in patch rendered directly, validated for the rate and converted
// for a range from frame 0 (what the tool's operation renders into a new
// document), against the FM rows of the render hash table, which the tool's
// own operation fills (tests/render_hashes). So the table holds what
// RenderFmConfiguration makes of each patch, with or without the dialog.
#include "fm/fm_fixture.h"

#include "support/render_hashes.h"
#include "tools/fm/fm_presets.h"
#include "tools/fm/fm_render.h"
#include "win32/native.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace fm_tests {
namespace {

// The clock of the table's renders: it seeds the noise ("Raygun").
constexpr DWORD kRenderTicks = 123456;

TEST(FmRenderHashes, DirectRendersMatchTheTable) {
    const char* bless = std::getenv("CVN_BLESS_RENDER_HASHES");
    if (bless != nullptr && std::string(bless) == "1") {
        GTEST_SKIP() << "the table's FM rows are blessed from the tool's operation";
    }
    std::vector<testing_support::HashRow> rows;
    for (uint32_t row = 0; row < kFmPresetCount; ++row) {
        const char* name = FmToolPresets[row].name;
        for (uint32_t rate : {8000u, 44100u, 96000u}) {
            for (int32_t channels : {1, 2}) {
                const std::string caseName =
                    "fm row " + std::to_string(row) + " " +
                    (name != nullptr ? "\"" + std::string(name) + "\"" : "(default)") + " " +
                    std::to_string(rate) + " Hz " + (channels == 1 ? "mono" : "stereo");
                SCOPED_TRACE(caseName);
                const FmPatch& stored = FmToolPresets[row].patch;
                const int32_t length = FmFrameCount(stored.lengthMs, rate);
                // The silence of an insertion, in every channel.
                DocumentHandle document(standin::CreateDocument(rate, channels));
                standin::SetSamples(document.get(),
                                    std::vector<int16_t>(static_cast<size_t>(length) * channels));
                Win32FixTickCount(kRenderTicks);
                EXPECT_EQ(Render(document.get(), 0, length, Prepared(stored, rate, 0, length)), 0);
                Win32ReleaseTickCount();
                rows.push_back({caseName, testing_support::SamplesSha256(document->samples)});
            }
        }
    }
    EXPECT_EQ(testing_support::CheckRenderHashes("fm", rows), "");
}

} // namespace
} // namespace fm_tests
