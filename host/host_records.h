// Small records exchanged with the host libraries.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// {code, start, length}: an undo step or the range of an insertion whose
// markers the host moves. Units depend on the code (frames, or host units for
// undo code 3).
struct EditRange {
    int32_t code;
    int32_t start;
    int32_t length;
};
static_assert(sizeof(EditRange) == 12);
static_assert(offsetof(EditRange, start) == 4 && offsetof(EditRange, length) == 8);

// The host's progress display. The plug-in touches only bit 2 of `flags` and
// reads `position`, the display's current position; the rest is the host's.
struct ProgressRecord {
    uint32_t flags;
    uint8_t host[324];
    int32_t position;
};
constexpr uint32_t kProgressFlagInserting = 1u << 2;
static_assert(sizeof(ProgressRecord) == 332);
static_assert(offsetof(ProgressRecord, position) == 328);

// Called by the host during long operations: stage 0 with the total, stage 1
// once per step. Returns 1 to go on, 0 to stop.
typedef LONG(WINAPI* HostProgressCallback)(LONG stage, LONG value);
