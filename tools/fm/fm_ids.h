// The FM tool's constants in one place: its tool-table row, its dialog request
// and the control ids of dialog template 100. Used by the tool table, the
// dialog and cvnsyn. Constants only: no includes beyond <cstdint>, so that any
// layer may read it.
#pragma once

#include <cstdint>

inline constexpr uint32_t kFmToolId = 318;
inline constexpr uint32_t kFmTemplateId = 100;
inline constexpr uint32_t kFmDescriptionId = 100; // string table
inline constexpr char kFmItemText[] = "FM...";
inline constexpr char kFmTitle[] = "FM Synthesis"; // dialog, undo step, progress
// The host's preset store keeps the 348-byte patch under this format: the
// patch's three words, then four operators of five words and eight envelope
// points.
inline constexpr char kFmFieldFormat[] =
    "%u%u%lu"
    "%u%d%u%u%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu"
    "%u%d%u%u%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu"
    "%u%d%u%u%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu"
    "%u%d%u%u%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu %lu%lu%lu%lu";
static_assert(sizeof(kFmFieldFormat) - 1 == 259);

// Controls of template 100 (kFm<Role><Kind>, as in the other tools).
inline constexpr int kFmInsertList = 118; // combo box
