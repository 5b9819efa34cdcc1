/*
 * Sends a label table to standard output or to a named file; both routes use one generator,
 * audiofile::WriteLabelsContent, and differ in the sink that takes its pieces.
 */
#include "cli/render/labels_file.h"

#include "audiofile/label_track.h"
#include "outfile/content_output.h"
#include "standin/progress/progress_display.h"

#include <cstdio>

namespace cli {

std::string WriteLabels(const std::string& path, const LabelTable& labels, uint32_t sampleRate) {
    if (path == "-") {
        const bool written =
            audiofile::WriteLabelsContent(path, labels, sampleRate, [](const std::string& piece) {
                return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
            });
        // stdout is buffered, so a full disk may show only at the flush; without it a lost tail
        // would count as written.
        if (!written || std::fflush(stdout) != 0) {
            return "cannot write the labels to standard output";
        }
        return "";
    }
    return outfile::WriteContentOutput(
               path, ".cvnsyn-",
               [&](const outfile::PieceWriter& write) {
                   return audiofile::WriteLabelsContent(path, labels, sampleRate, write);
               },
               standin::ProgressInterrupted)
        .message;
}

} // namespace cli
