// cvnhost.exe: opens a tool's dialog for a person, under Windows or wine, as
// the sound editor does: the process function of a row of CVNSYN32.DLL's tool
// table runs on a new document of the given rate and channels, with the
// stand-in preset dialog (CVNUSR32.dll) handing its dialog to the person. On
// OK the document's audio is written as a 16-bit WAV file.
//
//   cvnhost.exe TOOL [--rate HZ] [--channels 1|2] [--preset ROW] [--presets DIR]
//               [--hold MS] [--list-controls] [-o OUT.wav]
//
// TOOL is a row of the tool table (0, 1, 2) or the start of its menu text
// (simple, fm, dtmf). --preset loads a built-in row before the person takes
// over; --hold closes the dialog (cancelled) after MS milliseconds, for
// pictures of it; --help prints the usage; --list-controls prints where each control is on the
// screen, for scripts that drive the dialog with the mouse. Saved presets live in DIR (default:
// %APPDATA%\cvnsyn).
#include <windows.h>

#include "exports/standin_control.h"
#include "host/plugin_descriptor.h"
#include "host/plugin_entry.h"
#include "host/preset_dialog_request.h"
#include "host/preset_messages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 2; // also: accepted, but nothing was written

const char kUsage[] =
    "usage: cvnhost.exe TOOL [--rate HZ] [--channels 1|2] [--preset ROW] [--presets DIR]\n"
    "                   [--hold MS] [--list-controls] [-o OUT.wav]\n"
    "  TOOL             a row of the tool table (0, 1, 2) or its menu text's start\n"
    "                   (simple, fm, dtmf)\n"
    "  --rate HZ        the new document's sample rate (default 44100)\n"
    "  --channels 1|2   its channels (default 1)\n"
    "  --preset ROW     load the tool's built-in preset ROW first\n"
    "  --presets DIR    where saved presets live (default %APPDATA%\\cvnsyn)\n"
    "  --hold MS        close the dialog, cancelled, after MS milliseconds\n"
    "  --list-controls  print where each control lies on the screen\n"
    "  -o OUT.wav       on OK, write the result there as a 16-bit WAV\n"
    "Exit status: 0 written (or cancelled), 2 bad arguments or nothing written.\n";

struct Options {
    std::string tool;
    uint32_t rate = 44100;
    int32_t channels = 1;
    int32_t preset = -1;
    int32_t holdMs = 0;
    bool listControls = false;
    std::string presets;
    std::string output;
};

bool ParseNumber(const char* text, long minimum, long maximum, long* value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < minimum || parsed > maximum) {
        return false;
    }
    *value = parsed;
    return true;
}

// The options that take a whole number, with what each allows.
struct NumberOption {
    const char* name;
    long minimum;
    long maximum;
    const char* allowed; // said when the value is not one of them
};
const NumberOption kNumberOptions[] = {
    {"--rate", 1, 1000000, "a whole number of hertz from 1 to 1000000"},
    {"--channels", 1, 2, "1 or 2"},
    {"--preset", 0, 65535, "a built-in preset's row, a whole number from 0"},
    {"--hold", 1, 24 * 3600 * 1000L, "milliseconds, a whole number from 1 to 86400000"},
};

void StoreNumber(const std::string& name, long value, Options* options) {
    if (name == "--rate") {
        options->rate = static_cast<uint32_t>(value);
    } else if (name == "--channels") {
        options->channels = static_cast<int32_t>(value);
    } else if (name == "--preset") {
        options->preset = static_cast<int32_t>(value);
    } else {
        options->holdMs = static_cast<int32_t>(value);
    }
}

