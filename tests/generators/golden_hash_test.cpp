// The golden render cases against the table of render hashes: what the
// renderers wrote over each case's range, frozen, so that a change shared by
// the renderers and their model in tests/ still shows.
#include "golden_cases.h"
#include "support/render_hashes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace generator_tests {
namespace {

TEST(RenderHashes, EveryGoldenCase) {
    std::vector<testing_support::HashRow> rows;
    for (size_t i = 0; i < kGoldenCaseCount; ++i) {
        const GoldenCase& c = kGoldenCases[i];
        const GoldenRun run = RunGoldenCase(c);
        std::vector<int16_t> range;
        for (int32_t frame = kLead; frame < kLead + c.count; ++frame) {
            range.push_back(run.rendered.channel0[frame]);
            if (c.channels == 2) {
                range.push_back(run.rendered.channel1[frame]);
            }
        }
        rows.push_back(
            {"generators " + std::string(c.name), testing_support::SamplesSha256(range)});
    }
    EXPECT_EQ(testing_support::CheckRenderHashes("generators", rows), "")
        << "rows of generators differ from tests/render_hashes/render_hashes.txt; if the change "
           "is meant, run scripts/bless_render_hashes.sh";
}

} // namespace
} // namespace generator_tests
