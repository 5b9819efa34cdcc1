// What ends a cvnsyn run early: one message for stderr ("cvnsyn: ...") and the
// exit status.
#pragma once

#include <string>

namespace cli {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 2;
constexpr int kExitInterrupted = 130; // 128 + SIGINT, as a shell reports it

struct CliError {
    std::string message;
    int exitStatus = kExitBadInput;
};

} // namespace cli
