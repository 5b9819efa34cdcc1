// The built-in patches: names, the default, and that every row is already in
// range at the common rates (validation changes nothing), except where a rate
// lowers a limit.
#include "tools/fm/fm_presets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks the preset table as data, without rendering anything: the names by row, the default patch
// against "Reset", and that ClampFmPatch leaves each stored patch as it is at three rates. A last
// case at 8000 Hz shows the clamp does act when the rate is too low for a patch.
TEST(FmPresets, NamesInOrder) {
    const char* const kNames[kFmPresetCount] = {
        nullptr,
        "Reset",
        "FM bass",
        "Another one",
        "Something",
        "Something else",
        "FM horn",
        "Wow",
        "Horns",
        "Out there",
        "Raygun",
        "Hammond organ",
        "Heavy synth",
        "300 to 4000 Hz test tone sweep",
        "4.5 to 22 kHz test tone sweep (see what you're missing!)",
        "20 to 280 Hz test tone sweep",
        "Red alert",
        "Landing",
    };
    EXPECT_EQ(FmToolPresets[0].name, nullptr);
    for (uint32_t row = 1; row < kFmPresetCount; ++row) {
        // Stops the test before a null name could reach std::string, which must not be built from
        // one.
        ASSERT_NE(FmToolPresets[row].name, nullptr) << row;
        EXPECT_EQ(std::string(FmToolPresets[row].name), kNames[row]);
    }
}

TEST(FmPresets, DefaultIsResetAndEveryRowInsertsAtTheEnd) {
    EXPECT_EQ(std::memcmp(&FmToolPresets[0].patch, &FmToolPresets[1].patch, sizeof(FmPatch)), 0);
    const FmPatch& reset = FmToolPresets[1].patch;
    EXPECT_EQ(reset.configuration, 1u);
    EXPECT_EQ(reset.lengthMs, 1000u);
    // Frequencies are in hundredths of a hertz and amplitudes in tenths of a decibel: 440 Hz at
    // -12.0 dB.
    EXPECT_EQ(reset.operators[0].frequency, 44000u);
    EXPECT_EQ(reset.operators[0].amplitude, -120);
    for (const FmPreset& row : FmToolPresets) {
        EXPECT_EQ(row.patch.insertPosition, 1u);
    }
}

TEST(FmPresets, RowsAreInRangeAsStored) {
    for (uint32_t rate : {44100u, 48000u, 96000u}) {
        for (uint32_t row = 0; row < kFmPresetCount; ++row) {
            // The clamp works in place, so it gets a copy and the table row stays intact for the
            // comparison.
            FmPatch patch = FmToolPresets[row].patch;
            ClampFmPatch(&patch, rate);
            EXPECT_EQ(std::memcmp(&patch, &FmToolPresets[row].patch, sizeof patch), 0)
                << "row " << row << " at " << rate;
            // Only the operators that the configuration uses must have their first envelope point
            // at position 0.
            for (uint32_t k = 0; k < OperatorsInUse(patch.configuration); ++k) {
                EXPECT_EQ(patch.operators[k].points[0].position, 0) << row;
            }
        }
    }
    // At 8000 Hz the 4.5 kHz carrier of row 14 is limited to 4 kHz.
    FmPatch patch = FmToolPresets[14].patch;
    // The stored 450000 (4.5 kHz) exceeds half the rate, 4000 Hz, and comes down to 400000.
    ClampFmPatch(&patch, 8000);
    EXPECT_EQ(patch.operators[0].frequency, 400000u);
}

} // namespace
