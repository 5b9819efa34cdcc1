#include "audiofile/wave_chunks.h"

#include "audiofile/chunk_bytes.h"
#include "audiofile/file_error.h"
#include "audiofile/riff_layout.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <utility>

namespace audiofile {

namespace {

// Chunks carried in all; a larger chunk is named in a warning instead.
constexpr uint64_t kMaxCarriedBytes = uint64_t{64} << 20;
constexpr uint32_t kCuePointBytes = 24;

// Chunks that describe the samples as the file held them, or pad it out:
// each result writes its own.
const char* const kFormatChunks[] = {"fmt ", "data", "ds64", "fact", "PEAK",
                                     "JUNK", "junk", "PAD ", "pad ", "FLLR"};

void PutChunk(std::vector<unsigned char>& out, const std::string& id,
              const std::vector<unsigned char>& data) {
    out.insert(out.end(), id.begin(), id.end());
    AppendLittleWord(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() % 2 != 0) {
        out.push_back(0); // chunks start on even bytes
    }
}

bool IsFormatChunk(const std::string& id) {
    for (const char* known : kFormatChunks) {
        if (id == known) {
            return true;
        }
    }
    return false;
}

// Text up to its terminating zero, or to the end of what there is.
std::string Text(const unsigned char* bytes, size_t count) {
    size_t length = 0;
    while (length < count && bytes[length] != 0) {
        ++length;
    }
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

// A list type as a message shows it: a byte that is no printable character
// becomes '?'.
std::string Printable(const std::string& type) {
    std::string shown;
    for (const char c : type) {
        shown += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return shown;
}

// A word of a chunk's body: little-endian, big-endian in a RIFX file.
uint32_t BodyWord(const unsigned char* bytes, bool big) {
    return big ? BigWord(bytes) : LittleWord(bytes);
}

// The points the chunk holds, whatever its count says; returns how many of
// them lie at frame 2^31 or beyond, where no edit reaches (not read).
uint64_t ReadCuePoints(const std::vector<unsigned char>& cue, std::vector<Marker>& markers,
                       bool big) {
    if (cue.size() < 4) {
        return 0;
    }
    // The count is not trusted: a chunk holds the points that fit in it.
    const uint64_t points = (cue.size() - 4) / kCuePointBytes;
    markers.reserve(markers.size() + static_cast<size_t>(points));
    uint64_t beyond = 0;
    for (uint64_t i = 0; i < points; ++i) {
        const unsigned char* point = cue.data() + 4 + i * kCuePointBytes;
        const uint32_t sampleOffset = BodyWord(point + 20, big);
        if (sampleOffset > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
            ++beyond;
            continue;
        }
        Marker marker{static_cast<int32_t>(sampleOffset), {}};
        marker.id = BodyWord(point, big);
        markers.push_back(marker);
    }
    return beyond;
}

// The sub-chunks of a LIST chunk's data (after its type), bounded by it.
template <typename Visit>
void ForEachSubChunk(const std::vector<unsigned char>& list, Visit visit, bool big = false) {
    size_t at = 4;
    while (at + 8 <= list.size()) {
        const std::string id(reinterpret_cast<const char*>(list.data() + at), 4);
        const uint64_t size = BodyWord(list.data() + at + 4, big);
        const size_t body = at + 8;
        const size_t available =
            static_cast<size_t>(size < list.size() - body ? size : list.size() - body);
        visit(id, list.data() + body, available);
        const uint64_t next = body + size + (size & 1);
        if (next >= list.size()) {
            return;
        }
        at = static_cast<size_t>(next);
    }
}

// Whether a LIST chunk's data is its type and then sub-chunks that fill it
// exactly (the last one's pad byte may be left out), each of a printable id
// that is no list type of its own, nor "data": what every reader walks alike. Anything
// else is not carried as it is.
bool IsWellFormedList(const std::vector<unsigned char>& list) {
    if (list.size() < 4) {
        return false;
    }
    size_t at = 4;
    while (at < list.size()) {
        if (at + 8 > list.size() || !IsChunkId(list.data() + at)) {
            return false;
        }
        const std::string id(reinterpret_cast<const char*>(list.data() + at), 4);
        const uint64_t size = LittleWord(list.data() + at + 4);
        // A list holding a "data" sub-chunk is one libsndfile reads no audio
        // beside (it takes it for the file's own).
        if (id == "INFO" || id == "adtl" || id == "LIST" || id == "data" ||
            size > list.size() - (at + 8)) {
            return false;
        }
        at += static_cast<size_t>(8 + size + (size & 1));
    }
    return true;
}

void ReadList(const std::vector<unsigned char>& list, std::vector<Marker>& markers,
              CarriedMetadata& metadata, bool big) {
    if (list.size() < 4) {
        return;
    }
    const std::string type(reinterpret_cast<const char*>(list.data()), 4);
    if (type == "INFO") {
        ForEachSubChunk(
            list,
            [&](const std::string& id, const unsigned char* data, size_t size) {
                const int stringType = StringTypeOf(id);
                if (stringType != 0) {
                    metadata.strings.emplace_back(stringType, Text(data, size));
                } else {
                    metadata.infoOnly.push_back(id);
                }
            },
            big);
    } else if (type == "adtl") {
        std::unordered_map<uint32_t, size_t> byId;
        for (size_t i = 0; i < markers.size(); ++i) {
            byId.emplace(markers[i].id, i);
        }
        ForEachSubChunk(
            list,
            [&](const std::string& id, const unsigned char* data, size_t size) {
                if (id != "labl" || size < 4) {
                    metadata.markerNotes = true;
                    return;
                }
                const auto found = byId.find(BodyWord(data, big));
                if (found != byId.end()) {
                    markers[found->second].name = Text(data + 4, size - 4);
                }
            },
            big);
    }
}

} // namespace

bool ReadWaveMetadata(int fd, const std::string& path, std::vector<Marker>& markers,
                      CarriedMetadata& metadata) {
    std::vector<Marker> found;
    std::vector<std::vector<unsigned char>> lists;
    uint64_t carried = 0;
    uint64_t beyond = 0; // cue points past any edit
    RiffLayout layout;
    const bool riff = WalkRiffFile(fd, path, &layout, [&](const RiffChunkSpan& chunk) {
        if (IsFormatChunk(chunk.id) || (layout.kind == RiffKind::Wave64 && chunk.id == "levl")) {
            return;
        }
        if (layout.kind == RiffKind::Wave64) {
            // Its chunks have GUIDs and sizes of their own, which no result
            // takes as they are.
            metadata.dropped.push_back(chunk.id == "????"
                                           ? std::string("a Wave64 chunk of a GUID of its own")
                                           : "the Wave64 chunk '" + chunk.id + "'");
            return;
        }
        const bool big = layout.kind == RiffKind::Rifx;
        if (big && chunk.id != "cue " && chunk.id != "LIST") {
            // What a big-endian chunk's body holds is the chunk's own.
            metadata.dropped.push_back("the chunk '" + chunk.id + "' (of a big-endian RIFX file)");
            return;
        }
        if (carried + chunk.bytes > kMaxCarriedBytes) {
            metadata.dropped.push_back("the chunk '" + chunk.id + "' (" +
                                       std::to_string(chunk.bytes) + " bytes, too large to carry)");
            return;
        }
        std::vector<unsigned char> data(static_cast<size_t>(chunk.bytes));
        ReadFileBytes(fd, path, chunk.offset, data.data(), data.size());
        carried += chunk.bytes;
        if (chunk.id == "cue ") {
            // A later cue chunk stands for the earlier one, as libsndfile reads it.
            found.clear();
            beyond = ReadCuePoints(data, found, big);
        } else if (big) {
            const std::string type =
                data.size() >= 4 ? std::string(data.begin(), data.begin() + 4) : "";
            if (type == "INFO" || type == "adtl") {
                lists.push_back(data); // read, and written anew in a result's byte order
            } else {
                metadata.dropped.push_back("the LIST chunk '" + Printable(type) +
                                           "' (of a big-endian RIFX file)");
            }
        } else if (chunk.id == "smpl") {
            metadata.positioned.push_back({chunk.id, std::move(data)});
        } else {
            if (chunk.id == "LIST") {
                lists.push_back(data);
                if (!IsWellFormedList(data)) {
                    // What can be read of it is carried as read (texts and names).
                    const std::string type(
                        data.begin(),
                        data.begin() + static_cast<ptrdiff_t>(std::min<size_t>(4, data.size())));
                    metadata.dropped.push_back("the damaged LIST chunk '" + Printable(type) +
                                               "' (" + std::to_string(data.size()) +
                                               " bytes; what could be read of it is kept)");
                    return;
                }
            }
            metadata.chunks.push_back({chunk.id, std::move(data)});
        }
    });
    if (!riff) {
        return false;
    }
    for (const std::vector<unsigned char>& list : lists) {
        ReadList(list, found, metadata, layout.kind == RiffKind::Rifx);
    }
    if (beyond != 0) {
        metadata.dropped.push_back(std::to_string(beyond) +
                                   " cue point(s) at frame 2^31 or beyond, past any edit");
    }
    markers = std::move(found);
    return true;
}

std::vector<unsigned char> WaveMetadataChunks(const std::vector<Marker>& markers,
                                              const CarriedMetadata& metadata) {
    std::vector<unsigned char> out;
    // Each point keeps its id (the adtl list carried refers to them); one
    // without, or repeating an earlier one, gets a new id of its own, which
    // neither a marker nor a carried adtl list names. Sorted vectors rather
    // than sets: a file may hold millions of points.
    std::vector<uint32_t> reserved;
    // The name a carried adtl list gives each id (the last, as a reader takes it).
    std::vector<std::pair<uint32_t, std::string>> labelled;
    reserved.reserve(markers.size());
    for (const Marker& marker : markers) {
        reserved.push_back(marker.id);
    }
    for (const RiffChunk& chunk : metadata.chunks) {
        if (chunk.id == "LIST" && chunk.data.size() >= 4 &&
            std::memcmp(chunk.data.data(), "adtl", 4) == 0) {
            ForEachSubChunk(
                chunk.data, [&](const std::string& id, const unsigned char* data, size_t size) {
                    if (size >= 4) {
                        reserved.push_back(LittleWord(data));
                        if (id == "labl") {
                            labelled.emplace_back(LittleWord(data), Text(data + 4, size - 4));
                        }
                    }
                });
        }
    }
    std::stable_sort(labelled.begin(), labelled.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(reserved.begin(), reserved.end());
    reserved.erase(std::unique(reserved.begin(), reserved.end()), reserved.end());
    // The first point of each id keeps it.
    std::vector<std::pair<uint32_t, uint32_t>> byId; // id, index
    byId.reserve(markers.size());
    for (size_t i = 0; i < markers.size(); ++i) {
        if (markers[i].frame >= 0 && markers[i].id != 0) {
            byId.emplace_back(markers[i].id, static_cast<uint32_t>(i));
        }
    }
    std::sort(byId.begin(), byId.end());
    std::vector<bool> keepsId(markers.size(), false);
    for (size_t i = 0; i < byId.size(); ++i) {
        if (i == 0 || byId[i].first != byId[i - 1].first) {
            keepsId[byId[i].second] = true;
        }
    }
    std::vector<std::pair<uint32_t, uint32_t>>().swap(byId);
    uint32_t nextId = 1;
    std::vector<uint32_t> ids;
    std::vector<bool> kept; // the point has the id it came with
    ids.reserve(markers.size());
    // The cue chunk is written into `out` as it is made: its head, then the
    // count and the points, the count and size set at the end.
    uint64_t carriedBytes = 0;
    for (const RiffChunk& chunk : metadata.chunks) {
        carriedBytes += 9 + chunk.data.size();
    }
    out.reserve(static_cast<size_t>(12 + markers.size() * kCuePointBytes + carriedBytes));
    out.insert(out.end(), {'c', 'u', 'e', ' '});
    AppendLittleWord(out, 0);
    AppendLittleWord(out, 0);
    for (size_t i = 0; i < markers.size(); ++i) {
        const Marker& marker = markers[i];
        if (marker.frame < 0) {
            continue;
        }
        uint32_t id = marker.id;
        if (!keepsId[i]) {
            while (nextId == 0 || std::binary_search(reserved.begin(), reserved.end(), nextId)) {
                ++nextId;
            }
            id = nextId++;
        }
        ids.push_back(id);
        kept.push_back(keepsId[i]);
        AppendLittleWord(out, id);
        AppendLittleWord(out, static_cast<uint32_t>(marker.frame)); // position
        out.insert(out.end(), {'d', 'a', 't', 'a'});
        AppendLittleWord(out, 0);                                   // chunk start
        AppendLittleWord(out, 0);                                   // block start
        AppendLittleWord(out, static_cast<uint32_t>(marker.frame)); // sample offset
    }
    if (ids.empty()) {
        out.clear();
    } else {
        const uint32_t count = static_cast<uint32_t>(ids.size());
        const uint32_t size = 4 + count * kCuePointBytes;
        SetLittleWord(out.data() + 4, size);
        SetLittleWord(out.data() + 8, count);
    }
    bool haveInfo = false;
    for (const RiffChunk& chunk : metadata.chunks) {
        if (chunk.id == "LIST" && chunk.data.size() >= 4) {
            haveInfo = haveInfo || std::memcmp(chunk.data.data(), "INFO", 4) == 0;
        }
        PutChunk(out, chunk.id, chunk.data);
    }
    std::vector<unsigned char> info = {'I', 'N', 'F', 'O'};
    if (!haveInfo) {
        for (const auto& [type, text] : metadata.strings) {
            const std::string id = InfoIdOf(type);
            if (!id.empty()) {
                std::vector<unsigned char> value(text.begin(), text.end());
                value.push_back(0);
                PutChunk(info, id, value);
            }
        }
    }
    if (info.size() > 4) {
        PutChunk(out, "LIST", info);
    }
    // The names that no carried adtl list gives under the point's id (one
    // from a damaged list, which is not carried, among them).
    std::vector<unsigned char> adtl = {'a', 'd', 't', 'l'};
    size_t index = 0;
    for (const Marker& marker : markers) {
        if (marker.frame < 0) {
            continue;
        }
        // Named already when a carried list gives it this name last.
        auto after =
            std::upper_bound(labelled.begin(), labelled.end(), ids[index],
                             [](uint32_t id, const std::pair<uint32_t, std::string>& entry) {
                                 return id < entry.first;
                             });
        const bool named = kept[index] && after != labelled.begin() &&
                           std::prev(after)->first == ids[index] &&
                           std::prev(after)->second == marker.name;
        if (!marker.name.empty() && !named) {
            std::vector<unsigned char> label;
            AppendLittleWord(label, ids[index]);
            label.insert(label.end(), marker.name.begin(), marker.name.end());
            label.push_back(0);
            PutChunk(adtl, "labl", label);
        }
        ++index;
    }
    if (adtl.size() > 4) {
        PutChunk(out, "LIST", adtl);
    }
    return out;
}

} // namespace audiofile
