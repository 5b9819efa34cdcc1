/*
 * Caps a render's sample budget at what a document can still hold, then builds the vector with
 * that capacity reserved.
 */
#include "cli/document_storage.h"

#include <limits>

namespace cli {

size_t RenderRoom(uint32_t sampleRate, int32_t channels, uint32_t seconds, size_t samples) {
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    const uint64_t room = static_cast<uint64_t>(sampleRate) * static_cast<uint64_t>(channels) *
                          static_cast<uint64_t>(seconds);
    // Both counts are unsigned, so limit - samples below would wrap once samples passed limit.
    if (samples >= limit) {
        return 0;
    }
    return static_cast<size_t>(room < limit - samples ? room : limit - samples);
}

std::vector<int16_t> DocumentStorage(size_t samples, size_t room) {
    std::vector<int16_t> storage;
    storage.reserve(samples + room);
    storage.resize(samples);
    return storage;
}

} // namespace cli