// False, with the reason and what is allowed on stderr, for arguments that
// make no run.
bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        const NumberOption* number = nullptr;
        for (const NumberOption& option : kNumberOptions) {
            number = word == option.name ? &option : number;
        }
        if (number != nullptr || word == "--presets" || word == "-o") {
            if (!hasValue) {
                std::fprintf(stderr, "cvnhost: %s needs a value\n%s", word.c_str(), kUsage);
                return false;
            }
            long value = 0;
            if (number == nullptr) {
                (word == "-o" ? options->output : options->presets) = argv[i + 1];
            } else if (ParseNumber(argv[i + 1], number->minimum, number->maximum, &value)) {
                StoreNumber(word, value, options);
            } else {
                std::fprintf(stderr, "cvnhost: %s %s: the value must be %s\n", word.c_str(),
                             argv[i + 1], number->allowed);
                return false;
            }
            ++i;
        } else if (word == "--help" || word == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(kExitOk);
        } else if (word == "--list-controls") {
            options->listControls = true;
        } else if (!word.empty() && word[0] != '-' && options->tool.empty()) {
            options->tool = word;
        } else {
            std::fprintf(stderr, "cvnhost: '%s' is not understood\n%s", word.c_str(), kUsage);
            return false;
        }
    }
    if (options->tool.empty()) {
        std::fprintf(stderr, "cvnhost: no tool named\n%s", kUsage);
        return false;
    }
    return true;
}

// The row named by a number or by the start of its menu text (any case).
const ToolEntry* FindRow(const PlugInDescriptor& descriptor, const std::string& tool) {
    long row = 0;
    if (ParseNumber(tool.c_str(), 0, static_cast<long>(descriptor.toolCount) - 1, &row)) {
        return &descriptor.tools[row];
    }
    for (uint32_t i = 0; i < descriptor.toolCount; ++i) {
        const char* item = descriptor.tools[i].itemText;
        if (item != nullptr && CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, item,
                                              static_cast<int>(tool.size()), tool.c_str(),
                                              static_cast<int>(tool.size())) == CSTR_EQUAL) {
            return &descriptor.tools[i];
        }
    }
    return nullptr;
}

void PutLittleEndian(std::vector<unsigned char>* bytes, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes->push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFFu));
    }
}

// The document as a 16-bit PCM WAV file, written beside OUT and moved over it
// once complete. "" on success, else why not.
std::string WriteWav(const DocumentContext* document, uint32_t rate, int32_t channels,
                     const std::string& path) {
    const int32_t frames = CvnTestFrameCount(document);
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * static_cast<uint32_t>(channels) * 2u;
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    PutLittleEndian(&bytes, 36u + dataBytes, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittleEndian(&bytes, 16, 4);
    PutLittleEndian(&bytes, 1, 2); // PCM
    PutLittleEndian(&bytes, static_cast<uint32_t>(channels), 2);
    PutLittleEndian(&bytes, rate, 4);
    PutLittleEndian(&bytes, rate * static_cast<uint32_t>(channels) * 2u, 4);
    PutLittleEndian(&bytes, static_cast<uint32_t>(channels) * 2u, 2);
    PutLittleEndian(&bytes, 16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    PutLittleEndian(&bytes, dataBytes, 4);
    for (int32_t frame = 0; frame < frames; ++frame) {
        for (int32_t channel = 0; channel < channels; ++channel) {
            const int32_t sample = CvnTestCommittedSample(document, frame, channel);
            PutLittleEndian(&bytes, static_cast<uint32_t>(static_cast<uint16_t>(sample)), 2);
        }
    }
    const std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return "cannot create " + temporary;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        DeleteFileA(temporary.c_str());
        return "cannot write " + temporary;
    }
    if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temporary.c_str());
        return "cannot replace " + path;
    }
    return "";
}

// --preset ROW checked against the tool's own table before the person gets
// the dialog: its rows are counted with 0x600 (into a copy of the record, the
// name buffer kept) until the dialog answers 0; a row beyond them closes the
// dialog at once.
struct PresetRows {
    int32_t wanted = -1;
    int32_t count = -1; // -1: not asked
};

