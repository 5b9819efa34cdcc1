#include "cli/host/plugin_host.h"

#include "cli/cli_error.h"
#include "cli/options/command_line.h"
#include "cli/options/typed_values.h"
#include "exports/cvnsyn32_module.h"
#include "host/plugin_entry.h"
#include "host/preset_dialog_request.h"
#include "host/preset_messages.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace cli {

namespace {

// Rows asked before giving up on a dialog that never answers 0.
constexpr int kMaxPresetRows = 1000;

PlugIn Load() {
    Win32RegisterLinkedModule(&CvnSyn32LinkedModule);
    const HMODULE module = LoadLibraryA("CVNSYN32.DLL");
    if (module == nullptr) {
        throw CliError{"cannot load the plug-in CVNSYN32.DLL"};
    }
    // Through void (*)(): the export's real type is the entry point's.
    const auto entry = reinterpret_cast<PlugInEntryFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, kPlugInEntryName)));
    if (entry == nullptr) {
        throw CliError{"CVNSYN32.DLL has no entry point CorvanePlugIn"};
    }
    const auto* descriptor =
        reinterpret_cast<const PlugInDescriptor*>(entry(kEntryDescriptor, 0, 0, 0));
    if (descriptor == nullptr || descriptor->tools == nullptr) {
        throw CliError{"the plug-in returned no tool table"};
    }
    return {module, descriptor};
}

// The built-in presets of the open dialog, row by row as its own list
// loads them, and the saved ones of its group.
void ListPresets(HWND dialog, PresetDialogRequest* request, PresetListing* listing) {
    char keptName[sizeof request->presetName];
    std::memcpy(keptName, request->presetName, sizeof keptName);
    std::vector<unsigned char> scratch(request->recordSize);
    for (int row = 0; row < kMaxPresetRows; ++row) {
        request->presetName[0] = '\0';
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        SendMessageA(dialog, kMsgLoadOrRead, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(scratch.data()));
        if (GetWindowLongPtrA(dialog, DWLP_MSGRESULT) == 0) {
            break;
        }
        request->presetName[sizeof request->presetName - 1] = '\0';
        listing->presets.push_back({row, request->presetName});
    }
    std::memcpy(request->presetName, keptName, sizeof keptName);
    listing->group = standin::PresetGroupOf(*request);
    listing->storeError = standin::StoredPresetNames(listing->group, &listing->storedNames);
}

// The built-in preset that answers to `wanted`, else the saved one of that
// name; none when neither does.
PresetChoice ChoosePreset(const PresetListing& listing, const std::string& wanted) {
    PresetChoice choice;
    const int row = BuiltInRowAnswering(listing, wanted);
    if (row >= 0) {
        choice.kind = PresetChoice::BuiltIn;
        choice.row = row;
        return choice;
    }
    for (const std::string& name : listing.storedNames) {
        if (name == wanted) {
            choice.kind = PresetChoice::Stored;
            choice.name = name;
            return choice;
        }
    }
    return choice;
}

// The record the run starts from: the chosen preset's (else the first
// row's) as the dialog validates it.
void ReadStartRecord(HWND dialog, PresetLookup* lookup) {
    lookup->record.assign(lookup->listing.group.recordSize, 0);
    if (lookup->choice.kind == PresetChoice::Stored) {
        lookup->loadError = standin::LoadStoredPreset(lookup->listing.group, lookup->choice.name,
                                                      lookup->record.data());
    } else {
        const int row = lookup->choice.kind == PresetChoice::BuiltIn ? lookup->choice.row : 0;
        SendMessageA(dialog, kMsgLoadOrRead, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(lookup->record.data()));
    }
    SendMessageA(dialog, kMsgValidate, 0, reinterpret_cast<LPARAM>(lookup->record.data()));
}

} // namespace

const PlugIn& LoadPlugIn() {
    static const PlugIn plugIn = Load();
    return plugIn;
}

