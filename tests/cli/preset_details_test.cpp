// cvnsyn presets TOOL NAME|ROW: the printed command line gives the preset
// back. Each built-in preset is rendered once by --preset and once by the
// printed line (the same seed for the noise), and the files must be equal
// byte for byte; a saved one with awkward values is stored again from the
// printed line with the same fields.
#include "cli/cli_harness.h"
#include "cli/options/typed_values.h"
#include "cli/presets/preset_details.h"
#include "cli/tools/fm_operator.h"
#include "host/cvnkrn32.h"
#include "plugin/preset_dialog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using cli_tests::ReadBytes;
using cli_tests::Scratch;

// The command line that `cvnsyn presets` printed (its lines after the
// heading that begin with "cvnsyn", continued lines joined).
std::string PrintedCommand(const std::string& out) {
    std::istringstream lines(out);
    std::string line;
    std::string command;
    bool inCommand = false;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) {
            continue;
        }
        line = line.substr(start);
        if (!inCommand && line.rfind("cvnsyn ", 0) != 0) {
            continue;
        }
        inCommand = true;
        const bool continued = !line.empty() && line.back() == '\\';
        command += continued ? line.substr(0, line.size() - 1) : line;
        if (!continued) {
            break;
        }
    }
    return command;
}

// Runs what `cvnsyn presets TOOL PRESET` printed, with the words `more` too.
cli_tests::Result RunPrinted(const Scratch& scratch, const std::string& tool,
                             const std::string& preset, const std::string& more,
                             std::string* command) {
    const cli_tests::Result shown = scratch.Run({"presets", tool, preset});
    *command = PrintedCommand(shown.out);
    if (shown.status != 0 || command->rfind("cvnsyn " + tool + " ", 0) != 0) {
        return shown;
    }
    const std::string program =
        std::string("env XDG_CONFIG_HOME=") + scratch.Path(".config") + " '" + CVNSYN_PROGRAM + "'";
    // The extra words go before the printed options, ahead of a "--".
    const size_t options = ("cvnsyn " + tool + " ").size();
    return scratch.Shell(program + " " + tool + " " + more + " " + command->substr(options));
}

void ExpectRoundTrip(const Scratch& scratch, const std::string& tool, const std::string& preset) {
    SCOPED_TRACE(tool + " " + preset);
    std::string command;
    const cli_tests::Result typed =
        RunPrinted(scratch, tool, preset, "--rate 8000 --seed 1 --quiet -o typed.wav", &command);
    ASSERT_EQ(typed.status, 0) << command << "\n" << typed.err;
    const cli_tests::Result loaded = scratch.Run(
        {tool, "--preset", preset, "--rate", "8000", "--seed", "1", "--quiet", "-o", "loaded.wav"});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_TRUE(ReadBytes(scratch.Path("typed.wav")) == ReadBytes(scratch.Path("loaded.wav")))
        << command;
}

// The fields of the stored preset `quotedName` (as the store writes names).
std::string StoredFields(const Scratch& scratch, const std::string& quotedName) {
    std::istringstream lines(ReadBytes(scratch.Path(".config/cvnsyn/presets.txt")));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.find(quotedName);
        if (at != std::string::npos) {
            return line.substr(at + quotedName.size());
        }
    }
    return "(none)";
}

TEST(CvnsynPresetDetails, ThePrintedCommandGivesEveryBuiltInPresetBack) {
    Scratch scratch;
    const struct {
        const char* tool;
        int rows;
    } kTools[] = {{"simple", 4}, {"dtmf", 5}, {"fm", 18}};
    for (const auto& tool : kTools) {
        for (int row = 0; row < tool.rows; ++row) {
            ExpectRoundTrip(scratch, tool.tool, std::to_string(row));
        }
    }
}

