// The thirteen operator configurations as data: for each, the passes that
// RenderFmConfiguration makes over the range, in order, made from the routing
// rows of fm_configuration_ids.h. Every pass covers the
// whole range; modulation happens in place, so a configuration runs from the
// top of its diagram down to the output, and operator 1 always sounds.
//
//   1  1                    6  (2 -> 1) + 3          10  (3 -> 2 -> 1) + 4
//   2  1 + 2                7  3 -> 2 -> 1           11  1 + 2 + 3 + 4
//   3  2 -> 1               8  ((2 + 3) -> 1) + 4    12  (2 -> 1) + 3 + 4
//   4  1 + 2 + 3            9  (2 + 3 + 4) -> 1      13  4 -> 3 -> 2 -> 1
//   5  (2 + 3) -> 1
//
// a -> b: a's output modulates b; a + b: their outputs are summed.
#pragma once

#include "tools/fm/fm_configuration_ids.h"
#include "tools/fm/fm_patch.h"

#include <cstdint>

// One RenderOperator call: which operator, with which modeFlag and mixFlag.
//   self-contained, replacing (1, 0): the first pass, over the inserted range
//   modulated, replacing      (0, 0): modulated by what the range holds,
//                                     which its output then replaces
//   self-contained, adding    (1, 1): summed with what the range holds
struct FmRenderStep {
    uint8_t operatorIndex; // 0..3: operator 1..4
    int8_t modeFlag;       // 1 self-contained, 0 modulated by the range
    int8_t mixFlag;        // 0 replace, 1 add with clipping
};

struct FmConfiguration {
    uint32_t stepCount; // OperatorsInUse of the configuration
    FmRenderStep steps[kFmOperatorCount];
};

// Row c - 1 is configuration c.
extern const FmConfiguration FmConfigurations[kFmMaxConfiguration];
