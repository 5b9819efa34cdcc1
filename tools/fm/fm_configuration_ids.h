// The thirteen operator configurations as routing constants: for each, its
// passes over the range in the order they run, each an operator and the way
// it meets what the range holds. The renderer's table (fm_configurations.h)
// is made from these rows, and cvnsyn describes the configurations from
// them. Constants only (no includes beyond <cstdint>), like the _ids headers.
#pragma once

#include <cstdint>

// How a pass meets what the range holds.
inline constexpr uint8_t kFmPassFirst = 0;     // self-contained, replacing: the first pass
inline constexpr uint8_t kFmPassAdded = 1;     // self-contained, added with clipping
inline constexpr uint8_t kFmPassModulated = 2; // modulated by what the range holds, replacing it

struct FmRoutingPass {
    uint8_t operatorNumber; // 1..4
    uint8_t way;            // kFmPass...
};

struct FmRouting {
    uint32_t passCount; // the operators in use
    FmRoutingPass passes[4];
};

inline constexpr uint32_t kFmConfigurationCount = 13;

// Row c - 1 is configuration c. In words (a -> b: a modulates b; a + b:
// summed): 1; 1 + 2; 2 -> 1; 1 + 2 + 3; (2 + 3) -> 1; (2 -> 1) + 3;
// 3 -> 2 -> 1; ((2 + 3) -> 1) + 4; (2 + 3 + 4) -> 1; (3 -> 2 -> 1) + 4;
// 1 + 2 + 3 + 4; (2 -> 1) + 3 + 4; 4 -> 3 -> 2 -> 1.
inline constexpr FmRouting kFmRoutings[kFmConfigurationCount] = {
    {1, {{1, kFmPassFirst}}},
    {2, {{2, kFmPassFirst}, {1, kFmPassAdded}}},
    {2, {{2, kFmPassFirst}, {1, kFmPassModulated}}},
    {3, {{3, kFmPassFirst}, {2, kFmPassAdded}, {1, kFmPassAdded}}},
    {3, {{3, kFmPassFirst}, {2, kFmPassAdded}, {1, kFmPassModulated}}},
    {3, {{2, kFmPassFirst}, {1, kFmPassModulated}, {3, kFmPassAdded}}},
    {3, {{3, kFmPassFirst}, {2, kFmPassModulated}, {1, kFmPassModulated}}},
    {4, {{3, kFmPassFirst}, {2, kFmPassAdded}, {1, kFmPassModulated}, {4, kFmPassAdded}}},
    {4, {{4, kFmPassFirst}, {3, kFmPassAdded}, {2, kFmPassAdded}, {1, kFmPassModulated}}},
    {4, {{3, kFmPassFirst}, {2, kFmPassModulated}, {1, kFmPassModulated}, {4, kFmPassAdded}}},
    {4, {{4, kFmPassFirst}, {3, kFmPassAdded}, {2, kFmPassAdded}, {1, kFmPassAdded}}},
    {4, {{2, kFmPassFirst}, {1, kFmPassModulated}, {3, kFmPassAdded}, {4, kFmPassAdded}}},
    {4, {{4, kFmPassFirst}, {3, kFmPassModulated}, {2, kFmPassModulated}, {1, kFmPassModulated}}},
};