TEST(CvnsynPresetDetails, ASavedPresetWithAwkwardValuesComesBackToo) {
    Scratch scratch;
    const struct {
        const char* tool;
        std::vector<std::string> values;
    } kSaved[] = {
        // 1.151 Hz and 1.0011 s are stored as 1.15 Hz and 1.001 s, which lie
        // just below their value in binary: printed as 1.15 and 1.001, they
        // must still read back as they are.
        {"simple",
         {"--shape", "triangle", "--frequency", "1.151", "--length", "1.0011", "--amplitude",
          "-inf", "--at", "start"}},
        {"dtmf",
         {"--style", "mf", "--tone", "1.0011", "--pause-character", "'", "--no-fade", "--at",
          "cursor", "--", "-1'2 3"}},
    };
    for (const auto& saved : kSaved) {
        SCOPED_TRACE(saved.tool);
        std::vector<std::string> words = {saved.tool, "--save-preset", "it's mine", "--quiet",
                                          "-o",       "saved.wav"};
        words.insert(words.end(), saved.values.begin(), saved.values.end());
        ASSERT_EQ(scratch.Run(words).status, 0);
        // What the printed line gives is stored again: the same fields.
        std::string command;
        const cli_tests::Result copied = RunPrinted(
            scratch, saved.tool, "it's mine", "--save-preset copy --quiet -o copy.wav", &command);
        ASSERT_EQ(copied.status, 0) << command << "\n" << copied.err;
        EXPECT_EQ(StoredFields(scratch, "\"copy\""), StoredFields(scratch, "\"it's\\x20mine\""))
            << command;
    }
}

TEST(CvnsynPresetDetails, RefusesWhatNamesNoPreset) {
    Scratch scratch;
    const struct {
        std::vector<std::string> words;
        const char* says;
    } kCases[] = {
        {{"presets", "simple", "no such preset"}, "no built-in or saved preset \"no such preset\""},
        {{"presets", "simple", "4"}, "no built-in or saved preset \"4\""},
        {{"presets", "simple", "3", "4"}, "one preset at most"},
        {{"presets", "organ", "3"}, "'organ' is not a tool"},
    };
    for (const auto& c : kCases) {
        const cli_tests::Result run = scratch.Run(c.words);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(CvnsynPresetDetails, TypedDecimalsReadBackAsTheirValue) {
    const struct {
        uint32_t value;
        int decimals;
        const char* text;
    } kCases[] = {
        {3000, 3, "3"},        {1, 3, "0.001"},  {1001, 3, "1.001"},
        {2205000, 2, "22050"}, {115, 2, "1.15"}, {29, 2, "0.29"},
        {0, 2, "0"},           {60000, 3, "60"}, {26160, 2, "261.6"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(cli::TypedDecimal(c.value, c.decimals), c.text) << c.value;
        // As the dialogs read it.
        double typed = 0.0;
        uint32_t read = 0;
        ASSERT_EQ(myatof(c.text, &typed), 0) << c.text;
        ASSERT_TRUE(TypedFieldValue(typed * (c.decimals == 3 ? 1000.0 : 100.0), &read));
        EXPECT_EQ(read, c.value) << c.text;
    }
}

// An FM preset's operators 2 to 4 print as ratios only where one of up to
// three decimals names their frequency exactly.
TEST(CvnsynPresetDetails, PrintsExactRatiosOnly) {
    const struct {
        uint32_t frequency, base;
        const char* ratio;
    } kCases[] = {
        {45000, 30000, "1.5"}, {67500, 30000, "2.25"},
        {90000, 30000, "3"},   {10000, 20000, "0.5"},
        {12300, 44000, ""},    {100, 300, ""},
        {1, 1000, "0.001"},    {0, 20000, ""},
        {20000, 0, ""},        {4294967295u, 1, "4294967295"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.frequency) + " / " + std::to_string(c.base));
        EXPECT_EQ(cli::ExactFmRatio(c.frequency, c.base), c.ratio);
    }
    cli_tests::Scratch scratch;
    const cli_tests::Result horns = scratch.Run({"presets", "fm", "Horns"});
    EXPECT_NE(horns.out.find("--operator 3:shape=sine,ratio=2.25,"), std::string::npos)
        << horns.out;
}

} // namespace
