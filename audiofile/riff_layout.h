// The one walk of a RIFF-family file's chunks (RIFF/WAVE, its big-endian form
// RIFX, RF64 and Wave64): where its fmt and data chunks are and what else it
// holds, bounded by the file's own size. Everything cvnsyn reads of such a
// file follows from this walk: libsndfile decodes only the fmt and data chunks
// found here (audiofile/riff_source.h), and the markers and carried chunks come from
// the chunks it visits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace audiofile {

enum class RiffKind { Riff, Rifx, Rf64, Wave64 };

// One chunk of the file's top level: its id (a Wave64 chunk by the first four
// bytes of its GUID when the GUID is one of the standard ones, such as "fmt ",
// "data", "list" or "junk", else "????"),
// where its body starts and how many of its bytes the file holds (its size,
// cut to the end of the file; an RF64 chunk sized by the ds64 chunk).
struct RiffChunkSpan {
    std::string id;
    uint64_t offset = 0;
    uint64_t bytes = 0;
};

struct RiffLayout {
    RiffKind kind = RiffKind::Riff;
    bool haveFormat = false;
    bool haveData = false;
    RiffChunkSpan format;   // the first fmt chunk
    RiffChunkSpan data;     // the first data chunk
    int32_t dataChunks = 0; // how many the top level holds
};

// Walks the chunks of the regular file open as `fd` (named `path` in messages;
// read with pread, so its position stays), calling `visit` for each in order.
// The walk ends at the end of the file or where no chunk id stands. False when
// the file is not of the RIFF family (nothing visited); throws FileError when
// it cannot be read.
bool WalkRiffFile(int fd, const std::string& path, RiffLayout* layout,
                  const std::function<void(const RiffChunkSpan&)>& visit);

} // namespace audiofile
