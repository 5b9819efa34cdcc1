#include "cli/preset_details.h"

#include "cli/cli_error.h"
#include "cli/plugin_host.h"
#include "host/cvnkrn32.h"
#include "host/preset_messages.h"
#include "standin/kernel/documents.h"
#include "tools/dtmf/tone_params.h"
#include "tools/fm/fm_configurations.h"
#include "tools/fm/fm_patch.h"
#include "tools/simple/simple_params.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace cli {

namespace {

// Presets are read on a document of the highest rate cvnsyn makes, so that
// the dialog's validation (sent as a user's dialog would) clamps what is out
// of range without narrowing any frequency a document can hold.
constexpr uint32_t kReadingRate = 1000000;
constexpr int32_t kSilenceTenths = -960;
const char* const kInsertWords[] = {"start", "end", "cursor"};
const char* const kShapeWords[] = {"sine", "square", "saw", "triangle", "noise", "absolute-sine"};

struct DocumentCloser {
    void operator()(standin::Document* document) const { standin::DestroyDocument(document); }
};

struct FoundPreset {
    std::string title; // how the preset is named in the heading
    std::vector<unsigned char> record;
};

bool IsRow(const std::string& text) {
    if (text.empty() || text.size() > 6) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The record of the preset named `wanted`, as the dialog loads it (built-in:
// 0x600 with its row) or as the store holds it, then validated by the dialog
// (0x602).
FoundPreset FindPreset(const ToolEntry& tool, const std::string& wanted) {
    std::unique_ptr<standin::Document, DocumentCloser> document(
        standin::CreateDocument(kReadingRate, 1));
    const PresetListing listing = ListBuiltInPresets(tool, document.get());
    if (!listing.dialogRan) {
        throw CliError{"the tool \"" + std::string(tool.itemText) + "\" is not available yet"};
    }
    int row = -1;
    FoundPreset found;
    for (const BuiltInPreset& preset : listing.presets) {
        if ((IsRow(wanted) && preset.row == std::atoi(wanted.c_str())) ||
            (!preset.name.empty() && preset.name == wanted)) {
            row = preset.row;
            found.title = "built-in preset " + std::to_string(row) +
                          (preset.name.empty() ? " (default)" : ": " + preset.name);
            break;
        }
    }
    bool stored = false;
    if (row < 0) {
        for (const std::string& name : listing.storedNames) {
            stored = stored || name == wanted;
        }
        if (!stored) {
            throw CliError{"presets: " + std::string(tool.itemText) +
                           " has no built-in or saved preset \"" + wanted +
                           "\" (see cvnsyn presets)"};
        }
        found.title = "saved preset: " + wanted;
    }
    found.record.assign(listing.group.recordSize, 0);
    if (stored) {
        const std::string error =
            standin::LoadStoredPreset(listing.group, wanted, found.record.data());
        if (!error.empty()) {
            throw CliError{"presets: " + error};
        }
    }
    standin::DialogAction read{standin::DialogAction::Inspect};
    read.inspect = [&found, row](HWND dialog) {
        if (row >= 0) {
            SendMessageA(dialog, kMsgLoadOrRead, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(found.record.data()));
        }
        SendMessageA(dialog, kMsgValidate, 0, reinterpret_cast<LPARAM>(found.record.data()));
    };
    RunTool(tool, document.get(), {read, standin::DialogAction{standin::DialogAction::Cancel}});
    return found;
}

// Safe for the shell as it is, or in single quotes.
std::string Quoted(const std::string& text) {
    bool plain = !text.empty();
    for (char c : text) {
        plain =
            plain && (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("._/:=,@+-", c));
    }
    if (plain) {
        return text;
    }
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string Tenths(int32_t tenths) {
    char text[32];
    const int32_t magnitude = tenths < 0 ? -tenths : tenths;
    std::snprintf(text, sizeof text, "%s%d.%d", tenths < 0 ? "-" : "", magnitude / 10,
                  magnitude % 10);
    return text;
}

std::string Decibels(int32_t tenths) {
    return tenths <= kSilenceTenths ? "-inf" : Tenths(tenths);
}

std::string InsertWord(uint32_t insertPosition) {
    return insertPosition < 3 ? kInsertWords[insertPosition] : "end";
}

std::string ShapeWord(uint32_t shape) {
    return shape < 6 ? kShapeWords[shape] : kShapeWords[0];
}

std::string SimpleLine(const SimpleParams& p) {
    return "cvnsyn simple --shape " + ShapeWord(p.shape) + " --frequency " +
           TypedDecimal(p.frequency, 2) + " --length " + TypedDecimal(p.lengthMs, 3) +
           " --amplitude " + Decibels(p.amplitude) + " --at " + InsertWord(p.insertPosition);
}

std::string ToneLine(const ToneParams& p) {
    const std::string dial(p.dialString, strnlen(p.dialString, sizeof p.dialString));
    const std::string pause(p.pauseCharacter, strnlen(p.pauseCharacter, sizeof p.pauseCharacter));
    std::string line =
        "cvnsyn dtmf --style " + std::string(p.style == kToneStyleMf ? "mf" : "dtmf") + " --tone " +
        TypedDecimal(p.toneLength, 3) + " --break " + TypedDecimal(p.breakLength, 3) + " --pause " +
        TypedDecimal(p.pauseLength, 3) + " --pause-character " + Quoted(pause) +
        (p.fadeEdges != 0 ? " --fade" : " --no-fade") + " --amplitude " + Decibels(p.amplitude) +
        " --at " + InsertWord(p.insertPosition);
    return line + (dial.empty() || dial[0] == '-' ? " -- " : " ") + Quoted(dial);
}

std::string OperatorsInUseText(uint32_t count) {
    std::string text;
    for (uint32_t k = 1; k <= count; ++k) {
        text += (k == 1 ? "" : ", ") + std::to_string(k);
    }
    return text;
}

std::string FmLines(const FmPatch& patch) {
    const uint32_t inUse = OperatorsInUse(patch.configuration);
    std::string text = "  configuration " + std::to_string(patch.configuration) + ": " +
                       FmStructureText(patch.configuration) + "; operator" +
                       (inUse == 1 ? " " : "s ") + OperatorsInUseText(inUse) + " in use\n";
    text += "  cvnsyn fm --configuration " + std::to_string(patch.configuration) + " --length " +
            TypedDecimal(patch.lengthMs, 3) + " --at " + InsertWord(patch.insertPosition);
    for (uint32_t k = 0; k < inUse && k < kFmOperatorCount; ++k) {
        const Operator& op = patch.operators[k];
        std::string envelope;
        for (uint32_t i = 0; i < op.pointCount && i < kMaxEnvelopePoints; ++i) {
            envelope += (i == 0 ? "" : "/") + std::to_string(op.points[i].position) + ":" +
                        std::to_string(op.points[i].gain);
        }
        text += " \\\n      --operator " + std::to_string(k + 1) + ":shape=" + ShapeWord(op.shape) +
                ",frequency=" + TypedDecimal(op.frequency, 2) +
                ",amplitude=" + Decibels(op.amplitude) +
                ",feedback=" + Tenths(static_cast<int32_t>(op.feedback)) + ",envelope=" + envelope;
    }
    return text + "\n";
}

} // namespace

std::string FmStructureText(uint32_t configuration) {
    if (configuration < kFmMinConfiguration || configuration > kFmMaxConfiguration) {
        return "";
    }
    // Walks the render steps: the first pass starts a sum, an adding pass
    // joins it (single operators in ascending order, after what is built),
    // a modulated pass takes the sum (or chain) so far as its input.
    struct Term {
        std::string text;
        bool built; // a chain or a bracketed sum, not a single operator
    };
    std::vector<Term> sum;
    const FmConfiguration& row = FmConfigurations[configuration - 1];
    for (uint32_t i = 0; i < row.stepCount; ++i) {
        const FmRenderStep& step = row.steps[i];
        const std::string op = std::to_string(step.operatorIndex + 1);
        if (step.modeFlag == 0) {
            std::string input;
            for (const Term& term : sum) {
                input += (input.empty() ? "" : " + ") + term.text;
            }
            if (sum.size() > 1) {
                input = "(" + input + ")";
            }
            sum = {{input + " → " + op, true}};
        } else if (step.mixFlag == 0) {
            sum = {{op, false}};
        } else {
            size_t at = sum.size();
            while (at > 0 && !sum[at - 1].built &&
                   std::atoi(sum[at - 1].text.c_str()) > std::atoi(op.c_str())) {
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

std::string TypedDecimal(uint32_t value, int decimals) {
    uint32_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%u.%0*u", value / scale, decimals, value % scale);
    std::string typed = text;
    while (typed.back() == '0') {
        typed.pop_back();
    }
    if (typed.back() == '.') {
        typed.pop_back();
    }
    // As the dialog reads it: the parsed number times the scale, truncated.
    double parsed = 0.0;
    if (myatof(typed.c_str(), &parsed) == 0 &&
        static_cast<uint32_t>(std::trunc(parsed * static_cast<double>(scale))) != value) {
        typed = std::string(text) + "1";
    }
    return typed;
}

void PrintPresetDetails(const ToolEntry& tool, const ToolCommand& command,
                        const std::string& wanted) {
    const FoundPreset found = FindPreset(tool, wanted);
    std::printf("%s %s\n", tool.itemText, found.title.c_str());
    const std::vector<unsigned char>& record = found.record;
    if (command.command == "simple" && record.size() == sizeof(SimpleParams)) {
        SimpleParams p;
        std::memcpy(&p, record.data(), sizeof p);
        std::printf("  %s\n", SimpleLine(p).c_str());
    } else if (command.command == "dtmf" && record.size() == sizeof(ToneParams)) {
        ToneParams p;
        std::memcpy(&p, record.data(), sizeof p);
        std::printf("  %s\n", ToneLine(p).c_str());
    } else if (command.command == "fm" && record.size() == sizeof(FmPatch)) {
        FmPatch p;
        std::memcpy(&p, record.data(), sizeof p);
        std::printf("%s", FmLines(p).c_str());
    } else {
        throw CliError{"presets: the record of \"" + std::string(tool.itemText) +
                       "\" is not one cvnsyn reads"};
    }
}

} // namespace cli