void CheckPresetRow(HWND dialog, PresetRows* rows) {
    auto* request = reinterpret_cast<PresetDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (request == nullptr || request->record == nullptr) {
        return;
    }
    const unsigned char* record = static_cast<const unsigned char*>(request->record);
    std::vector<unsigned char> scratch(record, record + request->recordSize);
    char kept[sizeof request->presetName];
    std::memcpy(kept, request->presetName, sizeof kept);
    int32_t count = 0;
    for (; count < 0xFFFF; ++count) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        SendMessageA(dialog, kMsgLoadOrRead, static_cast<WPARAM>(count),
                     reinterpret_cast<LPARAM>(scratch.data()));
        if (GetWindowLongPtrA(dialog, DWLP_MSGRESULT) == 0) {
            break;
        }
    }
    std::memcpy(request->presetName, kept, sizeof kept);
    rows->count = count;
    if (rows->wanted >= count) {
        SendMessageA(GetParent(dialog), WM_CLOSE, 0, 0);
    }
}

// --list-controls: each control of the tool's dialog and of the host's column
// on a line of its own, "ID LEFT TOP RIGHT BOTTOM", its client area in screen
// coordinates (inside wine's desktop, the desktop's), for scripts that drive
// the dialog with the mouse; then "controls listed".
void ListControls(HWND dialog) {
    for (HWND window : {dialog, GetParent(dialog)}) {
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            const int id = GetDlgCtrlID(child);
            if (id == -1 || id == 0xFFFF || child == dialog) {
                continue;
            }
            RECT client;
            GetClientRect(child, &client);
            POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
            MapWindowPoints(child, nullptr, corners, 2);
            std::printf("%d %ld %ld %ld %ld\n", id, corners[0].x, corners[0].y, corners[1].x,
                        corners[1].y);
        }
    }
    std::printf("controls listed\n");
    std::fflush(stdout);
}

// What cvnhost looks at once the dialog is up, before the person takes over.
struct Inspection {
    PresetRows rows;
    bool listControls = false;
};

void InspectDialog(HWND dialog, void* context) {
    Inspection* inspection = static_cast<Inspection*>(context);
    if (inspection->rows.wanted >= 0) {
        CheckPresetRow(dialog, &inspection->rows);
    }
    if (inspection->listControls) {
        ListControls(dialog);
    }
}

