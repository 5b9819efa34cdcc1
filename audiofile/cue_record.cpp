/*
 * Packs markers into one block of bytes, the count first and the cue points after it. Points are
 * gathered before the count is written, because markers at negative frames are left out and the
 * total is known only at the end.
 */
#include "audiofile/cue_record.h"

#include <sndfile.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace audiofile {

namespace {

// A name cut to at most `bytes`, not inside a UTF-8 sequence.
std::string CutName(std::string_view name, size_t bytes) {
    if (name.size() <= bytes) {
        return std::string(name);
    }
    size_t end = bytes;
    // `name[end]` is the first byte left out; while it continues a sequence, the cut moves back.
    // The bytes 61 C3 A9 cut to 2 leave only 61.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(name.substr(0, end));
}

} // namespace

std::vector<unsigned char> CueRecord(const MarkerSequence& markers, size_t count,
                                     size_t nameBytes) {
    std::vector<SF_CUE_POINT> points;
    for (size_t i = 0; i < markers.Count(); ++i) {
        const int32_t frame = markers.Frame(i);
        // Skipped before the limit is checked, so such a marker uses up neither a place nor a
        // number.
        if (frame < 0) {
            continue;
        }
        if (points.size() == count) {
            break;
        }
        SF_CUE_POINT point = {};
        point.indx = static_cast<int32_t>(points.size() + 1);
        point.position = static_cast<uint32_t>(frame);
        point.fcc_chunk = 0x61746164; // "data", little-endian
        point.sample_offset = static_cast<uint32_t>(frame);
        std::snprintf(point.name, sizeof point.name, "%s",
                      CutName(markers.Name(i), nameBytes).c_str());
        points.push_back(point);
    }
    const uint32_t total = static_cast<uint32_t>(points.size());
    // With no points, the record is just the four bytes of a zero count.
    std::vector<unsigned char> record(sizeof total + points.size() * sizeof(SF_CUE_POINT));
    std::memcpy(record.data(), &total, sizeof total);
    if (!points.empty()) {
        std::memcpy(record.data() + sizeof total, points.data(),
                    points.size() * sizeof(SF_CUE_POINT));
    }
    return record;
}

} // namespace audiofile
