#include "cli/temporary_file.h"

#include "cli/cli_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace cli {

namespace {

// SIGPIPE too: a reader of standard error that went away ends the run on the
// next warning (where standard output or a FIFO is the result, it is ignored).
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// The file to remove if a signal ends the process; only async-signal-safe
// calls touch it in the handler.
char pendingPath[4096] = {};

void WriteMessage(const char* text) {
    const ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

extern "C" void RemovePendingAndStop(int signalNumber) {
    if (pendingPath[0] != '\0') {
        unlink(pendingPath);
        pendingPath[0] = '\0';
        WriteMessage("\ncvnsyn: interrupted; nothing written\n");
    }
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void InstallHandlers() {
    struct sigaction action = {};
    action.sa_handler = RemovePendingAndStop;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kEndingSignals) {
        sigaddset(&action.sa_mask, signalNumber);
    }
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kEndingSignals) {
        struct sigaction current = {};
        sigaction(signalNumber, nullptr, &current);
        // A signal the shell had ignored (a background job's SIGINT) stays ignored.
        if (current.sa_handler != SIG_IGN) {
            sigaction(signalNumber, &action, nullptr);
        }
    }
}

} // namespace

HeldSignals::HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int signalNumber : kEndingSignals) {
        sigaddset(&held, signalNumber);
    }
    sigprocmask(SIG_BLOCK, &held, &saved_);
}

HeldSignals::~HeldSignals() {
    sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

TemporaryFile CreateTemporaryFile(const std::string& folder, const std::string& what) {
    std::string pattern = folder + "/.cvnsyn-XXXXXX";
    if (pattern.size() >= sizeof pendingPath) {
        throw CliError{"cannot write " + what + ": the folder's name is too long"};
    }
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    TemporaryFile file;
    {
        HeldSignals held;
        InstallHandlers();
        file.fd = mkostemp(name.data(), O_CLOEXEC);
        if (file.fd < 0) {
            throw CliError{"cannot write " + what + ": " + std::strerror(errno)};
        }
        std::memcpy(pendingPath, name.data(), name.size());
    }
    file.path = name.data();
    return file;
}

void RemoveTemporaryFile(TemporaryFile& file) {
    HeldSignals held;
    if (file.fd >= 0) {
        close(file.fd);
        file.fd = -1;
    }
    if (!file.path.empty()) {
        unlink(file.path.c_str());
        file.path.clear();
        pendingPath[0] = '\0';
    }
}

int RenameTemporaryFile(TemporaryFile& file, const std::string& target) {
    HeldSignals held;
    if (std::rename(file.path.c_str(), target.c_str()) != 0) {
        return errno;
    }
    file.path.clear();
    pendingPath[0] = '\0';
    return 0;
}

void KeepTemporaryFile(TemporaryFile& file) {
    HeldSignals held;
    file.path.clear();
    pendingPath[0] = '\0';
}

} // namespace cli
