#include "cli/locked_input.h"

#include "audiofile/file_error.h"
#include "cli/cli_error.h"
#include "cli/file_failure.h"

#include <sys/stat.h>

#include <tuple>
#include <utility>

namespace cli {

namespace {

// The device and inode of a file, for the order in which locks are taken.
std::pair<dev_t, ino_t> KeyOf(const std::string& path) {
    struct stat status = {};
    stat(path.c_str(), &status);
    return {status.st_dev, status.st_ino};
}

} // namespace

LockedInput ReadLockedInput(const std::string& path, OutputFile* output) {
    const bool toFile = output != nullptr && !output->ToStandardOutput();
    const bool edited = toFile && outfile::SameFile(output->Target(), path);
    const bool copiedInto = toFile && !edited && output->Target().identity.exists &&
                            output->Target().kind == outfile::OutputKind::InPlace;
    for (;;) {
        LockedInput read;
        read.lock = std::make_unique<outfile::FileLock>();
        std::unique_ptr<outfile::FileLock> outputLock;
        if (copiedInto) {
            outputLock = std::make_unique<outfile::FileLock>();
            const std::string& target = output->Target().path;
            const bool outputFirst = KeyOf(target) < KeyOf(path);
            if (outputFirst) {
                ThrowIfFailed(outputLock->AcquireFile(target, outfile::LockKind::Exclusive));
            }
            ThrowIfFailed(read.lock->AcquireFile(path, outfile::LockKind::Shared));
            if (!outputFirst) {
                ThrowIfFailed(outputLock->AcquireFile(target, outfile::LockKind::Exclusive));
            }
        } else {
            ThrowIfFailed(read.lock->AcquireFile(path, edited ? outfile::LockKind::Exclusive
                                                              : outfile::LockKind::Shared));
        }
        try {
            read.input = audiofile::ReadAudioFile(path);
        } catch (const audiofile::FileError& error) {
            throw CliError{error.message};
        }
        if (read.lock->Descriptor() >= 0 && !read.lock->Holds(read.input.fd)) {
            continue; // renamed over between the lock and the read: again
        }
        if (edited) {
            read.inPlace = output->Target().kind != outfile::OutputKind::InPlace;
            output->HoldLock(std::move(read.lock));
        } else if (outputLock != nullptr) {
            output->HoldLock(std::move(outputLock));
        }
        return read;
    }
}

} // namespace cli
