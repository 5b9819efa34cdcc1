// The decoder that an AudioInput reads its samples through: libsndfile's open
// file, at the first frame. Only audiofile/ (and the tests) look inside.
#pragma once

#include <sndfile.h>

#include <memory>

namespace audiofile {

struct OpenSamples {
    std::shared_ptr<SNDFILE> handle;
};

} // namespace audiofile
