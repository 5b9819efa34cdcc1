// The pixels of a device-independent bitmap as a module's bitmap resource
// holds it (its info header, palette and rows, no file header): an
// uncompressed DIB of 1, 4 or 8 bits per pixel, up to 4096 pixels a side,
// read within its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plot {

// The pixels as ARGB (alpha 0xff), rows from the top, of the `size` bytes at
// `bytes`; false for anything else (the width and height then untouched).
bool DibPixels(const unsigned char* bytes, size_t size, int* width, int* height,
               std::vector<uint32_t>* pixels);

} // namespace plot
