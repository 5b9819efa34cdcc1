// What every operation of outfile/ reports: done, or the system's error number
// with a sentence for the user that names the file ("cannot write out.wav: No
// space left on device"). No exceptions: the preset store runs inside the
// stand-in's host libraries, cvnsyn turns a failure into its own error.
#pragma once

#include <cerrno>
#include <string>

namespace outfile {

// The error number of a run that the user cancelled (a Ctrl-C while waiting
// for a reader or streaming): not a fault of the file.
constexpr int kCancelled = -1;

struct FileResult {
    int error = 0;       // errno of the failure; kCancelled; 0: done
    std::string message; // empty when done

    bool Ok() const { return error == 0; }
};

inline FileResult Done() {
    return {};
}

inline FileResult Failure(int error, std::string message) {
    return {error != 0 ? error : EIO, std::move(message)};
}

} // namespace outfile
