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
#include <string_view>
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

// Whether `chunk` is a LIST chunk of that type ("INFO", "adtl").
bool IsList(const RiffChunk& chunk, const char* type) {
    return chunk.id == "LIST" && chunk.data.size() >= 4 &&
           std::memcmp(chunk.data.data(), type, 4) == 0;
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

namespace {

// What the chunks of a result say of its markers, worked out once: the ids
// the points keep, and the names a carried adtl list gives already. Each
// point's id is found again on every pass over the points (the same walk
// numbers the same points alike), so that nothing per point is held but a bit.
class MarkerChunks {
  public:
    MarkerChunks(const MarkerSequence& markers, const CarriedMetadata& metadata)
        : markers_(markers) {
        // Each point keeps its id (the adtl list carried refers to them); one
        // without, or repeating an earlier one, gets a new id of its own,
        // which neither a marker nor a carried adtl list names. Sorted vectors
        // rather than sets: a file may hold millions of points.
        for (size_t i = 0; i < markers.Count(); ++i) {
            if (markers.Id(i) != 0) {
                reserved_.push_back(markers.Id(i));
            }
        }
        for (const RiffChunk& chunk : metadata.chunks) {
            if (IsList(chunk, "adtl")) {
                ForEachSubChunk(
                    chunk.data, [&](const std::string& id, const unsigned char* data, size_t size) {
                        if (size >= 4) {
                            reserved_.push_back(LittleWord(data));
                            if (id == "labl") {
                                labelled_.emplace_back(LittleWord(data), Text(data + 4, size - 4));
                            }
                        }
                    });
            }
        }
        std::stable_sort(labelled_.begin(), labelled_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::sort(reserved_.begin(), reserved_.end());
        reserved_.erase(std::unique(reserved_.begin(), reserved_.end()), reserved_.end());
        // The first point of each id keeps it.
        std::vector<std::pair<uint32_t, uint32_t>> byId; // id, index
        for (size_t i = 0; i < markers.Count(); ++i) {
            if (markers.Frame(i) >= 0 && markers.Id(i) != 0) {
                byId.emplace_back(markers.Id(i), static_cast<uint32_t>(i));
            }
        }
        std::sort(byId.begin(), byId.end());
        keepsId_.assign(markers.Count(), false);
        for (size_t i = 0; i < byId.size(); ++i) {
            if (i == 0 || byId[i].first != byId[i - 1].first) {
                keepsId_[byId[i].second] = true;
            }
        }
    }

    // Calls visit(index, id, kept) for each point at frame 0 or later, in
    // order; `kept`: the point has the id it came with.
    template <typename Visit> void ForEachPoint(Visit visit) const {
        uint32_t nextId = 1;
        for (size_t i = 0; i < markers_.Count(); ++i) {
            if (markers_.Frame(i) < 0) {
                continue;
            }
            uint32_t id = markers_.Id(i);
            if (!keepsId_[i]) {
                while (nextId == 0 ||
                       std::binary_search(reserved_.begin(), reserved_.end(), nextId)) {
                    ++nextId;
                }
                id = nextId++;
            }
            visit(i, id, static_cast<bool>(keepsId_[i]));
        }
    }

    // Whether the adtl list written needs a labl entry for the point: it has a
    // name, and no carried list gives it this name last under its id.
    bool NeedsLabel(size_t i, uint32_t id, bool kept) const {
        const std::string_view name = markers_.Name(i);
        if (name.empty()) {
            return false;
        }
        auto after =
            std::upper_bound(labelled_.begin(), labelled_.end(), id,
                             [](uint32_t want, const std::pair<uint32_t, std::string>& entry) {
                                 return want < entry.first;
                             });
        return !(kept && after != labelled_.begin() && std::prev(after)->first == id &&
                 std::prev(after)->second == name);
    }

    const MarkerSequence& Markers() const { return markers_; }

  private:
    const MarkerSequence& markers_;
    std::vector<uint32_t> reserved_;
    // The name a carried adtl list gives each id (the last, as a reader takes it).
    std::vector<std::pair<uint32_t, std::string>> labelled_;
    std::vector<bool> keepsId_;
};

// Bytes handed to a sink in pieces of at most kPieceBytes.
class PieceWriter {
  public:
    explicit PieceWriter(const ByteSink& sink) : sink_(sink) { piece_.reserve(kPieceBytes); }
    void Put(const unsigned char* bytes, size_t count) {
        if (piece_.size() + count > kPieceBytes) {
            Flush();
        }
        if (count > kPieceBytes) {
            sink_(bytes, count);
            return;
        }
        piece_.insert(piece_.end(), bytes, bytes + count);
    }
    void Put(const std::vector<unsigned char>& bytes) { Put(bytes.data(), bytes.size()); }
    void Word(uint32_t value) {
        unsigned char bytes[4];
        SetLittleWord(bytes, value);
        Put(bytes, 4);
    }
    void Tag(const char* tag) { Put(reinterpret_cast<const unsigned char*>(tag), 4); }
    void Flush() {
        if (!piece_.empty()) {
            sink_(piece_.data(), piece_.size());
            piece_.clear();
        }
    }

  private:
    static constexpr size_t kPieceBytes = 64u << 10;
    const ByteSink& sink_;
    std::vector<unsigned char> piece_;
};

// The chunks after the cue chunk that come from what the input carried: the
// carried chunks as they were, and an INFO list of the text fields when they
// hold none.
std::vector<unsigned char> CarriedChunks(const CarriedMetadata& metadata) {
    std::vector<unsigned char> out;
    bool haveInfo = false;
    for (const RiffChunk& chunk : metadata.chunks) {
        haveInfo = haveInfo || IsList(chunk, "INFO");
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
    return out;
}

uint64_t LabelBytes(size_t nameBytes) {
    const uint64_t data = 4 + static_cast<uint64_t>(nameBytes) + 1;
    return 8 + data + data % 2;
}

// Writes the chunks to `to` when it is given, and returns their size.
uint64_t PutWaveMetadata(const MarkerSequence& markers, const CarriedMetadata& metadata,
                         PieceWriter* to) {
    const MarkerChunks plan(markers, metadata);
    uint64_t points = 0;
    uint64_t adtlBytes = 4;
    plan.ForEachPoint([&](size_t i, uint32_t id, bool kept) {
        ++points;
        if (plan.NeedsLabel(i, id, kept)) {
            adtlBytes += LabelBytes(markers.Name(i).size());
        }
    });
    const std::vector<unsigned char> carried = CarriedChunks(metadata);
    const uint64_t cueBytes = points == 0 ? 0 : 12 + points * kCuePointBytes;
    const uint64_t total = cueBytes + carried.size() + (adtlBytes > 4 ? 8 + adtlBytes : 0);
    if (to == nullptr) {
        return total;
    }
    if (points != 0) {
        to->Tag("cue ");
        to->Word(static_cast<uint32_t>(4 + points * kCuePointBytes));
        to->Word(static_cast<uint32_t>(points));
        plan.ForEachPoint([&](size_t i, uint32_t id, bool) {
            const uint32_t frame = static_cast<uint32_t>(markers.Frame(i));
            to->Word(id);
            to->Word(frame); // position
            to->Tag("data");
            to->Word(0);     // chunk start
            to->Word(0);     // block start
            to->Word(frame); // sample offset
        });
    }
    to->Put(carried);
    // The names that no carried adtl list gives under the point's id (one
    // from a damaged list, which is not carried, among them).
    if (adtlBytes > 4) {
        to->Tag("LIST");
        to->Word(static_cast<uint32_t>(adtlBytes));
        to->Tag("adtl");
        plan.ForEachPoint([&](size_t i, uint32_t id, bool kept) {
            if (!plan.NeedsLabel(i, id, kept)) {
                return;
            }
            const std::string_view name = markers.Name(i);
            const uint32_t data = static_cast<uint32_t>(4 + name.size() + 1);
            to->Tag("labl");
            to->Word(data);
            to->Word(id);
            to->Put(reinterpret_cast<const unsigned char*>(name.data()), name.size());
            const unsigned char zeros[2] = {0, 0};
            to->Put(zeros, 1 + data % 2); // the name's end, then the pad to an even byte
        });
    }
    to->Flush();
    return total;
}

} // namespace

uint64_t WaveMetadataBytes(const MarkerSequence& markers, const CarriedMetadata& metadata) {
    return PutWaveMetadata(markers, metadata, nullptr);
}

void WriteWaveMetadata(const MarkerSequence& markers, const CarriedMetadata& metadata,
                       const ByteSink& sink) {
    PieceWriter to(sink);
    PutWaveMetadata(markers, metadata, &to);
}

std::vector<unsigned char> WaveMetadataChunks(const std::vector<Marker>& markers,
                                              const CarriedMetadata& metadata) {
    std::vector<unsigned char> out;
    WriteWaveMetadata(MarkerList(markers), metadata,
                      [&out](const unsigned char* bytes, size_t count) {
                          out.insert(out.end(), bytes, bytes + count);
                      });
    return out;
}

std::vector<std::string> WaveNotCarried(const CarriedMetadata& metadata) {
    std::vector<std::string> texts = NotCarriedByAny(metadata);
    for (const auto& field : metadata.strings) {
        if (InfoIdOf(field.first).empty()) {
            texts.push_back("the " + StringTypeName(field.first));
        }
    }
    // The entries of no text field go with their INFO list.
    bool infoCarried = false;
    for (const RiffChunk& chunk : metadata.chunks) {
        infoCarried = infoCarried || IsList(chunk, "INFO");
    }
    if (!infoCarried) {
        for (const std::string& id : metadata.infoOnly) {
            texts.push_back("the INFO entry " + id);
        }
    }
    return texts;
}

} // namespace audiofile
