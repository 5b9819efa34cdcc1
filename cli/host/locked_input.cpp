/*
 * Locks an input file in the mode that the run's output calls for, reads it, and checks that the
 * file read is still the one locked. The lock then goes to whoever needs it longest: the
 * OutputFile when the result goes to the same file, otherwise the returned LockedInput. Files that
 * are only played or drawn take a simpler path, with a read lock held by the object itself.
 */
#include "cli/host/locked_input.h"

#include "audiofile/file_error.h"
#include "cli/cli_error.h"
#include "cli/host/file_failure.h"
#include "outfile/locks_in_order.h"
#include "outfile/separate_files.h"

#include <utility>

namespace cli {

LockedInput ReadLockedInput(const std::string& path, OutputFile* output) {
    const bool toFile = output != nullptr && !output->ToStandardOutput();
    // The same file as when the output was looked at, or by its name now
    // (another run may have replaced it since).
    const bool edited =
        toFile && (outfile::SameFile(output->Target(), path) ||
                   outfile::NameTheSameFile({"-o", output->Path()}, {"--into", path}));
    const bool copiedInto = toFile && !edited && output->Target().identity.exists &&
                            output->Target().kind == outfile::OutputKind::InPlace;
    // Consulted only when edited is true, to choose between WriteInPlace and Replace.
    const bool intoInPlace =
        output != nullptr && output->Target().kind == outfile::OutputKind::InPlace;
    // Each pass starts with new lock objects, so a retry lets go of the locks of the pass before.
    for (;;) {
        LockedInput read;
        read.lock = std::make_unique<outfile::FileLock>();
        std::unique_ptr<outfile::FileLock> outputLock;
        if (copiedInto) {
            outputLock = std::make_unique<outfile::FileLock>();
            ThrowIfFailed(outfile::AcquireInOrder(
                {read.lock.get(), path, outfile::FileUse::Read},
                {outputLock.get(), output->Target().path, outfile::FileUse::WriteInPlace}));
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
        // A negative descriptor means there is no locked file to compare with, and the input is
        // accepted as read.
        if (read.lock->Descriptor() >= 0 && !read.lock->Holds(read.input.fd)) {
            continue; // renamed over between the lock and the read: again
        }
        if (edited) {
            read.inPlace = !intoInPlace;
            // Leaves read.lock null, so LoadSamples gets no lock to hold and the output keeps it
            // until its commit or discard.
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
