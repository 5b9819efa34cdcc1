/*
 * Gathers a whole input into one string, from standard input for "-" and otherwise through
 * outfile::ReadFileContent, and turns each failure into a thrown CliError.
 */
#include "cli/text_input.h"

#include "cli/cli_error.h"
#include "outfile/file_content.h"

#include <cstdio>

namespace cli {

std::string ReadTextInput(const std::string& path, size_t maxBytes, const char* tooLarge,
                          const char* unreadable) {
    std::string text;
    if (path == "-") {
        char buffer[65536];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
            text.append(buffer, got);
            // Tested after each piece, so an endless input stops within one buffer past the bound;
            // exactly maxBytes still passes.
            if (text.size() > maxBytes) {
                throw CliError{tooLarge};
            }
        }
        // fread returns 0 at the end and on an error alike; ferror tells them apart.
        if (std::ferror(stdin) != 0) {
            throw CliError{unreadable};
        }
        return text;
    }
    bool exists = false;
    const outfile::FileResult read = outfile::ReadFileContent(path, maxBytes, &text, &exists);
    if (!read.Ok()) {
        throw CliError{read.message};
    }
    // A missing file can come back as Ok with exists false, so it needs its own message.
    if (!exists) {
        throw CliError{"cannot read " + path + ": No such file or directory"};
    }
    return text;
}

} // namespace cli
