// cvnsyn presets export|import|delete|rename: round trips through a file
// into another store (the same renders), the file read as the store itself,
// and what each refuses without changing the store.
#include "cli/cli_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using cli_tests::ReadBytes;
using cli_tests::Result;
using cli_tests::Scratch;

std::string Store(const Scratch& scratch) {
    return ReadBytes(scratch.Path(".config/cvnsyn/presets.txt"));
}

// Two saved presets of fm and one of simple in `scratch`'s store (none of
// noise, which the tick count seeds).
void SavePresets(const Scratch& scratch) {
    ASSERT_EQ(scratch
                  .Run({"simple", "--shape", "saw", "--frequency", "300", "--length", "0.2",
                        "--save-preset", "my saw", "--quiet", "-o", "saw.wav"})
                  .status,
              0);
    // The name holds a space and two double quotes, so every trip through a file also exercises
    // the escaping of names.
    ASSERT_EQ(scratch
                  .Run({"fm", "--preset", "FM bass", "--length", "0.2", "--operator", "2:ratio=1.5",
                        "--save-preset", "bass \"1.5\"", "--quiet", "-o", "bass.wav"})
                  .status,
              0);
    ASSERT_EQ(scratch
                  .Run({"fm", "--preset", "Horns", "--length", "0.2", "--save-preset", "ray",
                        "--quiet", "-o", "ray.wav"})
                  .status,
              0);
}

TEST(CvnsynPresetFiles, ExportAndImportGiveTheSameRenders) {
    Scratch from;
    SavePresets(from);
    ASSERT_EQ(from.Run({"presets", "export", "fm", "all.txt"}).status, 0);
    // With a name before the file only that preset is written; without one, as above, all saved
    // presets of the tool are.
    ASSERT_EQ(from.Run({"presets", "export", "fm", "ray", "ray.txt"}).status, 0);
    const Result out = from.Run({"presets", "export", "simple", "-"});
    ASSERT_EQ(out.status, 0) << out.err;
    // The temporary stream is closed at the end of this statement, so saw.txt is complete before
    // it is copied and imported.
    std::ofstream(from.Path("saw.txt")) << out.out;
    EXPECT_NE(out.out.find("\"cvnsyn\" \"%u%u%lu%d%lu\" \"my\\x20saw\" "), std::string::npos)
        << out.out;
    const std::string all = ReadBytes(from.Path("all.txt"));
    EXPECT_NE(all.find("\"ray\""), std::string::npos);
    // A space is stored as \x20 and a double quote as \x22, so the quotes around a name remain its
    // only bare ones.
    EXPECT_NE(all.find("\"bass\\x20\\x221.5\\x22\""), std::string::npos) << all;
    EXPECT_EQ(ReadBytes(from.Path("ray.txt")).find("bass"), std::string::npos);

    Scratch to;
    // Two imports in a row: the second has to add to what the first stored, since presets from
    // both files are rendered below.
    for (const char* file : {"all.txt", "saw.txt"}) {
        std::filesystem::copy_file(from.Path(file), to.Path(file));
        const Result imported = to.Run({"presets", "import", file});
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(imported.err, "");
    }
    const struct {
        const char* tool;
        const char* name;
        const char* file;
    } kRenders[] = {{"simple", "my saw", "saw.wav"},
                    {"fm", "bass \"1.5\"", "bass.wav"},
                    {"fm", "ray", "ray.wav"}};
    // No --length is given here, so the 0.2 seconds have to come from the preset, like its other
    // settings.
    for (const auto& r : kRenders) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(to.Run({r.tool, "--preset", r.name, "--quiet", "-o", "again.wav"}).status, 0);
        EXPECT_EQ(ReadBytes(to.Path("again.wav")), ReadBytes(from.Path(r.file)));
    }
    // The file is the store's own text: as presets.txt it is read as it is.
    Scratch copied;
    // No command has run in this scratch directory yet, so the store's directory has to be made
    // before the file is put there.
    std::filesystem::create_directories(copied.Path(".config/cvnsyn"));
    std::filesystem::copy_file(from.Path("all.txt"), copied.Path(".config/cvnsyn/presets.txt"));
    ASSERT_EQ(copied.Run({"fm", "--preset", "ray", "--quiet", "-o", "again.wav"}).status, 0);
    EXPECT_EQ(ReadBytes(copied.Path("again.wav")), ReadBytes(from.Path("ray.wav")));
}

