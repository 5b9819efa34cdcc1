// cvnsyn: the plug-in's tools outside the editor. It hosts CVNSYN32.DLL on the
// stand-in host, answers the tool's dialog as a user who sets the given values
// and presses OK, and writes the result. See cvnsyn --help.
//
// For tests only: CVNSYN_TEST_CANCEL_AT_UPDATE=n makes the n-th progress
// report answer "cancel", as Ctrl-C does; CVNSYN_TEST_TEMP_SPACE_BYTES=n
// limits the stand-in's temporary space to n bytes.
#include "cli/cli_error.h"
#include "cli/info_commands.h"
#include "cli/render_command.h"
#include "cli/tool_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "usage: cvnsyn COMMAND [options]\n"
    "\n"
    "  cvnsyn simple [--preset NAME|ROW] [--shape SHAPE] [--frequency HZ] [--length SECONDS]\n"
    "                [--amplitude DB] [common options] -o OUT\n"
    "  cvnsyn dtmf [--preset NAME|ROW] [--style dtmf|mf] [--tone SECONDS] [--break SECONDS]\n"
    "              [--pause SECONDS] [--pause-character C] [--fade|--no-fade] [--amplitude DB]\n"
    "              [common options] [DIAL-STRING] -o OUT\n"
    "  cvnsyn fm [--preset NAME|ROW] [common options] -o OUT\n"
    "  cvnsyn presets [simple|fm|dtmf]   built-in and saved presets of each tool\n"
    "  cvnsyn tools                      the tool table as the host sees it\n"
    "\n"
    "common options: --rate HZ  --channels 1|2  --into FILE  --at start|end|cursor\n"
    "                --cursor FRAME  --seed TICKS  --save-preset NAME  --quiet\n"
    "\n"
    "cvnsyn COMMAND --help describes each command.\n";

int Run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        std::fputs(kUsage, stderr);
        return cli::kExitBadInput;
    }
    const std::string& command = arguments.front();
    const std::vector<std::string> words(arguments.begin() + 1, arguments.end());
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return cli::kExitOk;
    }
    if (command == "tools") {
        return cli::RunToolsCommand(words);
    }
    if (command == "presets") {
        return cli::RunPresetsCommand(words);
    }
    if (const cli::ToolCommand* tool = cli::FindToolCommand(command)) {
        return cli::RunRenderCommand(*tool, words);
    }
    throw cli::CliError{"unknown command '" + command + "' (see cvnsyn --help)"};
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

} // namespace

int main(int argc, char** argv) {
    try {
        return FinishStandardOutput(Run(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const cli::CliError& error) {
        std::fprintf(stderr, "cvnsyn: %s\n", error.message.c_str());
        return error.exitStatus;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "cvnsyn: out of memory\n");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "cvnsyn: %s\n", failure.what());
    }
    return cli::kExitBadInput;
}
