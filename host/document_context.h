// The host's record of an open document, as the plug-in sees it. The host owns
// the record and the samples; the plug-in reads the format, length, cursor and
// flags, writes resultFlags and windowDirty, and reaches the samples through
// the buffer window or the host's per-sample calls. The words between the named
// fields belong to the host. Offsets are exact on the 32-bit target; natively
// the fields keep their order with a natural pointer width.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

struct DocumentContext {
    uint32_t host0;        // 0
    HWND mainWindow;       // 4: parent of the preset dialog
    uint32_t host8[8];     // 8
    uint32_t sampleRate;   // 40: frames per second
    int32_t channels;      // 44: 1 mono, 2 stereo
    uint32_t host48[2];    // 48
    int32_t dataLength;    // 56: host units (frames x channels)
    int32_t previewLength; // 60: current content of a preview document
    uint32_t host64[8];    // 64
    int32_t cursor;        // 96: frames; may be negative
    uint32_t host100[76];  // 100
    uint32_t flags;        // 404: bits 0, 6 and 7 are read
    uint32_t resultFlags;  // 408: written at the end of an operation
    uint32_t host412[396]; // 412
    int16_t* window;       // 1996: first byte of the buffer window
    uint32_t host2000;     // 2000
    int32_t windowStart;   // 2004: byte offset of the window in the sample data
    int32_t windowEnd;     // 2008: byte offset of the last sample position held (inclusive)
    uint32_t windowDirty;  // 2012: set to 1 by every write through the window
};

// Bits of DocumentContext::flags.
constexpr uint32_t kDocumentFlagPresetFlags = 1u << 0;   // dialog flags 0x8000019
constexpr uint32_t kDocumentFlagNoProgressBit = 1u << 6; // no bit 2 in the progress record
constexpr uint32_t kDocumentFlagNoListFixing = 1u << 7;  // as bit 6, and no FixListsAndLoops

static_assert(offsetof(DocumentContext, sampleRate) > offsetof(DocumentContext, mainWindow));
static_assert(offsetof(DocumentContext, windowDirty) > offsetof(DocumentContext, window));
#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(DocumentContext, mainWindow) == 4);
static_assert(offsetof(DocumentContext, sampleRate) == 40);
static_assert(offsetof(DocumentContext, channels) == 44);
static_assert(offsetof(DocumentContext, dataLength) == 56);
static_assert(offsetof(DocumentContext, previewLength) == 60);
static_assert(offsetof(DocumentContext, cursor) == 96);
static_assert(offsetof(DocumentContext, flags) == 404);
static_assert(offsetof(DocumentContext, resultFlags) == 408);
static_assert(offsetof(DocumentContext, window) == 1996);
static_assert(offsetof(DocumentContext, windowStart) == 2004);
static_assert(offsetof(DocumentContext, windowEnd) == 2008);
static_assert(offsetof(DocumentContext, windowDirty) == 2012);
static_assert(sizeof(DocumentContext) == 2016);
#endif
