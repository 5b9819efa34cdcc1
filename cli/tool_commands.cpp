#include "cli/tool_commands.h"

#include "tools/dtmf/tone_fields.h"
#include "tools/fm/fm_fields.h"
#include "tools/simple/simple_fields.h"

namespace cli {

namespace {

// The options of a tool's field table, in its order: one for each field that
// has one (two for a check box: on and off).
template <size_t N> std::vector<ToolOption> OptionsOf(const ToolField (&fields)[N]) {
    std::vector<ToolOption> options;
    for (const ToolField& field : fields) {
        if (field.option[0] == '\0') {
            continue; // set by the word after the options
        }
        options.push_back({field.option, &field, 1});
        if (field.control == FieldControl::Check) {
            options.push_back({field.offOption, &field, 0});
        }
    }
    return options;
}

// The field that the word after the options sets, if any.
template <size_t N> const ToolField* PositionalOf(const ToolField (&fields)[N]) {
    for (const ToolField& field : fields) {
        if (field.option[0] == '\0') {
            return &field;
        }
    }
    return nullptr;
}

std::vector<ToolCommand> MakeToolCommands() {
    ToolCommand simple;
    simple.command = "simple";
    simple.itemText = kSimpleItemText;
    simple.fieldFormat = kSimpleFieldFormat;
    simple.fieldCount = kSimpleFieldCount;
    simple.insertField = kSimpleInsertField;
    simple.insertList = kSimpleInsertList;
    simple.options = OptionsOf(kSimpleFields);
    simple.positional = PositionalOf(kSimpleFields);
    simple.usage =
        "usage: cvnsyn simple [--preset NAME|ROW] [--shape SHAPE] [--frequency HZ]\n"
        "                     [--length SECONDS] [--amplitude DB] [common options] -o OUT\n"
        "\n"
        "One basic waveform of the Simple tool (\"Simple...\").\n"
        "  --shape SHAPE        sine, square, saw, triangle, noise or absolute-sine\n"
        "  --frequency HZ       hertz with up to two decimals (0.01 to half the rate;\n"
        "                       a quarter of it for the triangle)\n"
        "  --length SECONDS     seconds with up to three decimals (0.001 to 60)\n"
        "  --amplitude DB       decibels to a tenth, -96 (or -inf) to 0\n";
    simple.hooks = kSimpleHooks;

    ToolCommand tones;
    tones.command = "dtmf";
    tones.itemText = kToneItemText;
    tones.fieldFormat = kToneFieldFormat;
    tones.fieldCount = kToneFieldCount;
    tones.insertField = kToneInsertField;
    tones.insertList = kToneInsertList;
    tones.options = OptionsOf(kToneFields);
    tones.positional = PositionalOf(kToneFields);
    tones.usage = "usage: cvnsyn dtmf [--preset NAME|ROW] [--style dtmf|mf] [--tone SECONDS]\n"
                  "                   [--break SECONDS] [--pause SECONDS] [--pause-character C]\n"
                  "                   [--fade|--no-fade] [--amplitude DB] [common options]\n"
                  "                   [DIAL-STRING] -o OUT\n"
                  "\n"
                  "Telephone signalling tones of the DTMF/MF tool (\"DTMF/MF Tones...\").\n"
                  "  DIAL-STRING          the keys to dial, at most 80 characters (letters are\n"
                  "                       taken in upper case); other characters are skipped,\n"
                  "                       with a warning (blanks, -, ., ( and ) without one)\n"
                  "  --style STYLE        dtmf (1234567890ABCD*#) or mf (1234567890ABC*#)\n"
                  "  --tone SECONDS       length of each tone (0.001 to 2)\n"
                  "  --break SECONDS      silence after each tone (0.001 to 2)\n"
                  "  --pause SECONDS      silence for each pause character (0.001 to 5)\n"
                  "  --pause-character C  the pause character, or \"\" for none\n"
                  "  --fade, --no-fade    fade the edges of each tone, or not\n"
                  "  --amplitude DB       decibels to a tenth, -96 (or -inf) to 0\n";
    tones.hooks = kToneHooks;

    ToolCommand fm;
    fm.command = "fm";
    fm.itemText = kFmItemText;
    fm.fieldFormat = kFmFieldFormat;
    fm.fieldCount = kFmFieldCount;
    fm.insertField = kFmInsertField;
    fm.insertList = kFmInsertList;
    fm.options = OptionsOf(kFmFields);
    fm.positional = PositionalOf(kFmFields);
    fm.usage =
        "usage: cvnsyn fm [--preset NAME|ROW] [--configuration 1-13] [--length SECONDS]\n"
        "                 [--operator N:KEY=VALUE[,KEY=VALUE]...]... [common options] -o OUT\n"
        "\n"
        "Up to four operators of the FM tool (\"FM...\") in one of 13 configurations\n"
        "(cvnsyn presets fm ROW shows a preset's, with its structure in words).\n"
        "  --configuration N    the configuration, 1 to 13, set on its trackbar\n"
        "  --length SECONDS     seconds with up to three decimals (0.001 to 60); at\n"
        "                       least 10 frames at the document's rate\n"
        "  --operator N:KEY=VALUE,...  operator N (1 to 4, one the configuration uses),\n"
        "                       selected by its radio button, then, whatever the order\n"
        "                       of the keys:\n"
        "      shape=SHAPE      sine, square, saw, triangle, noise or absolute-sine\n"
        "      frequency=HZ     hertz with up to two decimals, 0 to half the rate\n"
        "      amplitude=DB     decibels to a tenth, -96 (or -inf) to 0\n"
        "      feedback=PERCENT percent to a tenth, 0 to 100\n"
        "      envelope=POS:LEVEL/POS:LEVEL/...  2 to 8 points: POS in 500ths of the\n"
        "                       length (0 to 500), LEVEL in percent (0 to 100)\n"
        "Given in this order: the preset, the configuration, the length, then each\n"
        "--operator as given.\n";
    fm.hooks = kFmHooks;

    return {simple, tones, fm};
}

} // namespace

const std::vector<ToolCommand>& ToolCommands() {
    static const std::vector<ToolCommand> commands = MakeToolCommands();
    return commands;
}

const ToolCommand* FindToolCommand(const std::string& command) {
    for (const ToolCommand& tool : ToolCommands()) {
        if (tool.command == command) {
            return &tool;
        }
    }
    return nullptr;
}

const ToolCommand* ToolCommandForItem(const std::string& itemText) {
    for (const ToolCommand& tool : ToolCommands()) {
        if (tool.itemText == itemText) {
            return &tool;
        }
    }
    return nullptr;
}

const ToolOption* FindToolOption(const ToolCommand& tool, const std::string& name) {
    for (const ToolOption& option : tool.options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace cli
