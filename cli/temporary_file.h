// The run's temporary output file: created exclusively in a folder and removed
// on every way out of the process: a return, an error, or a signal that ends
// it (SIGINT, SIGTERM, SIGHUP, SIGQUIT; while the render runs, SIGINT is a
// cancel instead, and the error path removes the file). The signals are held
// while the file is created, renamed or removed, so that no signal finds it
// half-recorded.
#pragma once

#include <signal.h>

#include <string>

namespace cli {

struct TemporaryFile {
    std::string path; // empty: none
    int fd = -1;
};

// A new file "FOLDER/.cvnsyn-XXXXXX" open for reading and writing; throws
// CliError("cannot write " + what + ": ...") when the folder takes none.
TemporaryFile CreateTemporaryFile(const std::string& folder, const std::string& what);
// Closes and removes it; nothing when there is none.
void RemoveTemporaryFile(TemporaryFile& file);
// Renames it onto `target` (signals held, so it is either there or removed);
// returns 0 or the errno of the failure (the file then stays temporary).
int RenameTemporaryFile(TemporaryFile& file, const std::string& target);
// Leaves it where it is, no longer removed at exit (for a message that names it).
void KeepTemporaryFile(TemporaryFile& file);

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT for its lifetime: what runs in
// between is not cut short (they are delivered at the end).
class HeldSignals {
  public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

  private:
    sigset_t saved_;
};

} // namespace cli
