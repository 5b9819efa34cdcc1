#include "cli/tool_commands.h"

#include "tools/dtmf/tone_ids.h"
#include "tools/fm/fm_ids.h"
#include "tools/simple/simple_ids.h"

namespace cli {

namespace {

// What the Simple and DTMF/MF dialogs read of a typed number: their buffer
// less the NUL.
constexpr size_t kSimpleTypedLength = kSimpleEditBufferBytes - 1;
constexpr size_t kToneTypedLength = kToneEditBufferBytes - 1;
constexpr size_t kFmTypedLength = kFmEditBufferBytes - 1;

std::vector<ToolCommand> MakeToolCommands() {
    ToolCommand simple;
    simple.command = "simple";
    simple.itemText = kSimpleItemText;
    simple.insertList = kSimpleInsertList;
    simple.options = {
        {"--shape",
         ControlAction::PickEntry,
         kSimpleShapeList,
         "SHAPE",
         0,
         {{"sine", "Sine", 0},
          {"square", "Square", 0},
          {"saw", "Saw", 0},
          {"triangle", "Triangle", 0},
          {"noise", "Noise", 0},
          {"absolute-sine", "Absolute Sine", 0}},
         0},
        {"--frequency",
         ControlAction::TypeNumber,
         kSimpleFrequencyEdit,
         "HZ",
         kSimpleTypedLength,
         {},
         0},
        {"--length",
         ControlAction::TypeNumber,
         kSimpleLengthEdit,
         "SECONDS",
         kSimpleTypedLength,
         {},
         0},
        {"--amplitude", ControlAction::DragFader, kSimpleAmplitudeFader, "DB", 0, {}, 0},
    };
    simple.positionalEdit = 0;
    simple.positionalLimit = 0;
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

    ToolCommand tones;
    tones.command = "dtmf";
    tones.itemText = kToneItemText;
    tones.insertList = kToneInsertList;
    tones.options = {
        {"--style",
         ControlAction::ClickRadio,
         0,
         "STYLE",
         0,
         {{"dtmf", "", kToneDtmfRadio}, {"mf", "", kToneMfRadio}},
         0},
        {"--tone", ControlAction::TypeNumber, kToneLengthEdit, "SECONDS", kToneTypedLength, {}, 0},
        {"--break", ControlAction::TypeNumber, kToneBreakEdit, "SECONDS", kToneTypedLength, {}, 0},
        {"--pause", ControlAction::TypeNumber, kTonePauseEdit, "SECONDS", kToneTypedLength, {}, 0},
        {"--pause-character",
         ControlAction::TypeText,
         kTonePauseCharacterEdit,
         "C",
         kPauseCharacterBytes - 1,
         {},
         0},
        {"--fade", ControlAction::SetCheck, kToneFadeCheck, "", 0, {}, 1},
        {"--no-fade", ControlAction::SetCheck, kToneFadeCheck, "", 0, {}, 0},
        {"--amplitude", ControlAction::DragFader, kToneAmplitudeFader, "DB", 0, {}, 0},
    };
    tones.positionalEdit = kToneDialStringEdit;
    tones.positionalName = "DIAL-STRING";
    tones.positionalLimit = kDialStringBytes - 1;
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

    ToolCommand fm;
    fm.command = "fm";
    fm.itemText = kFmItemText;
    fm.insertList = kFmInsertList;
    fm.options = {
        {"--configuration",
         ControlAction::DragPosition,
         kFmConfigurationTrackbar,
         "1-13",
         0,
         {},
         0,
         1,
         13},
        {"--length", ControlAction::TypeNumber, kFmLengthEdit, "SECONDS", kFmTypedLength, {}, 0},
        {"--operator", ControlAction::FmOperator, 0, "N:KEY=VALUE,...", 0, {}, 0},
    };
    fm.positionalEdit = 0;
    fm.positionalLimit = 0;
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

} // namespace cli
