/*
 * Lays out the configurations as aligned help lines, with formulas, operator counts and words
 * taken from the fm_structure functions.
 */
#include "cli/tools/fm_configurations_help.h"

#include "tools/fm/fm_configuration_ids.h"
#include "tools/fm/fm_structure.h"

#include <cstdio>

namespace cli {

std::string FmConfigurationsHelp() {
    std::string text = "Configurations (a → b: a's output modulates b, its amplitude setting the\n"
                       "depth; a + b: their outputs are summed; operator 1 always sounds):\n";
    for (uint32_t c = 1; c <= kFmConfigurationCount; ++c) {
        const std::string formula = FmStructureText(c);
        // The arrow is one column wide but three bytes long.
        size_t columns = 0;
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so the three-byte arrow adds 1.
        for (char ch : formula) {
            columns += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        }
        char number[8];
        std::snprintf(number, sizeof number, "%2u", c);
        const uint32_t count = FmOperatorsInUse(c);
        // Pads the formula to 19 columns: one of 5 columns gets 14 spaces, and one of 19 or more
        // still gets a single space.
        text += std::string("  ") + number + "  " + formula +
                std::string(columns < 19 ? 19 - columns : 1, ' ') + std::to_string(count) +
                (count == 1 ? " operator:  " : " operators: ") + FmStructureWords(c) + "\n";
    }
    return text;
}

} // namespace cli
