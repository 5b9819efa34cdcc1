// What an --into file holds beside its audio and a result may carry: its
// chunks (as a RIFF/WAVE file has them), its text fields (title, artist, ...)
// and what no result can carry. The markers travel on their own.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace audiofile {

struct RiffChunk {
    std::string id; // four characters
    std::vector<unsigned char> data;
};

struct CarriedMetadata {
    std::string source; // the --into file, for messages
    // From a WAV: the chunks that a WAV result takes as they are, in their
    // order (the INFO and adtl lists, bext, iXML, ...).
    std::vector<RiffChunk> chunks;
    // Text fields by libsndfile's string type (SF_STR_TITLE, ...), for results
    // in other formats.
    std::vector<std::pair<int, std::string>> strings;
    // INFO entries that no string type stands for ("IENG", "ISRC", ...).
    std::vector<std::string> infoOnly;
    bool markerNotes = false; // the adtl list says more of the markers than their names
    // Chunks that hold positions in the audio (a WAV's smpl loops): carried
    // only once they are moved with the insertion (MoveWithInsertion).
    std::vector<RiffChunk> positioned;
    // What no result carries, each with the reason.
    std::vector<std::string> dropped;
};

// What a result leaves out, each named as a warning lists it.
struct NotCarried {
    std::vector<std::string> carried; // of what its source file carried
    std::vector<std::string> markers; // of the markers it was given
};

// What no result carries of `metadata`: what was dropped on reading, then the
// chunks of positions that no insertion moved. The first of every NotCarried.
std::vector<std::string> NotCarriedByAny(const CarriedMetadata& metadata);

// Moves the positions in `positioned` as markers move with an insertion of
// `frames` frames at `firstFrame` (a loop around it grows), and carries those
// chunks from then on.
void MoveWithInsertion(CarriedMetadata& metadata, int64_t firstFrame, int64_t frames);

// The INFO entry of a libsndfile string type ("INAM" for SF_STR_TITLE); empty
// for none.
std::string InfoIdOf(int stringType);
// The string type of an INFO entry; 0 for none.
int StringTypeOf(const std::string& infoId);
// What a string type holds, for messages ("title"); "text" for an unknown one.
std::string StringTypeName(int stringType);

} // namespace audiofile
