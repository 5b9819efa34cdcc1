/*
 * Splits the words into options and positional words in one pass, then answers lookups by scanning
 * the options in order. Each option is checked against the caller's table as it is met, so the
 * first bad one ends the parse. Nothing here judges a value's content.
 */
#include "cli/command_line.h"

#include "cli/cli_error.h"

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

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& words,
                             const std::vector<OptionName>& known) {
    CommandLine line;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--") {
            line.positional.insert(line.positional.end(), words.begin() + i + 1, words.end());
            break;
        }
        // A lone "-" or an empty word is positional, so "-" can stand for a file argument.
        if (word.size() < 2 || word[0] != '-') {
            line.positional.push_back(word);
            continue;
        }
        const size_t equals = word.find('=');
        // Two dashes are needed for the inline form: "--rate=5" splits into "--rate" and "5".
        const bool inlineValue = word.rfind("--", 0) == 0 && equals != std::string::npos;
        const std::string name = inlineValue ? word.substr(0, equals) : word;
        const OptionName* option = Find(known, name);
        if (option == nullptr) {
            throw CliError{"unknown option '" + name + "' (see --help)"};
        }
        OptionUse use{name, {}};
        if (option->takesValue) {
            if (inlineValue) {
                use.value = word.substr(equals + 1);
            } else if (i + 1 < words.size()) {
                // The next word is taken whatever it starts with, so a negative number can be a
                // value.
                use.value = words[++i];
            } else {
                throw CliError{name + " needs a value (see --help)"};
            }
        } else if (inlineValue) {
            throw CliError{name + " takes no value"};
        }
        line.options.push_back(use);
    }
    return line;
}

// The pointer leads into `line` and lasts no longer than it.
const std::string* LastValue(const CommandLine& line, const std::string& name) {
    const std::string* value = nullptr;
    for (const OptionUse& use : line.options) {
        if (use.name == name) {
            value = &use.value;
        }
    }
    return value;
}

bool Given(const CommandLine& line, const std::string& name) {
    return LastValue(line, name) != nullptr;
}

} // namespace cli
