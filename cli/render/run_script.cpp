/*
 * Turns a script's text into its step lines, each kept once, and the order in which they render.
 * ReadScript takes one logical line at a time from ReadJoinedLine, which runs SplitOnto over each
 * physical line and keeps an unfinished word between them. A step line goes to the caller's check
 * and is then stored packed, for LineWords to unpack later. Blocks form a stack of index lists: a
 * closing brace appends its list, repeated, to the block around it, so inner blocks are already
 * expanded when an outer one closes.
 */
#include "cli/render/run_script.h"

#include "cli/cli_error.h"
#include "cli/options/typed_values.h"

#include <cstddef>
#include <cstdlib>

namespace cli {

namespace {

// The characters a backslash escapes inside double quotes, as in a shell.
bool EscapedInDoubleQuotes(char c) {
    return c == '"' || c == '\\' || c == '$' || c == '`';
}

CliError LineError(int32_t number, const std::string& message) {
    return CliError{"line " + std::to_string(number) + ": " + message};
}

// One level of the stack in ReadScript. The bottom one stands for the script itself and is never
// popped there; steps already holds the repeated indexes of the blocks closed inside it.
struct Block {
    int32_t openedAt; // the line of its "repeat N {"
    int64_t count;
    std::vector<int32_t> steps; // indexes in Script::lines
};

// A repeat count: a whole number of at most kMaxScriptSteps.
bool ParseCount(const std::string& text, int64_t* count) {
    if (!IsDigits(text, 7)) {
        return false;
    }
    *count = std::atoll(text.c_str());
    // 1000000 passes and 1000001 does not. *count is already overwritten when this returns false.
    return *count <= kMaxScriptSteps;
}

// Splits the line onto *words; *carried and *carriedOpen carry the word a backslash at
// the end of the line before left open.
LineEnd SplitOnto(const std::string& line, std::vector<std::string>* words, std::string* error,
                  std::string* carried, bool* carriedOpen) {
    std::string& word = *carried;
    bool& inWord = *carriedOpen;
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
            const size_t close = line.find('\'', i + 1);
            if (close == std::string::npos) {
                *error = "no closing ' for the quote";
                return LineEnd::kOpenQuote;
            }
            // Quoted text joins whatever touches it: a'b c'd is the one word "ab cd". Setting
            // inWord even for '' is what lets an empty word through.
            word += line.substr(i + 1, close - i - 1);
            inWord = true;
            i = close;
        } else if (c == '"') {
            size_t j = i + 1;
            for (; j < line.size() && line[j] != '"'; ++j) {
                // Before any other character the backslash stays in the word, so "a\n" keeps both
                // characters. A quote cannot run on to the next line, even after a backslash.
                if (line[j] == '\\' && j + 1 < line.size() && EscapedInDoubleQuotes(line[j + 1])) {
                    ++j;
                }
                word += line[j];
            }
            if (j >= line.size()) {
                *error = "no closing \" for the quote";
                return LineEnd::kOpenQuote;
            }
            inWord = true;
            i = j;
        } else if (c == '\\') {
            // With CR LF endings the carriage return is still on the line, so a backslash just
            // before it also counts as the last character.
            const bool last = i + 1 == line.size() || (i + 2 == line.size() && line[i + 1] == '\r');
            if (last) {
                // The open word is not pushed: "--fre\" followed by "quency" gives "--frequency".
                // A blank before the backslash would have ended the word.
                return LineEnd::kContinued; // the word, if one is open, goes on
            }
            word += line[++i];
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The carried word is pushed but not reset here, so the next logical line has to start with
    // fresh state, as both callers do.
    if (inWord) {
        words->push_back(word);
    }
    return LineEnd::kComplete;
}

// The words of the line at `*start` and of those a backslash at the end of
// each continues it on; `*start` moves past them, `*number` counts them.
std::vector<std::string> ReadJoinedLine(const std::string& text, size_t* start, int32_t* number) {
    std::vector<std::string> words;
    // An unclosed quote is reported at the line where the joined line begins, even if it stands on
    // a later one.
    const int32_t first = *number + 1;
    std::string word;
    bool inWord = false;
    LineEnd lineEnd = LineEnd::kContinued;
    while (lineEnd == LineEnd::kContinued) {
        // ReadScript calls with text left, so this is met only after a continuation; *number is
        // then the line with the backslash.
        if (*start >= text.size()) {
            throw LineError(*number, "the \\ at the end of the script's last line continues "
                                     "it on no line");
        }
        size_t end = text.find('\n', *start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string error;
        // The last line may lack a newline; *start then becomes size + 1, which is why it is
        // compared with >= and < and never for equality.
        lineEnd = SplitOnto(text.substr(*start, end - *start), &words, &error, &word, &inWord);
        *start = end + 1;
        ++*number;
        if (lineEnd == LineEnd::kOpenQuote) {
            throw LineError(first, error);
        }
    }
    return words;
}

// The words as LineWords reads them back: each its length in four bytes,
// the lowest first, then the word.
std::string PackedWords(const std::vector<std::string>& words) {
    std::string packed;
    for (const std::string& word : words) {
        const uint32_t length = static_cast<uint32_t>(word.size());
        // A word of 300 bytes gets the prefix 2C 01 00 00. The length prefix lets words hold
        // blanks or be empty without any separator.
        for (int shift = 0; shift < 32; shift += 8) {
            packed.push_back(static_cast<char>((length >> shift) & 0xFF));
        }
        packed += word;
    }
    return packed;
}

} // namespace

LineEnd SplitScriptWords(const std::string& line, std::vector<std::string>* words,
                         std::string* error) {
    // Since the open word is local, a kContinued result leaves out the unfinished word: only words
    // completed before the backslash are in *words.
    words->clear();
    std::string word;
    bool inWord = false;
    return SplitOnto(line, words, error, &word, &inWord);
}

std::vector<std::string> LineWords(const ScriptLine& line) {
    std::vector<std::string> words;
    const std::string& packed = line.packed;
    size_t at = 0;
    while (at + 4 <= packed.size()) {
        uint32_t length = 0;
        for (int i = 0; i < 4; ++i) {
            // Going through unsigned char keeps a byte such as 0xC8 from being sign-extended into
            // the higher bits of the length.
            length |= static_cast<uint32_t>(static_cast<unsigned char>(packed[at + i])) << (8 * i);
        }
        at += 4;
        words.push_back(packed.substr(at, length));
        at += length;
    }
    return words;
}

Script ReadScript(const std::string& text, const ScriptLineCheck& check) {
    static const char kByteOrderMark[] = "\xEF\xBB\xBF";
    Script script;
    std::vector<Block> blocks{{0, 1, {}}}; // the script itself, then each open block
    // Equals the sum of steps.size() over the stack, and stays at or below kMaxScriptSteps.
    int64_t held = 0;                      // the steps all blocks hold
    const std::string tooMany =
        "the script would come to more than " + std::to_string(kMaxScriptSteps) + " steps";
    int32_t number = 0;
    int32_t silentBlocks = 0; // open blocks repeated 0 times
    bool firstFound = false;
    size_t start = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    while (start < text.size()) {
        const int32_t first = number + 1;
        std::vector<std::string> words = ReadJoinedLine(text, &start, &number);
        if (words.empty()) {
            continue;
        }
        if (words.front() == "repeat") {
            int64_t count = 0;
            if (words.size() != 3 || words[2] != "{" || !ParseCount(words[1], &count)) {
                throw LineError(first, "a repeated block begins \"repeat N {\", N from 0 to " +
                                           std::to_string(kMaxScriptSteps));
            }
            blocks.push_back({first, count, {}});
            silentBlocks += count == 0 ? 1 : 0;
            continue;
        }
        if (words.front() == "}") {
            if (words.size() != 1) {
                throw LineError(first, "a block ends with } alone on its line");
            }
            if (blocks.size() == 1) {
                throw LineError(first, "} closes no repeat block");
            }
            Block block = std::move(blocks.back());
            blocks.pop_back();
            silentBlocks -= block.count == 0 ? 1 : 0;
            const int64_t size = static_cast<int64_t>(block.steps.size());
            // Tested before anything is copied, so a huge repeat fails without using the memory.
            // With 14 held, 4 of them in a block repeated 3 times, the total becomes 14 - 4 + 12 =
            // 22. Both factors are at most 1000000, so the product fits 64 bits.
            if (held - size + block.count * size > kMaxScriptSteps) {
                throw LineError(block.openedAt, tooMany);
            }
            // A count of 0 gives the block's steps back: 14 held with 4 in the block becomes 10.
            held += (block.count - 1) * size;
            std::vector<int32_t>& outer = blocks.back().steps;
            for (int64_t i = 0; i < block.count; ++i) {
                outer.insert(outer.end(), block.steps.begin(), block.steps.end());
            }
            continue;
        }
        // Lines in a block repeated 0 times count here too, until that block closes.
        if (held >= kMaxScriptSteps) {
            throw LineError(first, tooMany);
        }
        ++held;
        // The check sees the words with packed still empty; the stored line is the reverse, so
        // LineWords works only on the lines of a Script.
        ScriptLine line{first, std::move(words), {}};
        // Lines in a silent block leave firstFound alone, so the first line after such a block can
        // still make the first step.
        const bool makesFirst = !firstFound && silentBlocks == 0;
        check(line, makesFirst || silentBlocks > 0); // a line that never renders: leniently
        firstFound = firstFound || makesFirst;
        // The index is taken before the line is added below, so the current size is the new line's
        // own index.
        blocks.back().steps.push_back(static_cast<int32_t>(script.lines.size()));
        script.lines.push_back({first, {}, PackedWords(line.words)});
    }
    // Names the innermost block still open.
    if (blocks.size() > 1) {
        throw LineError(blocks.back().openedAt, "the repeat block has no closing }");
    }
    // Only the bottom block is left, with everything expanded into it. A script of blanks and
    // comments gives no steps and no error here.
    script.steps = std::move(blocks.front().steps);
    return script;
}

} // namespace cli
