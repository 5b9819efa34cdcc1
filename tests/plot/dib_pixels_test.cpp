// A bitmap resource's pixels: 1, 4 and 8 bits per pixel through the palette,
// rows stored from the bottom or (a negative height) from the top, and every
// bitmap of another kind, or cut short, refused.
#include "plot/dib_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void Put(Bytes* bytes, size_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        (*bytes)[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// An info header, `colours` palette entries (entry i: blue i, green 2i, red
// 3i), then the rows as given, each padded to four bytes by the caller.
Bytes Dib(int32_t width, int32_t height, uint32_t bits, uint32_t colours, uint32_t used,
          const Bytes& rows, uint32_t compression = 0) {
    Bytes bytes(40 + colours * 4, 0);
    Put(&bytes, 0, 40, 4);
    Put(&bytes, 4, static_cast<uint32_t>(width), 4);
    Put(&bytes, 8, static_cast<uint32_t>(height), 4);
    Put(&bytes, 12, 1, 2);
    Put(&bytes, 14, bits, 2);
    Put(&bytes, 16, compression, 4);
    Put(&bytes, 32, used, 4);
    for (uint32_t i = 0; i < colours; ++i) {
        Put(&bytes, 40 + i * 4, i | (2 * i) << 8 | (3 * i) << 16, 3);
    }
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    return bytes;
}

uint32_t Colour(uint32_t i) {
    return 0xff000000u | (3 * i) << 16 | (2 * i) << 8 | i;
}

TEST(DibPixels, ReadsThePaletteIndicesRowByRow) {
    const struct {
        const char* what;
        Bytes dib;
        int width, height;
        std::vector<uint32_t> pixels;
    } kCases[] = {
        // Bottom row first: the second row stored is the top one.
        {"1 bit, from the bottom",
         Dib(3, 2, 1, 2, 2, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}),
         3,
         2,
         {Colour(0), Colour(1), Colour(0), Colour(1), Colour(0), Colour(1)}},
        // No count of colours used: all sixteen.
        {"4 bits, from the top",
         Dib(3, -1, 4, 16, 0, {0x5F, 0x20, 0, 0}),
         3,
         1,
         {Colour(5), Colour(15), Colour(2)}},
        {"8 bits", Dib(1, 1, 8, 3, 3, {2, 0, 0, 0}), 1, 1, {Colour(2)}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(plot::DibPixels(c.dib.data(), c.dib.size(), &width, &height, &pixels));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(pixels, c.pixels);
    }
}

TEST(DibPixels, RefusesOtherBitmapsAndShortOnes) {
    const Bytes good = Dib(1, 1, 8, 3, 3, {2, 0, 0, 0});
    Bytes shortHeader = good;
    Put(&shortHeader, 0, 39, 4);
    const struct {
        const char* what;
        Bytes dib;
    } kCases[] = {
        {"cut short", Bytes(good.begin(), good.end() - 1)},
        {"no info header", Bytes(good.begin(), good.begin() + 39)},
        {"a shorter header", shortHeader},
        {"compressed", Dib(1, 1, 8, 3, 3, {2, 0, 0, 0}, 1)},
        {"24 bits", Dib(1, 1, 24, 0, 0, {1, 2, 3, 0})},
        {"no width", Dib(0, 1, 8, 3, 3, {2, 0, 0, 0})},
        {"no height", Dib(1, 0, 8, 3, 3, {})},
        {"too wide", Dib(4097, 1, 1, 2, 2, Bytes(516, 0))},
        {"more colours than a byte picks", Dib(1, 1, 8, 257, 257, {2, 0, 0, 0})},
        {"an index past the palette", Dib(1, 1, 8, 3, 3, {3, 0, 0, 0})},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        int width = -1;
        int height = -1;
        std::vector<uint32_t> pixels;
        EXPECT_FALSE(plot::DibPixels(c.dib.data(), c.dib.size(), &width, &height, &pixels));
        EXPECT_EQ(width, -1);
        EXPECT_EQ(height, -1);
    }
}

} // namespace
