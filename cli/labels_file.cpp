/*
 * Checks where a label file can go and later writes it there. CheckLabelsPath and WriteLabels
 * share one resolving helper, so both refuse a path by the same tests, the first with an
 * exception, the second with a returned message. The content arrives in pieces, which go to
 * standard output or into a replacement file that is placed once no write has failed.
 */
#include "cli/labels_file.h"

#include "cli/cli_error.h"
#include "cli/label_table.h"
#include "outfile/output_target.h"
#include "outfile/replacement_file.h"
#include "outfile/write_fully.h"
#include "standin/progress/progress_display.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cli {

namespace {

// The target the labels go to, or why they cannot ("" when they can).
std::string ResolveLabelsTarget(const std::string& path, outfile::OutputTarget* target) {
    const outfile::FileResult resolved = outfile::ResolveOutputTarget(path, target);
    if (!resolved.Ok()) {
        return resolved.message;
    }
    // Only a Replace target has its folder tested: putting a new entry into a directory takes both
    // write and search permission on it.
    if (target->kind == outfile::OutputKind::Replace &&
        access(target->folder.c_str(), W_OK | X_OK) != 0) {
        return "cannot write in " + target->folder + ": " + std::strerror(errno);
    }
    return "";
}

} // namespace

void CheckLabelsPath(const std::string& path) {
    if (path == "-") {
        return;
    }
    outfile::OutputTarget target;
    const std::string error = ResolveLabelsTarget(path, &target);
    if (!error.empty()) {
        throw CliError{"--labels: " + error};
    }
}

std::string WriteLabels(const std::string& path, const LabelTable& labels, uint32_t sampleRate) {
    if (path == "-") {
        const bool written =
            WriteLabelsContent(path, labels, sampleRate, [](const std::string& piece) {
                return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
            });
        // fwrite may only have filled the buffer, so a full disk can show first in the flush.
        if (!written || std::fflush(stdout) != 0) {
            return "cannot write the labels to standard output";
        }
        return "";
    }
    outfile::OutputTarget target;
    const std::string error = ResolveLabelsTarget(path, &target);
    if (!error.empty()) {
        return error;
    }
    outfile::ReplacementFile file;
    outfile::FileResult result =
        outfile::CreateReplacementFile(target.folder, ".cvnsyn-", path, &file);
    if (!result.Ok()) {
        return result.message;
    }
    // The callback can answer only true or false, so the error number is kept here for the
    // message; 0 means that no write failed.
    int failed = 0;
    WriteLabelsContent(path, labels, sampleRate, [&file, &failed](const std::string& piece) {
        uint64_t written = 0;
        failed = outfile::WriteFully(file.fd, reinterpret_cast<const unsigned char*>(piece.data()),
                                     piece.size(), nullptr, written);
        return failed == 0;
    });
    // PlaceOutput runs only when failed is 0, so a half-written file is not put in the target's
    // place.
    result = failed != 0
                 ? outfile::Failure(failed, "cannot write " + path + ": " + std::strerror(failed))
                 : outfile::PlaceOutput(target, &file, standin::ProgressInterrupted);
    outfile::RemoveReplacementFile(&file); // gone already unless it failed
    return result.message;
}

} // namespace cli
