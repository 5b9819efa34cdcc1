// The FM configurations described, from the tool's own routing rows
// (tools/fm/fm_configuration_ids.h): the structure as a formula and in
// words, the operators in use, which operators are modulated. Read by the
// programs that describe a patch (cvnsyn's help, its presets and pictures);
// not part of the plug-in.
#pragma once

#include <cstdint>
#include <string>

// The structure of FM configuration 1..13 as "(2 + 3) → 1" (a → b: a's
// output modulates b; a + b: their outputs are summed); "" for any other.
std::string FmStructureText(uint32_t configuration);
// The same in words: "2 and 3 summed modulate 1"; "" for any other.
std::string FmStructureWords(uint32_t configuration);
// How many operators the configuration uses (0 for none of 1..13), and
// whether operator `number` (1..4) is modulated by others in it.
uint32_t FmOperatorsInUse(uint32_t configuration);
bool FmOperatorModulated(uint32_t configuration, uint32_t number);
