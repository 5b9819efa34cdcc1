// Storage for a document's samples, reserved up front for what one render may
// add, so that inserting the new audio neither moves nor copies the document:
// one copy of it in memory at any time. Reserved room that no render fills is
// never touched, so it costs address space only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cli {

// The room (in samples) for a render of `seconds` at that rate and channel
// count, kept within what a document can hold beside `samples`.
size_t RenderRoom(uint32_t sampleRate, int32_t channels, uint32_t seconds, size_t samples);

// `samples` zero samples, with capacity for `room` more.
std::vector<int16_t> DocumentStorage(size_t samples, size_t room);

} // namespace cli
