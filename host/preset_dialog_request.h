// The record that a tool hands to the host's preset dialog. The open dialog's
// DWLP_USER slot holds the address of a record of this layout, with
// previewDocument filled in by the host. Offsets are exact on the 32-bit target.
#pragma once

#include <windows.h>

#include "host/document_context.h"

#include <cstddef>
#include <cstdint>

struct PresetDialogRequest {
    uint32_t size;                    // 0: 400 on the target
    uint32_t dialogFlags;             // 4: 25, or 0x8000019
    HINSTANCE instance;               // 8: module holding the template
    uint32_t templateId;              // 12
    DLGPROC dialogProcedure;          // 16
    DocumentContext* document;        // 20
    uint32_t recordSize;              // 24
    void* record;                     // 28
    DocumentContext* previewDocument; // 32: filled by the host
    uint32_t zero36[4];               // 36
    const char* fieldFormat;          // 52
    const char* storeKey;             // 56: "cvnsyn"
    const char* title;                // 60
    uint32_t zero64;                  // 64
    uint32_t toolId;                  // 68
    char presetName[328];             // 72: written by preset loading
};

constexpr uint32_t kDialogFlags = 25;
constexpr uint32_t kDialogFlagsPresetBit = 0x8000019;

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(PresetDialogRequest) == 400);
static_assert(offsetof(PresetDialogRequest, instance) == 8);
static_assert(offsetof(PresetDialogRequest, dialogProcedure) == 16);
static_assert(offsetof(PresetDialogRequest, document) == 20);
static_assert(offsetof(PresetDialogRequest, record) == 28);
static_assert(offsetof(PresetDialogRequest, previewDocument) == 32);
static_assert(offsetof(PresetDialogRequest, fieldFormat) == 52);
static_assert(offsetof(PresetDialogRequest, storeKey) == 56);
static_assert(offsetof(PresetDialogRequest, title) == 60);
static_assert(offsetof(PresetDialogRequest, toolId) == 68);
static_assert(offsetof(PresetDialogRequest, presetName) == 72);
#endif
