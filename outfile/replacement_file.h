// The replacement file: the temporary file that new content is written into
// before it replaces anything. Where the file system can, it has no name
// until it is committed (O_TMPFILE): whatever ends the process, SIGKILL and a
// crash included, it leaves nothing behind. Elsewhere it is
// "FOLDER/PREFIXxxxxxx", created exclusively and removed on every way out
// that can be caught: a return, an error, or a signal whose default ends the
// process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1,
// SIGUSR2, SIGXFSZ, SIGXCPU, SIGVTALRM, SIGPROF). The signals are held while
// the file is created, named, renamed or removed, so that no signal finds it
// half-recorded. POSIX only.
#pragma once

#include "outfile/file_result.h"

#include <signal.h>

#include <string>

namespace outfile {

struct ReplacementFile {
    std::string folder; // where it is, and where it gets its name
    std::string prefix; // of its name in the folder
    std::string path;   // its name; empty while it has none
    int fd = -1;        // -1: no file
    int slot = -1;      // of the signal handler's list of files to remove
};

// A new file in `folder` of mode 0600, open for reading and writing; `what`
// names the file it is for in the message when the folder takes none.
FileResult CreateReplacementFile(const std::string& folder, const std::string& prefix,
                                 const std::string& what, ReplacementFile* file);
// Closes and removes it; nothing when there is none.
void RemoveReplacementFile(ReplacementFile* file);
// Gives a file without a name one in its folder (removed on the ways out
// above); nothing for a named one.
FileResult NameReplacementFile(ReplacementFile* file, const std::string& what);
// Renames it over `target` (a file without a name gets one first); on failure
// it stays temporary. Its descriptor stays open.
FileResult RenameReplacementFile(ReplacementFile* file, const std::string& target,
                                 const std::string& what);
// Leaves a named file where it is, no longer removed at exit (for a message
// that names it).
void KeepReplacementFile(ReplacementFile* file);

// What an ending signal prints on standard error when it removes a temporary
// file (a program's own words, "prog: interrupted; nothing written\n"); none
// by default.
void SetSignalNote(const char* note);

// Holds the ending signals above for its lifetime: what runs in between is
// not cut short (they are delivered at the end).
class HeldSignals {
  public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

  private:
    sigset_t saved_;
};

// Whether CreateReplacementFile tries a file without a name first (tests turn
// it off to see the named file's ways out).
void UseUnnamedTemporaryFiles(bool use);

} // namespace outfile
