#include "cli/locked_input.h"

#include "audiofile/file_error.h"
#include "cli/cli_error.h"
#include "cli/file_failure.h"
#include "cli/separate_files.h"

#include <sys/stat.h>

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
    // The same file as when the output was looked at, or by its name now
    // (another run may have replaced it since).
    const bool edited = toFile && (outfile::SameFile(output->Target(), path) ||
                                   NameTheSameFile({"-o", output->Path()}, {"--into", path}));
    const bool copiedInto = toFile && !edited && output->Target().identity.exists &&
                            output->Target().kind == outfile::OutputKind::InPlace;
    const bool intoInPlace =
        output != nullptr && output->Target().kind == outfile::OutputKind::InPlace;
    for (;;) {
        LockedInput read;
        read.lock = std::make_unique<outfile::FileLock>();
        std::unique_ptr<outfile::FileLock> outputLock;
        if (copiedInto) {
            outputLock = std::make_unique<outfile::FileLock>();
            const std::string& target = output->Target().path;
            const bool outputFirst = KeyOf(target) < KeyOf(path);
            if (outputFirst) {
                ThrowIfFailed(outputLock->AcquireFile(target, outfile::FileUse::WriteInPlace));
            }
            ThrowIfFailed(read.lock->AcquireFile(path, outfile::FileUse::Read));
            if (!outputFirst) {
                ThrowIfFailed(outputLock->AcquireFile(target, outfile::FileUse::WriteInPlace));
            }
        } else {
            ThrowIfFailed(read.lock->AcquireFile(path, !edited ? outfile::FileUse::Read
                                                       : intoInPlace
                                                           ? outfile::FileUse::WriteInPlace
                                                           : outfile::FileUse::Replace));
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
            read.inPlace = !intoInPlace;
            output->HoldLock(std::move(read.lock));
        } else if (outputLock != nullptr) {
            output->HoldLock(std::move(outputLock));
        }
        return read;
    }
}

AudioFileSamples::AudioFileSamples(const std::string& path) {
    ThrowIfFailed(lock_.AcquireFile(path, outfile::FileUse::Read));
    // The file locked, whatever becomes of its name.
    file_ = std::make_unique<audiofile::FileSamples>(path, lock_.Descriptor());
}

} // namespace cli
