// A failure of outfile/ as cvnsyn ends a run on it: its message, and the
// interrupted status when the user cancelled.
#pragma once

#include "cli/cli_error.h"
#include "outfile/file_result.h"

namespace cli {

inline void ThrowIfFailed(const outfile::FileResult& result) {
    if (!result.Ok()) {
        throw CliError{result.message,
                       result.error == outfile::kCancelled ? kExitInterrupted : kExitBadInput};
    }
}

} // namespace cli
