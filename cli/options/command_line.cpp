/*
 * Splits a command's words into options and positional words, and words the messages for those it
 * cannot take. ParseCommandLine looks each option up in the caller's list and throws CliError at
 * the first mistake, with the nearest known name as a suggestion. The uses are kept in the order
 * given, repeats included, and LastValue settles repeats by letting the last one win. NearestWord
 * and QuotedWord also serve callers that report other unknown words.
 */
#include "cli/options/command_line.h"

#include "cli/cli_error.h"

#include <algorithm>
#include <cstdio>

namespace cli {

namespace {

const OptionName* Find(const std::vector<OptionName>& known, const std::string& name) {
    for (const OptionName& option : known) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// Edits (insertions, deletions, substitutions, swaps of neighbours) that turn
// one word into the other.
size_t EditDistance(const std::string& a, const std::string& b) {
    // d[i][j] is the number of edits between the first i bytes of a and the first j bytes of b, so
    // the last cell is the answer.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) {
        for (size_t j = 0; j <= b.size(); ++j) {
            if (i == 0 || j == 0) {
                // One of the two prefixes is empty, so the distance is the length of the other.
                d[i][j] = i + j;
                continue;
            }
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Two neighbours swapped count as one edit: for "ab" and "ba" the step above gives 2,
            // and d[0][0] + 1 lowers it to 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// The option to suggest for an unknown one: for a letter after one dash
// ("-f"), a long option that begins with it, since another letter ("-h") is
// no near miss: the last of them in `names`, where a command lists its own
// options after the common ones ("--frequency" before "--fade-in"); else the
// nearest word.
std::string NearestOption(const std::vector<std::string>& names, const std::string& name) {
    if (name.size() == 2 && name[0] == '-' && name[1] != '-') {
        std::string last;
        for (const std::string& candidate : names) {
            // A size above 3 asks for at least two characters after the dashes.
            if (candidate.size() > 3 && candidate.rfind("--", 0) == 0 && candidate[2] == name[1]) {
                last = candidate;
            }
        }
        return last;
    }
    return NearestWord(names, name);
}

} // namespace

std::string QuotedWord(const std::string& word) {
    constexpr size_t kShown = 40;
    // The three dots would take the place of three bytes, so a word of up to 43 bytes is shown
    // whole; one of 44 is cut to 40.
    if (word.size() <= kShown + 3) {
        return "'" + word + "'";
    }
    size_t cut = kShown;
    // word[cut] is the first byte left out. If a three-byte character starts at byte 39, byte 40
    // is a continuation byte and cut moves back to 39.
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) {
        --cut; // not inside a UTF-8 character
    }
    return "'" + word.substr(0, cut) + "...' (" + std::to_string(word.size()) + " bytes)";
}

std::string NearestWord(const std::vector<std::string>& known, const std::string& word) {
    std::string nearest;
    // One more than the edits allowed, since a candidate must come in below it: a word of 12 bytes
    // gives 5, so 4 edits pass, and a word of 3 gives 3, so 2 pass.
    size_t best = std::max<size_t>(2, word.size() / 3) + 1;
    for (const std::string& candidate : known) {
        // The first candidate in the list's order that begins with the word wins at once, even
        // over a closer one met before. The dashes count: "--f" is long enough.
        if (word.size() > 2 && candidate.rfind(word, 0) == 0) {
            return candidate;
        }
        // At least as many edits as the lengths differ: a word far longer or
        // shorter than every candidate is compared with none.
        const size_t apart = word.size() > candidate.size() ? word.size() - candidate.size()
                                                            : candidate.size() - word.size();
        if (apart >= best) {
            continue;
        }
        const size_t distance = EditDistance(word, candidate);
        // A tie keeps the earlier candidate.
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

CommandLine ParseCommandLine(const std::vector<std::string>& words,
                             const std::vector<OptionName>& known) {
    CommandLine line;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--") {
            line.positional.insert(line.positional.end(), words.begin() + i + 1, words.end());
            break;
        }
        // A lone "-" and an empty word are positional; the size test also comes first so that
        // word[0] exists.
        if (word.size() < 2 || word[0] != '-') {
            line.positional.push_back(word);
            continue;
        }
        const size_t equals = word.find('=');
        // Only a word with two dashes is split at "=", so "-o=x" is looked up whole.
        const bool inlineValue = word.rfind("--", 0) == 0 && equals != std::string::npos;
        const std::string name = inlineValue ? word.substr(0, equals) : word;
        const OptionName* option = Find(known, name);
        if (option == nullptr) {
            std::vector<std::string> names;
            for (const OptionName& option : known) {
                names.push_back(option.name);
            }
            const std::string nearest = NearestOption(names, name);
            throw CliError{"unknown option " + QuotedWord(name) +
                           (nearest.empty() ? "" : "; did you mean '" + nearest + "'?") +
                           " (see --help)"};
        }
        OptionUse use{name, {}};
        if (option->takesValue) {
            if (inlineValue) {
                use.value = word.substr(equals + 1);
            } else if (i + 1 < words.size()) {
                // "--frequency -o x.wav": the value was left out, not "-o".
                const std::string& next = words[i + 1];
                const size_t nextEquals = next.find('=');
                // The next word is looked up without its "=VALUE", so "--rate=8000" is recognised
                // as an option too. A word such as "-3" passes as a value unless it is itself a
                // known name.
                if (Find(known, next.rfind("--", 0) == 0 && nextEquals != std::string::npos
                                    ? next.substr(0, nextEquals)
                                    : next) != nullptr) {
                    throw CliError{name + " needs a value, but the next word " + QuotedWord(next) +
                                   " is an option (write " + name +
                                   "=VALUE for a value that starts with '-')"};
                }
                use.value = words[++i];
            } else {
                throw CliError{name + " needs a value (see --help)"};
            }
        } else if (inlineValue) {
            // Even "--quiet=" ends here, as the "=" alone makes an inline value.
            throw CliError{name + " takes no value"};
        }
        line.options.push_back(use);
    }
    return line;
}

// The pointer leads into `line`, so it holds only while `line` lives and its options are
// unchanged.
const std::string* LastValue(const CommandLine& line, const std::string& name) {
    const std::string* value = nullptr;
    for (const OptionUse& use : line.options) {
        if (use.name == name) {
            value = &use.value;
        }
    }
    return value;
}

// Works for options without a value too: their use holds an empty string, and the pointer to it is
// not null.
bool Given(const CommandLine& line, const std::string& name) {
    return LastValue(line, name) != nullptr;
}

bool PrintsHelp(const std::vector<std::string>& words, const char* usage) {
    // Positional words are let through without an error and do not affect the answer.
    const CommandLine line = ParseCommandLine(words, {{"--help", false}, {"-h", false}});
    if (Given(line, "--help") || Given(line, "-h")) {
        std::printf("%s", usage);
        return true;
    }
    return false;
}

} // namespace cli
