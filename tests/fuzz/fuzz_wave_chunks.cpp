// The chunks of an --into WAV or AIFF, on any bytes taken as a file: read
// within the file's bounds, and what a WAV result is given of them reads back
// as the same markers (frame, id, name) and the same carried chunks.
#include "audiofile/aiff_chunks.h"
#include "audiofile/carried_metadata.h"
#include "audiofile/file_error.h"
#include "audiofile/wave_chunks.h"
#include "fuzz/fuzz_check.h"
#include "audiofile/marker.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

int FileOf(const void* data, size_t size) {
    const int fd = memfd_create("fuzz_wave_chunks", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(write(fd, data, size) == static_cast<ssize_t>(size));
    return fd;
}

void PutWord(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = FileOf(data, size);
    std::vector<audiofile::Marker> markers;
    audiofile::CarriedMetadata metadata;
    bool read = false;
    try {
        read = audiofile::ReadWaveMetadata(fd, "in", markers, metadata) ||
               audiofile::ReadAiffMetadata(fd, "in", markers, metadata);
    } catch (const audiofile::FileError& error) {
        FUZZ_CHECK(!error.message.empty());
    }
    close(fd);
    if (!read) {
        return 0;
    }
    for (const audiofile::Marker& marker : markers) {
        FUZZ_CHECK(marker.frame >= 0);
    }
    // A WAV of the chunks a result is given, with no samples, read again.
    const std::vector<unsigned char> chunks = audiofile::WaveMetadataChunks(markers, metadata);
    std::vector<unsigned char> file = {'R', 'I', 'F', 'F'};
    PutWord(file, static_cast<uint32_t>(4 + chunks.size() + 8));
    file.insert(file.end(), {'W', 'A', 'V', 'E'});
    file.insert(file.end(), chunks.begin(), chunks.end());
    file.insert(file.end(), {'d', 'a', 't', 'a', 0, 0, 0, 0});
    const int again = FileOf(file.data(), file.size());
    std::vector<audiofile::Marker> markersAgain;
    audiofile::CarriedMetadata metadataAgain;
    FUZZ_CHECK(audiofile::ReadWaveMetadata(again, "again", markersAgain, metadataAgain));
    close(again);
    FUZZ_CHECK(markersAgain.size() == markers.size());
    std::set<uint32_t> seen;
    for (size_t i = 0; i < markers.size(); ++i) {
        FUZZ_CHECK(markersAgain[i].frame == markers[i].frame);
        // Ids are kept, but for none and repeats, which get new ones.
        const bool kept = markers[i].id != 0 && seen.insert(markers[i].id).second;
        FUZZ_CHECK(!kept || markersAgain[i].id == markers[i].id);
        // A name is text up to its first zero byte.
        FUZZ_CHECK(markersAgain[i].name == markers[i].name.substr(0, markers[i].name.find('\0')));
    }
    // The carried chunks, and the lists made for texts and names after them.
    FUZZ_CHECK(metadataAgain.chunks.size() >= metadata.chunks.size());
    for (size_t i = 0; i < metadata.chunks.size(); ++i) {
        FUZZ_CHECK(metadataAgain.chunks[i].id == metadata.chunks[i].id);
        FUZZ_CHECK(metadataAgain.chunks[i].data == metadata.chunks[i].data);
    }
    return 0;
}
