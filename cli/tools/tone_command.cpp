// cvnsyn dtmf: what the DTMF/MF tool does beyond setting the fields of its
// table. The dial characters that the chosen style skips are told in a
// warning, and a dial string with nothing to dial is refused, both read from
// the record as the dialog's validation stored it. Its labels name each dial
// character where the tool reported it.
#include "cli/tools/tone_labels.h"
#include "cli/tools/tool_commands.h"
#include "standin/host_log.h"
#include "tools/dtmf/tone_fields.h"

#include <cctype>
#include <cstring>

namespace cli {

namespace {

struct DialStyle {
    int style; // the style's radio button, as the record holds it
    const char* keys;
};
const DialStyle kDialStyles[] = {{kToneDtmfRadio, kDtmfKeyList}, {kToneMfRadio, kMfKeyList}};
// Skipped without a word: what people write between the digits of a number.
constexpr char kGroupingCharacters[] = " -().";

// What a record dials: its style, dial string and pause character.
struct Dial {
    const char* word = nullptr; // the style's word, "dtmf"
    const char* keys = nullptr; // the keys it dials, as its dialog names them
    std::string text;
    std::string pause;

    // Lower-case letters dial as their capitals (a preset may hold them).
    bool Sounds(char c) const {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return (c != '\0' && std::strchr(keys, upper) != nullptr) ||
               (!pause.empty() && c == pause[0]);
    }
};

bool DialOf(const RecordView& record, Dial* dial) {
    if (!record.Holds(kToneFieldCount)) {
        return false;
    }
    for (const DialStyle& style : kDialStyles) {
        if (record.Word(kToneStyleField) != static_cast<uint32_t>(style.style)) {
            continue;
        }
        for (const FieldChoice& choice : kToneStyleChoices) {
            dial->word = choice.control == style.style ? choice.word : dial->word;
        }
        dial->keys = style.keys;
        dial->text = record.Text(kToneDialField);
        dial->pause = record.Text(kTonePauseCharacterField);
        return dial->word != nullptr;
    }
    return false;
}

std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == items.size() ? " and " : ", ");
        text += items[i];
    }
    return text;
}

void AddSkippedKeys(const ToolRequest&, const RecordView& validated,
                    std::vector<std::string>* changes) {
    Dial dial;
    if (!DialOf(validated, &dial)) {
        return;
    }
    std::vector<std::string> skipped;
    std::string seen;
    for (char c : dial.text) {
        if (dial.Sounds(c) || std::strchr(kGroupingCharacters, c) != nullptr ||
            seen.find(c) != std::string::npos) {
            continue;
        }
        seen += c;
        skipped.push_back(std::string(1, c));
    }
    if (!skipped.empty()) {
        changes->push_back("the " + std::string(dial.word) + " style skips " + Listed(skipped) +
                           " of the dial string (it dials " + dial.keys +
                           (dial.pause.empty() ? "" : " and pauses at " + dial.pause) + ")");
    }
}

std::string NothingToDial(const RecordView& validated) {
    Dial dial;
    if (!DialOf(validated, &dial)) {
        return "";
    }
    for (char c : dial.text) {
        if (dial.Sounds(c)) {
            return "";
        }
    }
    if (dial.text.empty()) {
        return "nothing to dial: the dial string is empty";
    }
    return "nothing to dial: \"" + dial.text + "\" holds no key of the " + dial.word + " style (" +
           dial.keys + ")" +
           (dial.pause.empty() ? "" : " and no pause character (" + dial.pause + ")");
}

// Each tone, break and pause of the dial string, where the tool said it
// rendered them.
void AddToneLabels(const RecordView& validated, uint32_t sampleRate, int32_t insertStart,
                   int32_t insertCount, std::vector<Label>* labels) {
    const std::vector<Label> characters = ToneLabels(
        validated, sampleRate, insertStart, insertCount, CharacterReports(standin::HostLog()));
    labels->insert(labels->end(), characters.begin(), characters.end());
}

} // namespace

const ToolHooks kToneHooks = {nullptr, nullptr, AddSkippedKeys, NothingToDial, nullptr, nullptr,
                              nullptr, nullptr, AddToneLabels,  false,         nullptr};

} // namespace cli
