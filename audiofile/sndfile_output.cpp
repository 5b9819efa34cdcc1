/*
 * Writes 16-bit audio through one libsndfile handle and reports what the format cannot hold. Open
 * stores the handle, the format and the channel count, which Carry and Write then rely on without
 * checking that a file is open. Carry belongs between Open and the first Write, because libsndfile
 * refuses cue points once samples are written. Close ends the sequence and clears the handle,
 * which is also what IsOpen looks at.
 */
#include "audiofile/sndfile_output.h"

#include "audiofile/cue_record.h"
#include "audiofile/file_error.h"
#include "audiofile/format_limits.h"
#include "audiofile/sample_writer.h"
#include "audiofile/utf8_text.h"

#include <sndfile.h>

#include <algorithm>

namespace audiofile {

struct SndfileOutput::File {
    SNDFILE* handle = nullptr;
};

SndfileOutput::SndfileOutput() : file_(std::make_unique<File>()) {}

// The reason Close returns is dropped here, so a caller that must know whether the file was
// finished calls Close itself first; this second call then does nothing.
SndfileOutput::~SndfileOutput() {
    Close();
}

void SndfileOutput::Open(int fd, uint32_t sampleRate, int32_t channels, const OutputFormat& format,
                         const std::string& what) {
    SF_INFO info = {};
    info.samplerate = static_cast<int>(sampleRate);
    info.channels = channels;
    info.format = format.format;
    format_ = format;
    channels_ = channels;
    // SF_FALSE leaves the descriptor open after sf_close, as the caller owns it. The handle is
    // replaced, not closed, so no file may be open at this point.
    file_->handle = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    if (file_->handle == nullptr) {
        throw FileError{what + ": " + format.name + " cannot hold " + std::to_string(sampleRate) +
                        " Hz " + (channels == 1 ? "mono" : "stereo") + " 16-bit audio (" +
                        sf_strerror(nullptr) + ")"};
    }
}

bool SndfileOutput::IsOpen() const {
    return file_->handle != nullptr;
}

// 12 bytes are the chunk's id, size and point count, and each point takes 24: 3 markers make 12 +
// 72 = 84. Names are not counted.
uint64_t MarkerBytes(const OutputFormat& format, size_t markerCount) {
    return format.keepsMarkers ? 12 + 24 * static_cast<uint64_t>(markerCount) : 0;
}

NotCarried SndfileOutput::Carry(const MarkerSequence& markers, const CarriedMetadata& carried) {
    NotCarried lost{NotCarriedByAny(carried), {}};
    SNDFILE* file = file_->handle;
    if (markers.Count() != 0) {
        AiffMarkerFit fit;
        // One byte of libsndfile's fixed name field is kept for the terminating zero. An AIFF
        // replaces both limits below.
        fit.nameBytes = sizeof(SF_CUE_POINT::name) - 1;
        fit.count = std::min(markers.Count(), kLibsndfileMaxCues);
        if ((format_.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_AIFF) {
            std::vector<size_t> lengths;
            lengths.reserve(markers.Count());
            for (size_t i = 0; i < markers.Count(); ++i) {
                lengths.push_back(markers.Name(i).size());
            }
            fit = FitAiffMarkers(lengths);
            size_t shortened = 0;
            // Only markers that are kept count as shortened: names of 3, 40 and 12 bytes under a
            // limit of 20 give 1.
            for (size_t i = 0; i < fit.count && i < lengths.size(); ++i) {
                shortened += lengths[i] > fit.nameBytes ? 1 : 0;
            }
            if (shortened != 0) {
                lost.markers.push_back("the names of " + std::to_string(shortened) +
                                       " marker(s) past " + std::to_string(fit.nameBytes) +
                                       " characters (shortened)");
            }
        }
        if (format_.keepsMarkers && fit.count < markers.Count()) {
            std::string why;
            // The reason is added only when libsndfile's own cap did the cutting, not when an AIFF
            // had room for fewer.
            if (fit.count == kLibsndfileMaxCues) {
                why = " (libsndfile reads none of a file's markers past " +
                      std::to_string(kLibsndfileMaxCues) + ")";
            }
            lost.markers.push_back(std::to_string(markers.Count() - fit.count) +
                                   " marker(s) after the first " + std::to_string(fit.count) + why);
        }
        if (format_.keepsMarkers) {
            std::vector<unsigned char> cues = CueRecord(markers, fit.count, fit.nameBytes);
            if (sf_command(file, SFC_SET_CUE, cues.data(), static_cast<int>(cues.size())) !=
                SF_TRUE) {
                // Assigned rather than appended: with no marker set at all, the partial losses
                // noted above no longer apply.
                lost.markers = {std::to_string(markers.Count()) + " marker(s)"};
            }
        } else {
            lost.markers.push_back(std::to_string(markers.Count()) + " marker(s)");
        }
    }
    if (carried.markerNotes) {
        lost.carried.push_back("the markers' notes");
    }
    const std::vector<int> kept = StringTypesKept(format_.format);
    for (const auto& [type, text] : carried.strings) {
        const std::string value = StoresUtf8Only(format_.format) ? Utf8FromCodePage(text) : text;
        // The order matters: a type the format does not keep is never handed to sf_set_string,
        // whose nonzero result means it failed.
        if (std::find(kept.begin(), kept.end(), type) == kept.end() ||
            sf_set_string(file, type, value.c_str()) != 0) {
            lost.carried.push_back("the " + StringTypeName(type));
        }
    }
    for (const std::string& id : carried.infoOnly) {
        lost.carried.push_back("the INFO entry " + id);
    }
    for (const RiffChunk& chunk : carried.chunks) {
        const std::string type =
            chunk.data.size() >= 4 ? std::string(chunk.data.begin(), chunk.data.begin() + 4) : "";
        if (chunk.id != "LIST") {
            lost.carried.push_back("the chunk '" + chunk.id + "'");
        } else if (type != "INFO" && type != "adtl") {
            lost.carried.push_back("the LIST chunk '" + type + "'"); // INFO and adtl: above
        }
    }
    return lost;
}

void SndfileOutput::Write(const int16_t* samples, size_t count, const std::string& what) {
    WriteSamples(file_->handle, format_.format, channels_, samples, count, what);
}

std::string SndfileOutput::Close() {
    if (file_->handle == nullptr) {
        return {};
    }
    // The handle is gone after this, so the reason has to come from the returned error number, not
    // from sf_strerror.
    const int closed = sf_close(file_->handle);
    file_->handle = nullptr;
    return closed != 0 ? sf_error_number(closed) : "";
}

} // namespace audiofile
