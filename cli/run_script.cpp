/*
 * Turns script text into a flat list of steps with the repeats written out. ReadScript goes line
 * by line, has SplitScriptWords cut each line into words, and keeps a stack of open blocks: a
 * "repeat" line pushes one, step lines collect in the top one, and a closing brace copies its
 * lines into the one below. The step limit is tested before lines are added, so the list never
 * outgrows it.
 */
#include "cli/run_script.h"

#include "cli/cli_error.h"

#include <cstddef>

namespace cli {

namespace {

// The characters a backslash escapes inside double quotes, as in a shell.
bool EscapedInDoubleQuotes(char c) {
    return c == '"' || c == '\\' || c == '$' || c == '`';
}

CliError LineError(int32_t number, const std::string& message) {
    return CliError{"line " + std::to_string(number) + ": " + message};
}

// Inner blocks are expanded into "lines" as they close, so a block holds plain steps and no nested
// blocks.
struct Block {
    int32_t openedAt; // the line of its "repeat N {"
    int64_t count;
    std::vector<ScriptLine> lines;
};

// A repeat count: a whole number of at most kMaxScriptSteps.
bool ParseCount(const std::string& text, int64_t* count) {
    // Seven digits come to at most 9999999, so the sum below cannot overflow, and the limit of
    // 1000000 still fits.
    if (text.empty() || text.size() > 7) {
        return false;
    }
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    *count = value;
    return value <= kMaxScriptSteps;
}

} // namespace

bool SplitScriptWords(const std::string& line, std::vector<std::string>* words,
                      std::string* error) {
    words->clear();
    std::string word;
    // Kept apart from word.empty() so that '' or "" counts as an empty word instead of vanishing.
    bool inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // The carriage return counts as a blank, so lines ending in CR LF split like those ending
        // in LF.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) {
                words->push_back(word);
                word.clear();
                inWord = false;
            }
        } else if (c == '#' && !inWord) {
            break; // a comment to the end of the line
        } else if (c == '\'') {
            // Nothing is escaped between single quotes, so the next one closes. The text joins the
            // current word: a'b c'd gives the one word "ab cd".
            const size_t close = line.find('\'', i + 1);
            if (close == std::string::npos) {
                *error = "no closing ' for the quote";
                return false;
            }
            word += line.substr(i + 1, close - i - 1);
            inWord = true;
            i = close;
        } else if (c == '"') {
            size_t j = i + 1;
            for (; j < line.size() && line[j] != '"'; ++j) {
                // The backslash is dropped only before a character it escapes: "a\"b" gives a"b,
                // while "a\n" keeps both the backslash and the n. An escaped quote does not end
                // the loop.
                if (line[j] == '\\' && j + 1 < line.size() && EscapedInDoubleQuotes(line[j + 1])) {
                    ++j;
                }
                word += line[j];
            }
            if (j >= line.size()) {
                *error = "no closing \" for the quote";
                return false;
            }
            inWord = true;
            i = j;
        } else if (c == '\\') {
            // The next character is taken as it is, even a blank, a quote or #. A backslash that
            // ends the line adds no character and does not join the next line.
            if (i + 1 < line.size()) {
                word += line[++i];
            }
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words->push_back(word);
    }
    return true;
}

std::vector<ScriptLine> ReadScript(const std::string& text) {
    std::vector<Block> blocks{{0, 1, {}}}; // the script itself, then each open block
    int32_t number = 0;
    int32_t sources = 0;
    size_t start = 0;
    // Text that ends in a newline yields no extra empty line, and a last line without one is still
    // read.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        std::vector<std::string> words;
        std::string error;
        if (!SplitScriptWords(line, &words, &error)) {
            throw LineError(number, error);
        }
        if (words.empty()) {
            continue;
        }
        if (words.front() == "repeat") {
            int64_t count = 0;
            if (words.size() != 3 || words[2] != "{" || !ParseCount(words[1], &count)) {
                throw LineError(number, "a repeated block begins \"repeat N {\", N from 0 to " +
                                            std::to_string(kMaxScriptSteps));
            }
            blocks.push_back({number, count, {}});
            continue;
        }
        if (words.front() == "}") {
            if (words.size() != 1) {
                throw LineError(number, "a block ends with } alone on its line");
            }
            // The bottom entry is the script itself and must never be popped, as the lines of a
            // closing block go into the entry below it.
            if (blocks.size() == 1) {
                throw LineError(number, "} closes no repeat block");
            }
            Block block = std::move(blocks.back());
            blocks.pop_back();
            std::vector<ScriptLine>& outer = blocks.back().lines;
            // Tested before copying, so an oversized repeat takes no memory: 1000 lines repeated
            // 2000 times would make 2000000 steps. Both factors are at most 1000000, so the
            // product fits 64 bits.
            if (static_cast<int64_t>(outer.size()) +
                    block.count * static_cast<int64_t>(block.lines.size()) >
                kMaxScriptSteps) {
                throw LineError(block.openedAt, "the script would come to more than " +
                                                    std::to_string(kMaxScriptSteps) + " steps");
            }
            for (int64_t i = 0; i < block.count; ++i) {
                outer.insert(outer.end(), block.lines.begin(), block.lines.end());
            }
            continue;
        }
        if (static_cast<int64_t>(blocks.back().lines.size()) >= kMaxScriptSteps) {
            throw LineError(number, "the script would come to more than " +
                                        std::to_string(kMaxScriptSteps) + " steps");
        }
        // The number and source are fixed as the line is read, so the copies a repeat makes carry
        // the same ones.
        blocks.back().lines.push_back({number, sources++, std::move(words)});
    }
    if (blocks.size() > 1) {
        throw LineError(blocks.back().openedAt, "the repeat block has no closing }");
    }
    // The move is spelled out because a member of a vector's element is not moved on return by
    // itself; without it the whole list would be copied.
    return std::move(blocks.front().lines);
}

} // namespace cli
