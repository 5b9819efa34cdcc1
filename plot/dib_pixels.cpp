/*
 * Turns a bitmap held in memory into ARGB pixels. The header fields are read and checked first,
 * then the palette and rows are shown to fit within `size`, and after that the pixels are looked
 * up one by one. A failure in the last step leaves `pixels` partly filled.
 */
#include "plot/dib_pixels.h"

namespace plot {

namespace {

constexpr size_t kInfoHeaderBytes = 40;

// Starts at the last byte, so the first ends up lowest: 28 00 gives 0x0028, that is 40.
uint32_t Little(const unsigned char* bytes, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

} // namespace

bool DibPixels(const unsigned char* bytes, size_t size, int* width, int* height,
               std::vector<uint32_t>* pixels) {
    if (bytes == nullptr || size < kInfoHeaderBytes) {
        return false;
    }
    const uint32_t headerBytes = Little(bytes, 4);
    const int32_t w = static_cast<int32_t>(Little(bytes + 4, 4));
    const int32_t h = static_cast<int32_t>(Little(bytes + 8, 4));
    const uint32_t bits = Little(bytes + 14, 2);
    const uint32_t compression = Little(bytes + 16, 4);
    uint32_t colours = Little(bytes + 32, 4);
    // The limits on w and h come before -h and the products below, which therefore cannot
    // overflow.
    if (headerBytes < kInfoHeaderBytes || headerBytes > size || w <= 0 || h == 0 || w > 4096 ||
        h > 4096 || h < -4096 || compression != 0 || (bits != 1 && bits != 4 && bits != 8)) {
        return false;
    }
    colours = colours == 0 ? 1u << bits : colours;
    const int32_t rows = h < 0 ? -h : h;
    // Rows are padded to whole 32-bit words: 73 pixels of 4 bits are 292 bits, so 10 words or 40
    // bytes.
    const size_t stride = (static_cast<size_t>(w) * bits + 31) / 32 * 4;
    const size_t paletteAt = headerBytes;
    const size_t pixelsAt = paletteAt + size_t{colours} * 4;
    if (colours > 256 || pixelsAt + stride * static_cast<size_t>(rows) > size) {
        return false;
    }
    pixels->assign(static_cast<size_t>(w) * static_cast<size_t>(rows), 0);
    for (int32_t y = 0; y < rows; ++y) {
        // Rows are stored from the bottom unless the height is negative.
        const size_t row = static_cast<size_t>(h > 0 ? rows - 1 - y : y);
        const unsigned char* line = bytes + pixelsAt + row * stride;
        for (int32_t x = 0; x < w; ++x) {
            const size_t bit = static_cast<size_t>(x) * bits;
            // The leftmost pixel sits in the highest bits: with 4 bits, x = 1 has bit = 4 and a
            // shift of 0, the low half of the byte.
            const uint32_t index = (line[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            if (index >= colours) {
                return false;
            }
            const unsigned char* entry = bytes + paletteAt + size_t{index} * 4; // blue, green, red
            (*pixels)[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                0xff000000u | uint32_t{entry[2]} << 16 | uint32_t{entry[1]} << 8 | entry[0];
        }
    }
    *width = w;
    *height = rows;
    return true;
}

} // namespace plot