TEST(CvnsynPresetFiles, ImportKeepsSavedNamesUnlessReplaceAndRefusesBuiltInOnes) {
    Scratch scratch;
    SavePresets(scratch);
    ASSERT_EQ(scratch.Run({"presets", "export", "fm", "fm.txt"}).status, 0);
    // Saves other settings under the name ray after the export, so that the store and fm.txt
    // disagree and keeping can be told from replacing.
    ASSERT_EQ(scratch
                  .Run({"fm", "--preset", "Raygun", "--length", "0.2", "--save-preset", "ray",
                        "--quiet", "-o", "raygun.wav"})
                  .status,
              0);
    const std::string before = Store(scratch);
    const Result kept = scratch.Run({"presets", "import", "fm.txt"});
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(kept.err, "cvnsyn: warning: kept the saved preset \"bass \"1.5\"\" of cvnsyn fm "
                        "(--replace replaces it)\n"
                        "cvnsyn: warning: kept the saved preset \"ray\" of cvnsyn fm (--replace "
                        "replaces it)\n");
    EXPECT_EQ(Store(scratch), before);
    ASSERT_EQ(scratch.Run({"presets", "import", "--replace", "fm.txt"}).status, 0);
    ASSERT_EQ(scratch.Run({"fm", "--preset", "ray", "--quiet", "-o", "again.wav"}).status, 0);
    EXPECT_EQ(ReadBytes(scratch.Path("again.wav")), ReadBytes(scratch.Path("ray.wav")));

    // A line that names a built-in preset, or is no preset, refuses the whole
    // file; comments and blank lines are skipped. The file: a comment, then
    // the two presets.
    const std::string file = ReadBytes(scratch.Path("fm.txt"));
    const size_t ray = file.find("\"ray\"");
    ASSERT_NE(ray, std::string::npos);
    std::string builtIn = file;
    // The five characters replaced are r, a, y and both quotes, so the line stays well formed and
    // only its name becomes a built-in one.
    builtIn.replace(ray, 5, "\"Raygun\"");
    const struct {
        std::string text;
        std::string says;
    } kRefused[] = {
        {"# a comment\n\n" + builtIn,
         "bad.txt, line 5: \"Raygun\" names the built-in preset in row 10"},
        {file + "\"cvnsyn\" \"%u\" \"odd\" 1\n", "bad.txt, line 4: not a preset of simple, fm"},
        {file + file, "is in the file twice; nothing imported"},
        {"# nothing\n", "bad.txt holds no presets"},
    };
    const std::string store = Store(scratch);
    for (const auto& c : kRefused) {
        SCOPED_TRACE(c.says);
        std::ofstream(scratch.Path("bad.txt")) << c.text;
        const Result run = scratch.Run({"presets", "import", "--replace", "bad.txt"});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(Store(scratch), store);
    }
}

TEST(CvnsynPresetFiles, DeleteAndRenameOnlySavedPresets) {
    Scratch scratch;
    SavePresets(scratch);
    ASSERT_EQ(scratch.Run({"presets", "rename", "fm", "ray", "laser"}).status, 0);
    ASSERT_EQ(scratch.Run({"fm", "--preset", "laser", "--quiet", "-o", "again.wav"}).status, 0);
    EXPECT_EQ(ReadBytes(scratch.Path("again.wav")), ReadBytes(scratch.Path("ray.wav")));
    // The old name has to be gone: had rename made a copy, this would still render.
    EXPECT_EQ(scratch.Run({"fm", "--preset", "ray", "--quiet", "-o", "x.wav"}).status, 2);
    ASSERT_EQ(scratch.Run({"presets", "delete", "simple", "my saw"}).status, 0);
    EXPECT_EQ(Store(scratch).find("my\\x20saw"), std::string::npos);

    // These cases rest on the state reached above: fm holds laser and bass "1.5", simple holds
    // nothing any more, and dtmf never had a saved preset. A number such as 7 counts as a taken
    // name because --preset also accepts the row of a built-in preset.
    const struct {
        std::vector<std::string> words;
        std::string says;
    } kRefused[] = {
        {{"delete", "simple", "my saw"}, "cvnsyn simple has no saved preset \"my saw\""},
        {{"delete", "fm", "lazer"}, "no saved preset \"lazer\"; did you mean \"laser\"?"},
        {{"delete", "fm", "Raygun"}, "\"Raygun\" is the built-in preset in row"},
        {{"rename", "fm", "laser", "FM bass"}, "\"FM bass\" already names the built-in preset"},
        {{"rename", "fm", "laser", "7"}, "\"7\" already names the built-in preset in row 7"},
        {{"rename", "fm", "laser", "bass \"1.5\""}, "has a saved preset \"bass \"1.5\"\" already"},
        {{"rename", "organ", "a", "b"}, "'organ' is not a tool"},
        {{"export", "fm", "nothing", "x.txt"}, "no saved preset \"nothing\""},
        {{"export", "dtmf", "x.txt"}, "cvnsyn dtmf has no saved presets; nothing written"},
    };
    const std::string store = Store(scratch);
    for (const auto& c : kRefused) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> words = {"presets"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const Result run = scratch.Run(words);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(Store(scratch), store);
        // Two of the cases export to x.txt; a refused export must not leave even an empty file.
        EXPECT_FALSE(std::filesystem::exists(scratch.Path("x.txt")));
    }
}

} // namespace
