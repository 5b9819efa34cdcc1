// cvnhost.exe: opens a tool's dialog for a person, under Windows or wine, as
// the sound editor does: the process function of a row of CVNSYN32.DLL's tool
// table runs on a new document of the given rate and channels, with the
// stand-in preset dialog (CVNUSR32.dll) handing its dialog to the person. On
// OK the document's audio is written as a 16-bit WAV file.
//
//   cvnhost.exe TOOL [--rate HZ] [--channels 1|2] [--preset ROW] [--presets DIR]
//               [--hold MS] [-o OUT.wav]
//
// TOOL is a row of the tool table (0, 1, 2) or the start of its menu text
// (simple, fm, dtmf). --preset loads a built-in row before the person takes
// over; --hold closes the dialog (cancelled) after MS milliseconds, for
// pictures of it. Saved presets live in DIR (default: %APPDATA%\cvnsyn).
#include <windows.h>

#include "exports/standin_control.h"
#include "host/plugin_descriptor.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

typedef const PlugInDescriptor*(WINAPI* EntryPoint)(int32_t message, int32_t argument,
                                                    int32_t reserved1, int32_t reserved2);

constexpr int32_t kEntryDescriptor = 100;
constexpr int kExitOk = 0;
constexpr int kExitBadInput = 2;

const char kUsage[] =
    "usage: cvnhost.exe TOOL [--rate HZ] [--channels 1|2] [--preset ROW] [--presets DIR]\n"
    "                   [--hold MS] [-o OUT.wav]\n"
    "  TOOL  a row of the tool table (0, 1, 2) or its menu text's start (simple, fm, dtmf)\n";

struct Options {
    std::string tool;
    uint32_t rate = 44100;
    int32_t channels = 1;
    int32_t preset = -1;
    int32_t holdMs = 0;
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

// False, with the reason on stderr, for arguments that make no run.
bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        long value = 0;
        if (word == "--rate" && hasValue && ParseNumber(argv[i + 1], 1, 1000000, &value)) {
            options->rate = static_cast<uint32_t>(value);
        } else if (word == "--channels" && hasValue && ParseNumber(argv[i + 1], 1, 2, &value)) {
            options->channels = static_cast<int32_t>(value);
        } else if (word == "--preset" && hasValue && ParseNumber(argv[i + 1], 0, 65535, &value)) {
            options->preset = static_cast<int32_t>(value);
        } else if (word == "--hold" && hasValue &&
                   ParseNumber(argv[i + 1], 1, 24 * 3600 * 1000L, &value)) {
            options->holdMs = static_cast<int32_t>(value);
        } else if (word == "--presets" && hasValue) {
            options->presets = argv[i + 1];
        } else if (word == "-o" && hasValue) {
            options->output = argv[i + 1];
        } else if (word.size() > 0 && word[0] != '-' && options->tool.empty()) {
            options->tool = word;
            continue;
        } else {
            std::fprintf(stderr, "cvnhost: '%s'%s is not understood\n%s", word.c_str(),
                         hasValue ? " with its value" : "", kUsage);
            return false;
        }
        ++i;
    }
    if (options->tool.empty()) {
        std::fputs(kUsage, stderr);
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
    const auto entry = reinterpret_cast<EntryPoint>(
        reinterpret_cast<void*>(GetProcAddress(module, "CorvanePlugIn")));
    const PlugInDescriptor* descriptor =
        entry != nullptr ? entry(kEntryDescriptor, 0, 0, 0) : nullptr;
    if (descriptor == nullptr || descriptor->tools == nullptr) {
        std::fprintf(stderr, "cvnhost: CVNSYN32.DLL gives no tool table\n");
        return kExitBadInput;
    }
    const ToolEntry* tool = FindRow(*descriptor, options.tool);
    if (tool == nullptr) {
        std::fprintf(stderr, "cvnhost: no tool '%s' in the tool table\n", options.tool.c_str());
        return kExitBadInput;
    }
    const std::string presets = options.presets.empty() ? DefaultPresetFolder() : options.presets;
    CvnTestSetPresetStoreDirectory(presets.c_str());

    std::vector<CvnTestDialogAction> script;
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
    const LONG status = tool->process(document);
    char error[256] = "";
    CvnTestLastDialogError(error, sizeof error);
    int exitStatus = kExitOk;
    if (error[0] != '\0') {
        std::fprintf(stderr, "cvnhost: %s\n", error);
    }
    if (status < 0 || CvnTestLastDialogAccepted() == 0) {
        std::fprintf(stderr, "cvnhost: %s\n",
                     CvnTestLastDialogAccepted() == 0 ? "cancelled" : "the tool rendered nothing");
        exitStatus = CvnTestLastDialogAccepted() == 0 ? kExitOk : kExitBadInput;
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
