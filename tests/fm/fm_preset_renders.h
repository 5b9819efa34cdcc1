// What the FM tool inserts for each built-in preset, loaded in its dialog and
// accepted, into a new mono document of kFmPresetRenderRate with the clock
// held at kFmPresetRenderTicks: the frame count
// and the FNV-1a hash (64 bits) of the samples. The native test
// (fm_preset_render_test.cpp) and the DLL under wine (tests/windows) both
// check against this one table, so the two builds render every preset sample
// for sample alike. The native test prints the table's lines when a render
// changes on purpose. Standard C++ only, for both builds' test hosts.
#pragma once

#include <cstdint>

namespace fm_preset_renders {

inline constexpr uint32_t kFmPresetRenderRate = 22050;
// What GetTickCount returns while they render: it seeds the noise ("Raygun").
inline constexpr uint32_t kFmPresetRenderTicks = 123456;

struct PresetRender {
    int32_t row;
    int32_t frames;
    uint64_t hash;
};

inline constexpr uint64_t kFnvOffset = 0xCBF29CE484222325ull;

// The hash over one sample, as its two little-endian bytes.
inline uint64_t HashSample(uint64_t hash, int16_t sample) {
    const uint16_t bits = static_cast<uint16_t>(sample);
    hash = (hash ^ (bits & 0xFFu)) * 0x100000001B3ull;
    return (hash ^ (bits >> 8)) * 0x100000001B3ull;
}

inline constexpr PresetRender kPresetRenders[] = {
    {0, 22050, 0x9344A104E408BC38ull},   {1, 22050, 0x9344A104E408BC38ull},
    {2, 22050, 0x9E1A2292EF668FF4ull},   {3, 22050, 0x1AB10B98D1FEB1F7ull},
    {4, 11025, 0x7B3639CF59902559ull},   {5, 44100, 0x4F956D658B616501ull},
    {6, 33075, 0x6B8B518561B2BC95ull},   {7, 44100, 0xBE109E3D90C2CDF6ull},
    {8, 11025, 0x98B9BF02B4A2437Cull},   {9, 88200, 0x4079FB1B8FC39A6Full},
    {10, 22050, 0x8F8CB04173D42FA2ull},  {11, 11025, 0x6E43EC86C165D091ull},
    {12, 22050, 0x774E1E637DFB3EE9ull},  {13, 330750, 0x3CEAE0B8C128C892ull},
    {14, 330750, 0xF82B12D93693BF02ull}, {15, 330750, 0x0C9B7D43BC95B31Dull},
    {16, 22050, 0x0D7CF5A0966E9BFDull},  {17, 132300, 0x1C5A31E474C3436Aull},
};

} // namespace fm_preset_renders
