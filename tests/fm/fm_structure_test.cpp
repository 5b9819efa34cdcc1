// The FM configurations described from the routing rows, against the
// renderer's own table of passes: the formula, the operators in use and
// which of them are modulated, and the structure in words.
#include "tools/fm/fm_structure.h"

#include "tools/fm/fm_configurations.h"
#include "tools/fm/fm_fields.h"
#include "tools/fm/fm_patch.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// The structure in words, from the renderer's own table of passes: the first
// pass starts a sum, an adding pass joins it (single operators in ascending
// order, after what is built), a modulated pass takes what is built so far
// as its input.
std::string StructureOfPasses(const FmConfiguration& row) {
    struct Term {
        std::string text;
        bool built;
    };
    std::vector<Term> sum;
    for (uint32_t i = 0; i < row.stepCount; ++i) {
        const FmRenderStep& step = row.steps[i];
        const std::string op = std::to_string(step.operatorIndex + 1);
        if (step.modeFlag == 0) {
            std::string input;
            for (const Term& term : sum) {
                input += (input.empty() ? "" : " + ") + term.text;
            }
            sum = {{(sum.size() > 1 ? "(" + input + ")" : input) + " → " + op, true}};
        } else if (step.mixFlag == 0) {
            sum = {{op, false}};
        } else {
            size_t at = sum.size();
            while (at > 0 && !sum[at - 1].built && sum[at - 1].text > op) {
                --at;
            }
            sum.insert(sum.begin() + static_cast<std::ptrdiff_t>(at), Term{op, false});
        }
    }
    std::string text;
    for (const Term& term : sum) {
        const bool bracket = term.built && sum.size() > 1;
        text += (text.empty() ? "" : " + ") + (bracket ? "(" + term.text + ")" : term.text);
    }
    return text;
}

TEST(FmStructure, NamesEachConfigurationAsTheRendererRunsIt) {
    for (uint32_t c = 1; c <= kFmMaxConfiguration; ++c) {
        const FmConfiguration& row = FmConfigurations[c - 1];
        EXPECT_EQ(FmStructureText(c), StructureOfPasses(row)) << c;
        EXPECT_EQ(FmOperatorsInUse(c), OperatorsInUse(c)) << c;
        for (uint32_t i = 0; i < row.stepCount; ++i) {
            EXPECT_EQ(FmOperatorModulated(c, row.steps[i].operatorIndex + 1u),
                      row.steps[i].modeFlag == 0)
                << c << ", operator " << row.steps[i].operatorIndex + 1;
        }
    }
    EXPECT_EQ(FmStructureText(5), "(2 + 3) → 1");
    EXPECT_EQ(FmStructureText(0), "");
    EXPECT_EQ(FmStructureText(14), "");
    EXPECT_EQ(FmOperatorsInUse(14), 0u);
    const struct {
        uint32_t configuration;
        const char* words;
    } kWords[] = {
        {1, "1 alone"},
        {4, "1, 2 and 3 summed"},
        {7, "3 modulates 2, which modulates 1"},
        {8, "2 and 3 summed modulate 1; 4 added"},
        {10, "3 modulates 2, which modulates 1; 4 added"},
        {12, "2 modulates 1; 3 and 4 added"},
        {13, "4 modulates 3, which modulates 2, which modulates 1"},
    };
    for (const auto& c : kWords) {
        EXPECT_EQ(FmStructureWords(c.configuration), c.words) << c.configuration;
    }
}

} // namespace