const ToolEntry* FindTool(const PlugIn& plugIn, const std::string& itemText) {
    for (uint32_t i = 0; i < plugIn.descriptor->toolCount; ++i) {
        const ToolEntry& tool = plugIn.descriptor->tools[i];
        if (tool.itemText != nullptr && itemText == tool.itemText) {
            return &tool;
        }
    }
    return nullptr;
}

std::string PlugInString(const PlugIn& plugIn, UINT id) {
    char text[512];
    const int length = LoadStringA(plugIn.module, id, text, sizeof text);
    return length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
}

ToolRun RunTool(const ToolEntry& tool, standin::Document* document, standin::DialogScript script) {
    ToolRun run;
    // The first action tells that the dialog came up; the last outcome alone
    // could be an earlier dialog's.
    standin::DialogAction shown{standin::DialogAction::Inspect};
    shown.inspect = [&run](HWND) { run.dialogShown = true; };
    script.insert(script.begin(), shown);
    standin::SetDialogScript(std::move(script));
    run.status = tool.process(&document->context);
    if (run.dialogShown) {
        run.outcome = standin::LastDialogOutcome();
    }
    standin::SetDialogScript({});
    return run;
}

PresetListing ListBuiltInPresets(const ToolEntry& tool, standin::Document* document) {
    return LookUpPreset(tool, document, nullptr, false).listing;
}

PresetLookup LookUpPreset(const ToolEntry& tool, standin::Document* document,
                          const std::string* wanted, bool readRecord) {
    PresetLookup lookup;
    PresetListing& listing = lookup.listing;
    standin::DialogAction ask{standin::DialogAction::Inspect};
    ask.inspect = [&lookup, &listing, wanted, readRecord](HWND dialog) {
        try {
            auto* request =
                reinterpret_cast<PresetDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
            if (request == nullptr) {
                return;
            }
            ListPresets(dialog, request, &listing);
            if (wanted != nullptr) {
                lookup.choice = ChoosePreset(listing, *wanted);
            }
            if (readRecord) {
                ReadStartRecord(dialog, &lookup);
            }
        } catch (...) {
            // Nothing may unwind through the dialog; a partial list is still a list.
        }
    };
    const ToolRun run =
        RunTool(tool, document, {ask, standin::DialogAction{standin::DialogAction::Cancel}});
    listing.dialogRan = run.dialogShown;
    return lookup;
}

bool IsRowNumber(const std::string& text) {
    return IsDigits(text, 6);
}

int BuiltInRowAnswering(const PresetListing& listing, const std::string& wanted) {
    if (IsRowNumber(wanted)) {
        const int row = std::atoi(wanted.c_str());
        for (const BuiltInPreset& preset : listing.presets) {
            if (preset.row == row) {
                return row;
            }
        }
    }
    for (const BuiltInPreset& preset : listing.presets) {
        if (!preset.name.empty() && preset.name == wanted) {
            return preset.row;
        }
    }
    return -1;
}

std::string NearestPresetName(const PresetListing& listing, const std::string& wanted) {
    const auto lower = [](std::string text) {
        for (char& c : text) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return text;
    };
    std::vector<std::string> names;
    for (const BuiltInPreset& preset : listing.presets) {
        if (!preset.name.empty()) {
            names.push_back(preset.name);
        }
    }
    names.insert(names.end(), listing.storedNames.begin(), listing.storedNames.end());
    const std::string loweredWanted = lower(wanted);
    std::vector<std::string> lowered;
    for (const std::string& name : names) {
        lowered.push_back(lower(name));
        if (lowered.back() == loweredWanted) {
            return name;
        }
    }
    const std::string nearest = NearestWord(lowered, loweredWanted);
    for (size_t i = 0; i < names.size() && !nearest.empty(); ++i) {
        if (lowered[i] == nearest) {
            return names[i];
        }
    }
    return "";
}

} // namespace cli
