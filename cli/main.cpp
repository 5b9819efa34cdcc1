// cvnsyn: the plug-in's tools outside the editor. It hosts CVNSYN32.DLL on the
// stand-in host, answers the tool's dialog as a user who sets the given values
// and presses OK, and writes the result. See cvnsyn --help.
//
// For tests only: CVNSYN_TEST_CANCEL_AT_UPDATE=n makes the n-th progress
// report answer "cancel", as Ctrl-C does; CVNSYN_TEST_TEMP_SPACE_BYTES=n
// limits the stand-in's temporary space to n bytes.
#include "audiofile/file_error.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/options/command_line.h"
#include "cli/program_help.h"
#include "cli/render/render_command.h"
#include "cli/tools/tool_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

int Run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        std::fputs(cli::ProgramUsage().c_str(), stderr);
        return cli::kExitBadInput;
    }
    const std::string& word = arguments.front();
    const std::vector<std::string> words(arguments.begin() + 1, arguments.end());
    if (const cli::Command* command = cli::FindCommand(word)) {
        return command->run(words);
    }
    if (const cli::ToolCommand* tool = cli::FindToolCommand(word)) {
        return cli::RunRenderCommand(*tool, words);
    }
    const std::string nearest = cli::NearestWord(cli::CommandWords(), word);
    throw cli::CliError{"unknown command " + cli::QuotedWord(word) +
                        (nearest.empty() ? "" : "; did you mean '" + nearest + "'?") +
                        " (see cvnsyn --help)"};
}

// What was printed on standard output reached it: a listing cut short by a
// full disk or a closed pipe is a failure, not a success.
int FinishStandardOutput(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "cvnsyn: cannot write to standard output: %s\n", std::strerror(errno));
        return status == cli::kExitOk ? cli::kExitBadInput : status;
    }
    return status;
}

// CVN_THREADS, when set, names the threads of the sine pool (1 to 16, as
// generators/sine_pool.h takes it); any other value is replaced by the
// default there, which is said here.
void WarnOfThreadSetting() {
    constexpr long kMostThreads = 16;
    const char* text = std::getenv("CVN_THREADS");
    if (text == nullptr) {
        return;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (*text != '\0' && *end == '\0' && errno == 0 && value >= 1 && value <= kMostThreads) {
        return;
    }
    std::fprintf(stderr,
                 "cvnsyn: warning: CVN_THREADS=%s is no thread count from 1 to %ld; the "
                 "default is used\n",
                 cli::QuotedWord(text).c_str(), kMostThreads);
}

} // namespace

int main(int argc, char** argv) {
    try {
        WarnOfThreadSetting();
        return FinishStandardOutput(Run(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const cli::CliError& error) {
        std::fprintf(stderr, "cvnsyn: %s\n", error.message.c_str());
        return error.exitStatus;
    } catch (const audiofile::FileError& error) {
        std::fprintf(stderr, "cvnsyn: %s\n", error.message.c_str());
        return cli::kExitBadInput;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "cvnsyn: out of memory\n");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "cvnsyn: %s\n", failure.what());
    }
    return cli::kExitBadInput;
}
