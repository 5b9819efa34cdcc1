// A marker as an audio file holds it: a frame, a name and the id it has in
// the file (a WAV cue point's id, an AIFF marker's id).
#pragma once

#include <cstdint>
#include <string>

namespace audiofile {

struct Marker {
    int32_t frame = 0;
    std::string name;
    uint32_t id = 0; // 0: none
};

} // namespace audiofile
