#include "outfile/replacement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace outfile {

namespace {

// The signals whose default action ends the process and that a process may
// catch. SIGPIPE too: a reader of standard error that went away ends the run
// on the next warning.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,   SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGXFSZ, SIGXCPU, SIGVTALRM, SIGPROF};
// The first of them that a person or the system sends to end a program: their
// handler is ours whatever the program had set. The others (timers, user
// signals, limits) keep a handler the program set for them itself.
constexpr size_t kStopSignals = 5;
constexpr size_t kMaxPath = 4096;
constexpr int kNameAttempts = 100;
constexpr char kNameLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// What the handler removes: only async-signal-safe calls touch these there.
// A slot per temporary file that exists (the result and a preset store's at
// once), holding its name or "".
constexpr int kSlots = 4;
char pendingPaths[kSlots][kMaxPath] = {};
volatile sig_atomic_t slotUsed[kSlots] = {};
char signalNote[256] = {};
bool useUnnamed = true;

void WriteNote() {
    const ssize_t ignored = write(STDERR_FILENO, signalNote, std::strlen(signalNote));
    (void)ignored;
}

extern "C" void RemovePendingAndStop(int signalNumber) {
    bool removed = false;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (slotUsed[slot] != 0) {
            if (pendingPaths[slot][0] != '\0') {
                unlink(pendingPaths[slot]);
            }
            slotUsed[slot] = 0;
            removed = true;
        }
    }
    if (removed) {
        WriteNote();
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
    for (size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i) {
        struct sigaction current = {};
        sigaction(kEndingSignals[i], nullptr, &current);
        // A signal the shell had ignored (a background job's SIGINT) stays
        // ignored.
        const bool ownHandler = (current.sa_flags & SA_SIGINFO) != 0 ||
                                (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN &&
                                 current.sa_handler != RemovePendingAndStop);
        if (current.sa_handler != SIG_IGN && (i < kStopSignals || !ownHandler)) {
            sigaction(kEndingSignals[i], &action, nullptr);
        }
    }
}

FileResult CannotWrite(const std::string& what, int error) {
    return Failure(error, "cannot write " + what + ": " + std::strerror(error));
}

// Signals held by the caller.
int TakeSlot() {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (slotUsed[slot] == 0) {
            pendingPaths[slot][0] = '\0';
            slotUsed[slot] = 1;
            return slot;
        }
    }
    return -1;
}

void SetPending(const ReplacementFile& file) {
    if (file.slot >= 0) {
        std::memcpy(pendingPaths[file.slot], file.path.c_str(), file.path.size() + 1);
    }
}

void ReleaseSlot(ReplacementFile* file) {
    if (file->slot >= 0) {
        pendingPaths[file->slot][0] = '\0';
        slotUsed[file->slot] = 0;
        file->slot = -1;
    }
}

// A file of the folder without a name, or -1.
int OpenUnnamed(const std::string& folder) {
#if defined(O_TMPFILE)
    if (!useUnnamed || access("/proc/self/fd", X_OK) != 0) {
        return -1; // linking it into place needs its /proc name
    }
    return open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#else
    (void)folder;
    return -1;
#endif
}

// Links the unnamed file `fd` at `name`; 0 or errno.
int LinkUnnamed(int fd, const std::string& name) {
#if defined(AT_EMPTY_PATH)
    if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    if (errno == EEXIST) {
        return errno;
    }
#endif
    // Without the capability to link a descriptor: by its /proc name.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                          : errno;
}

// A name in the folder that nothing has, for the unnamed file; "" on failure
// (`error` says why).
std::string LinkUnderNewName(const ReplacementFile& file, int* error) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        unsigned char random[6] = {};
        if (getentropy(random, sizeof random) != 0) {
            *error = errno;
            return "";
        }
        std::string name = file.folder + "/" + file.prefix;
        for (unsigned char byte : random) {
            name += kNameLetters[byte % (sizeof kNameLetters - 1)];
        }
        *error = LinkUnnamed(file.fd, name);
        if (*error == 0) {
            return name;
        }
        if (*error != EEXIST) {
            return "";
        }
    }
    return "";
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

void SetSignalNote(const char* note) {
    HeldSignals held; // no signal prints half of the note
    std::snprintf(signalNote, sizeof signalNote, "%s", note);
}

void UseUnnamedTemporaryFiles(bool use) {
    useUnnamed = use;
}

FileResult CreateReplacementFile(const std::string& folder, const std::string& prefix,
                                 const std::string& what, ReplacementFile* file) {
    const std::string pattern = folder + "/" + prefix + "XXXXXX";
    if (pattern.size() >= kMaxPath) {
        return CannotWrite(what, ENAMETOOLONG);
    }
    ReplacementFile created;
    created.folder = folder;
    created.prefix = prefix;
    HeldSignals held;
    InstallHandlers();
    created.slot = TakeSlot();
    created.fd = OpenUnnamed(folder);
    // A named file is removed by the handler, so only one with a slot.
    if (created.fd < 0 && created.slot >= 0) {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        created.fd = mkostemp(name.data(), O_CLOEXEC);
        if (created.fd >= 0) {
            created.path = name.data();
            SetPending(created);
        }
    }
    if (created.fd < 0) {
        const int error = created.slot >= 0 ? errno : EMFILE;
        ReleaseSlot(&created);
        return CannotWrite(what, error);
    }
    *file = std::move(created);
    return Done();
}

void RemoveReplacementFile(ReplacementFile* file) {
    HeldSignals held;
    if (file->fd >= 0) {
        close(file->fd);
        file->fd = -1;
    }
    if (!file->path.empty()) {
        unlink(file->path.c_str());
        file->path.clear();
    }
    ReleaseSlot(file);
}

FileResult NameReplacementFile(ReplacementFile* file, const std::string& what) {
    if (!file->path.empty()) {
        return Done();
    }
    HeldSignals held;
    if (file->slot < 0) {
        return CannotWrite(what, EMFILE); // a name nothing would remove
    }
    int error = 0;
    const std::string name = LinkUnderNewName(*file, &error);
    if (name.empty()) {
        return CannotWrite(what, error);
    }
    file->path = name;
    SetPending(*file);
    return Done();
}

FileResult RenameReplacementFile(ReplacementFile* file, const std::string& target,
                                 const std::string& what) {
    HeldSignals held; // the name made here is renamed before any signal ends the run
    FileResult result = NameReplacementFile(file, what);
    if (!result.Ok()) {
        return result;
    }
    if (std::rename(file->path.c_str(), target.c_str()) != 0) {
        return CannotWrite(what, errno);
    }
    file->path.clear();
    ReleaseSlot(file);
    return Done();
}

void KeepReplacementFile(ReplacementFile* file) {
    HeldSignals held;
    file->path.clear();
    ReleaseSlot(file);
}

} // namespace outfile