std::string DefaultPresetFolder() {
    char appData[MAX_PATH] = "";
    const DWORD length = GetEnvironmentVariableA("APPDATA", appData, sizeof appData);
    if (length == 0 || length >= sizeof appData) {
        return "";
    }
    const std::string folder = std::string(appData) + "\\cvnsyn";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

int Run(const Options& options) {
    HMODULE module = LoadLibraryA("CVNSYN32.DLL");
    if (module == nullptr) {
        std::fprintf(stderr, "cvnhost: cannot load CVNSYN32.DLL (error %lu)\n", GetLastError());
        return kExitBadInput;
    }
    const auto entry = reinterpret_cast<PlugInEntryFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, kPlugInEntryName)));
    const auto* descriptor =
        entry != nullptr
            ? reinterpret_cast<const PlugInDescriptor*>(entry(kEntryDescriptor, 0, 0, 0))
            : nullptr;
    if (descriptor == nullptr || descriptor->tools == nullptr) {
        std::fprintf(stderr, "cvnhost: CVNSYN32.DLL gives no tool table\n");
        return kExitBadInput;
    }
    const ToolEntry* tool = FindRow(*descriptor, options.tool);
    if (tool == nullptr) {
        std::fprintf(stderr, "cvnhost: no tool '%s'; the tools are:\n", options.tool.c_str());
        for (uint32_t i = 0; i < descriptor->toolCount; ++i) {
            const char* item = descriptor->tools[i].itemText;
            std::fprintf(stderr, "  %u  %s\n", i, item != nullptr ? item : "");
        }
        return kExitBadInput;
    }
    const std::string presets = options.presets.empty() ? DefaultPresetFolder() : options.presets;
    CvnTestSetPresetStoreDirectory(presets.c_str());

    std::vector<CvnTestDialogAction> script;
    Inspection inspection;
    inspection.rows.wanted = options.preset;
    inspection.listControls = options.listControls;
    CvnTestSetInspector(InspectDialog, &inspection);
    script.push_back({CVN_TEST_INSPECT, 0, 0, nullptr});
    if (options.preset >= 0) {
        script.push_back({CVN_TEST_LOAD_PRESET, 0, options.preset, nullptr});
    }
    script.push_back({CVN_TEST_INTERACT, 0, options.holdMs, nullptr});
    script.push_back({CVN_TEST_CANCEL, 0, 0, nullptr}); // when the hold has passed
    DocumentContext* document = CvnTestCreateDocument(options.rate, options.channels);
    if (document == nullptr ||
        CvnTestSetDialogScript(script.data(), static_cast<int32_t>(script.size())) == 0) {
        std::fprintf(stderr, "cvnhost: no document could be made\n");
        return kExitBadInput;
    }
    CvnTestShowMessageBoxes(1);
    const int32_t toldBefore = CvnTestMessageBoxCount();
    const LONG status = tool->process(document);
    CvnTestSetInspector(nullptr, nullptr);
    const PresetRows& rows = inspection.rows;
    if (rows.count >= 0 && rows.wanted >= rows.count) {
        // The menu text without its trailing dots: "FM..." names the tool "FM".
        std::string name = tool->itemText != nullptr ? tool->itemText : "";
        while (!name.empty() && name.back() == '.') {
            name.pop_back();
        }
        std::fprintf(stderr, "cvnhost: --preset %d: the %s tool's built-in presets are 0 to %d\n",
                     rows.wanted, name.c_str(), rows.count - 1);
        CvnTestDestroyDocument(document);
        FreeLibrary(module);
        return kExitBadInput;
    }
    char said[256] = "";
    if (CvnTestLastPreviewStatus(said, sizeof said) > 0) {
        for (char* c = said; *c != '\0'; ++c) {
            *c = *c == '\n' ? ' ' : *c; // one line for the terminal
        }
        std::printf("cvnhost: the last preview: %s\n", said);
        std::fflush(stdout);
    }
    char error[256] = "";
    CvnTestLastDialogError(error, sizeof error);
    int exitStatus = kExitOk;
    if (error[0] != '\0') {
        std::fprintf(stderr, "cvnhost: %s\n", error);
    }
    if (CvnTestLastDialogAccepted() == 0) {
        std::fprintf(stderr, "cvnhost: cancelled\n");
    } else if (status < 0) {
        // The tool refused what OK gave it; what it told the person (its
        // message box, already shown) says why.
        std::string why;
        char text[1025] = "";
        for (int32_t i = toldBefore; CvnTestMessageBoxText(i, text, sizeof text) >= 0; ++i) {
            why += why.empty() ? "" : " ";
            why += text;
        }
        why = why.empty() ? "the tool rendered nothing" : why;
        std::fprintf(stderr, "cvnhost: nothing was written: %s\n", why.c_str());
        exitStatus = kExitBadInput;
    } else if (!options.output.empty()) {
        const std::string failure =
            WriteWav(document, options.rate, options.channels, options.output);
        const std::string said =
            failure.empty() ? options.output + ": " + std::to_string(CvnTestFrameCount(document)) +
                                  " frames at " + std::to_string(options.rate) + " Hz"
                            : failure;
        std::fprintf(failure.empty() ? stdout : stderr, "cvnhost: %s\n", said.c_str());
        MessageBoxA(nullptr, said.c_str(), tool->itemText, MB_OK);
        exitStatus = failure.empty() ? kExitOk : kExitBadInput;
    }
    CvnTestDestroyDocument(document);
    FreeLibrary(module);
    return exitStatus;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        return kExitBadInput;
    }
    return Run(options);
}
