// Bitmaps 10 to 22, the configuration diagrams, as the plug-in's resources
// hold them: 73 x 70 at 4 bits per pixel in four colours, exactly the
// operators in use as boxes at their places with their digits, the lines of
// each structure, and the output arrow in the centre column.
#include "support/plugin_module.h"
#include "tools/fm/fm_patch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 73;
constexpr int kHeight = 70;
// The middle of 0 to 72, and also the middle of a box whose interior starts at column 29 (29 + 14
// / 2).
constexpr int kCentre = 36;
constexpr int kBoxWidth = 14; // the red interior
constexpr int kBoxHeight = 11;

// The first four are the colours a diagram may use. kOther stands for a place outside the picture,
// and Decode fails on a fifth colour instead of storing it.
enum Colour { kMagenta, kRed, kWhite, kBlack, kOther };

struct Picture {
    std::vector<Colour> pixels; // row 0 at the top
    // Coordinates outside the picture are allowed and give kOther, so the flood fill and the line
    // checks need no bounds tests of their own.
    Colour At(int x, int y) const {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
            return kOther;
        }
        return pixels[static_cast<size_t>(y * kWidth + x)];
    }
};

// Little-endian value of 1 to 4 bytes, built from the last byte down: 46 00 00 00 (hex) gives 70.
uint32_t Little(const unsigned char* bytes, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// The resource's BITMAPINFOHEADER, palette and bottom-up rows.
::testing::AssertionResult Decode(int id, Picture* picture) {
    const HMODULE module = testing_support::PlugInModule();
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_BITMAP);
    if (found == nullptr) {
        return ::testing::AssertionFailure() << "no bitmap " << id;
    }
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    const size_t size = SizeofResource(module, found);
    // 40 bytes is the size of a BITMAPINFOHEADER; the fields read below end at byte 36.
    if (bytes == nullptr || size < 40) {
        return ::testing::AssertionFailure() << "bitmap " << id << " has no header";
    }
    const uint32_t headerSize = Little(bytes, 4);
    const int32_t width = static_cast<int32_t>(Little(bytes + 4, 4));
    const int32_t height = static_cast<int32_t>(Little(bytes + 8, 4));
    const uint32_t bits = Little(bytes + 14, 2);
    const uint32_t compression = Little(bytes + 16, 4);
    uint32_t colours = Little(bytes + 32, 4);
    // A count of 0 in the header means the full palette, which is 16 entries at 4 bits per pixel.
    colours = colours == 0 ? 16 : colours;
    // A top-down bitmap has a negative height and would fail here, so the row order below can rely
    // on bottom-up storage.
    if (width != kWidth || height != kHeight || bits != 4 || compression != 0 || colours > 16) {
        return ::testing::AssertionFailure()
               << "bitmap " << id << ": " << width << " x " << height << ", " << bits
               << " bits, compression " << compression << ", " << colours << " colours";
    }
    // Rows are padded to whole 32-bit words: 73 pixels take 292 bits, rounded up to 10 words or 40
    // bytes.
    const size_t stride = (kWidth * 4 + 31) / 32 * 4;
    // The pixels follow the header and the palette, whose entries take four bytes each.
    const size_t pixelsAt = headerSize + 4 * colours;
    if (size < pixelsAt + stride * kHeight) {
        return ::testing::AssertionFailure() << "bitmap " << id << " is cut short";
    }
    picture->pixels.assign(kWidth * kHeight, kOther);
    for (int y = 0; y < kHeight; ++y) {
        // The last stored row is the top one, so y = 0 reads stored row 69.
        const unsigned char* row = bytes + pixelsAt + stride * static_cast<size_t>(kHeight - 1 - y);
        for (int x = 0; x < kWidth; ++x) {
            // Two pixels share a byte, the left one in the high four bits: x = 5 is the low half
            // of byte 2.
            const uint32_t index = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF;
            if (index >= colours) {
                return ::testing::AssertionFailure() << "bitmap " << id << ": index " << index;
            }
            // Palette entries are stored blue, green, red, reserved; they are turned into 0xRRGGBB
            // for the switch.
            const unsigned char* bgr = bytes + headerSize + 4 * index;
            const uint32_t rgb = static_cast<uint32_t>(bgr[2]) << 16 | bgr[1] << 8 | bgr[0];
            Colour colour = kOther;
            switch (rgb) {
            case 0xFF00FF:
                colour = kMagenta;
                break;
            case 0xFF0000:
                colour = kRed;
                break;
            case 0xFFFFFF:
                colour = kWhite;
                break;
            case 0x000000:
                colour = kBlack;
                break;
            default:
                return ::testing::AssertionFailure() << "bitmap " << id << ": colour " << std::hex
                                                     << rgb << " at " << std::dec << x << ", " << y;
            }
            picture->pixels[static_cast<size_t>(y * kWidth + x)] = colour;
        }
    }
    return ::testing::AssertionSuccess();
}

using Point = std::pair<int, int>;

// The pixels of `colour` (or of `also`) connected with (x, y): through their
// sides, or also through their corners (an outline turns round its cut
// corners diagonally).
std::set<Point> Region(const Picture& picture, int x, int y, Colour colour, bool diagonal = false,
                       Colour also = kOther) {
    // A flood fill with its own stack instead of recursion. The region doubles as the record of
    // visited points, so a point pushed several times is expanded once; a start of the wrong
    // colour gives an empty region.
    std::set<Point> region;
    std::vector<Point> open = {{x, y}};
    while (!open.empty()) {
        const Point p = open.back();
        open.pop_back();
        const Colour at = picture.At(p.first, p.second);
        // With `also` left at kOther there is no second colour. It must not be matched as one,
        // because everything outside the picture reads as kOther and the fill would spread without
        // end.
        if ((at != colour && (at != also || also == kOther)) || !region.insert(p).second) {
            continue;
        }
        open.push_back({p.first + 1, p.second});
        open.push_back({p.first - 1, p.second});
        open.push_back({p.first, p.second + 1});
        open.push_back({p.first, p.second - 1});
        if (diagonal) {
            for (const int dx : {-1, 1}) {
                open.push_back({p.first + dx, p.second + 1});
                open.push_back({p.first + dx, p.second - 1});
            }
        }
    }
    return region;
}

// The outline lies one pixel outside the interior, so a box at (29, 49) has its interior in rows
// 49 to 59, its outline in rows 48 and 60 and its middle in column 36.
struct Box {
    int left, top; // of the red interior
    int Middle() const { return left + kBoxWidth / 2; }
    int BottomOutline() const { return top + kBoxHeight; }
    int TopOutline() const { return top - 1; }
};

// A modulator stacked right above the box it modulates, or boxes summed
// (into operator `into`, 0 for the output).
struct Link {
    // When false, `operators` holds the upper box and then the lower one, and `into` is not used.
    // When true, the boxes are listed from left to right, because the first and the last give the
    // ends of the bar that joins them.
    bool summed;
    std::vector<int> operators; // 1-based
    int into;
};

// `boxes` is indexed by operator number minus one, so the order of its entries matters and each
// number in `links` must have a box.
struct Diagram {
    int configuration;
    std::vector<Box> boxes; // operators 1, 2, ... in use
    std::vector<Link> links;
};

// Configuration 6 as an example: operator 2 at (20, 33) stands above operator 1 at (20, 49),
// joined by a line in rows 45 to 47 of column 27. Operators 1 and 3 are then summed by a bar in
// row 64, which feeds the output.
const Diagram kDiagrams[] = {
    {1, {{29, 49}}, {}},
    {2, {{20, 49}, {39, 49}}, {{true, {1, 2}, 0}}},
    {3, {{29, 49}, {29, 33}}, {{false, {2, 1}, 0}}},
    {4, {{10, 49}, {29, 49}, {48, 49}}, {{true, {1, 2, 3}, 0}}},
    {5, {{29, 49}, {19, 29}, {38, 29}}, {{true, {2, 3}, 1}}},
    {6, {{20, 49}, {20, 33}, {39, 49}}, {{false, {2, 1}, 0}, {true, {1, 3}, 0}}},
    {7, {{29, 49}, {29, 33}, {29, 17}}, {{false, {3, 2}, 0}, {false, {2, 1}, 0}}},
    {8, {{20, 49}, {11, 29}, {30, 29}, {39, 49}}, {{true, {2, 3}, 1}, {true, {1, 4}, 0}}},
    {9, {{29, 49}, {10, 29}, {29, 29}, {48, 29}}, {{true, {2, 3, 4}, 1}}},
    {10,
     {{20, 49}, {20, 33}, {20, 17}, {39, 49}},
     {{false, {3, 2}, 0}, {false, {2, 1}, 0}, {true, {1, 4}, 0}}},
    {11, {{1, 49}, {20, 49}, {39, 49}, {58, 49}}, {{true, {1, 2, 3, 4}, 0}}},
    {12, {{10, 49}, {10, 33}, {29, 49}, {48, 49}}, {{false, {2, 1}, 0}, {true, {1, 3, 4}, 0}}},
    {13,
     {{29, 49}, {29, 33}, {29, 17}, {29, 1}},
     {{false, {4, 3}, 0}, {false, {3, 2}, 0}, {false, {2, 1}, 0}}},
};

// Both ends are included, and an empty range counts as black.
bool BlackColumn(const Picture& picture, int x, int first, int last) {
    for (int y = first; y <= last; ++y) {
        if (picture.At(x, y) != kBlack) {
            return false;
        }
    }
    return true;
}

bool BlackRow(const Picture& picture, int y, int first, int last) {
    for (int x = first; x <= last; ++x) {
        if (picture.At(x, y) != kBlack) {
            return false;
        }
    }
    return true;
}

// A box: red interior holding white only in its middle, the one-pixel black
// outline, the four corners left as ground. Its white pixels, relative to the
// interior, are returned in `digit`.
void CheckBox(const Picture& picture, const Box& box, std::set<Point>* digit) {
    // Runs one pixel beyond the interior on each side, to take in the outline and its corners.
    for (int y = box.top - 1; y <= box.top + kBoxHeight; ++y) {
        for (int x = box.left - 1; x <= box.left + kBoxWidth; ++x) {
            const bool edgeX = x == box.left - 1 || x == box.left + kBoxWidth;
            const bool edgeY = y == box.top - 1 || y == box.top + kBoxHeight;
            const Colour colour = picture.At(x, y);
            if (edgeX && edgeY) {
                EXPECT_EQ(colour, kMagenta) << "corner " << x << ", " << y;
            } else if (edgeX || edgeY) {
                EXPECT_EQ(colour, kBlack) << "outline " << x << ", " << y;
            } else if (colour == kWhite) {
                // Stored relative to the interior, so that the same digit compares equal wherever
                // its box stands.
                digit->insert({x - box.left, y - box.top});
            } else {
                EXPECT_EQ(colour, kRed) << "interior " << x << ", " << y;
            }
        }
    }
    // A fatal failure leaves this helper, not the test that called it. It also keeps the extents
    // below from being worked out for no pixels.
    ASSERT_FALSE(digit->empty());
    // Each bound starts at the far end, so the first pixel replaces it.
    int left = kBoxWidth, right = 0, top = kBoxHeight, bottom = 0;
    for (const Point& p : *digit) {
        left = std::min(left, p.first);
        right = std::max(right, p.first);
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
    }
    // About 5 x 9, in the middle of the interior, leaving red all round.
    EXPECT_GE(left, 2);
    // Interior columns run from 0 to 13, so 2 to 11 leaves at least two red columns on either
    // side; rows 1 to 9 of 0 to 10 leave at least one above and below.
    EXPECT_LE(right, kBoxWidth - 3);
    EXPECT_GE(top, 1);
    EXPECT_LE(bottom, kBoxHeight - 2);
    EXPECT_LE(right - left + 1, 7);
    EXPECT_GE(bottom - top + 1, 7);
}

// For each configuration the picture is decoded, its boxes are compared with the table, and then
// the digits, the lines, the arrow and the connection of all black pixels are checked. The digits
// are collected across the diagrams and compared with each other at the end.
TEST(FmDiagrams, DrawEachConfigurationsOperatorsLinesAndOutput) {
    std::map<int, std::set<Point>> digits; // by operator, across the diagrams
    for (const Diagram& diagram : kDiagrams) {
        // Configuration 1 is bitmap 10 and configuration 13 is bitmap 22.
        const int id = diagram.configuration + 9;
        SCOPED_TRACE("configuration " + std::to_string(diagram.configuration) + ", bitmap " +
                     std::to_string(id));
        Picture picture;
        // Fatal, because a picture that failed to decode may hold no pixels or just some of them.
        ASSERT_TRUE(Decode(id, &picture));

        // Exactly the boxes of the operators in use: every red region (with the
        // white of its digit) is one interior at a listed place.
        std::set<Point> seen;
        std::set<Point> interiors;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Pixels of a region already filled are passed over, so each interior is measured
                // once, from the first red pixel the scan meets.
                if (picture.At(x, y) != kRed || seen.count({x, y}) != 0) {
                    continue;
                }
                // White is filled along with red, so that red enclosed or cut off by the strokes
                // of a digit still belongs to the same interior.
                const std::set<Point> region = Region(picture, x, y, kRed, false, kWhite);
                seen.insert(region.begin(), region.end());
                int left = kWidth, top = kHeight, right = 0, bottom = 0;
                for (const Point& p : region) {
                    left = std::min(left, p.first);
                    right = std::max(right, p.first);
                    top = std::min(top, p.second);
                    bottom = std::max(bottom, p.second);
                }
                // Size is checked apart from place: two interiors that ran together would show up
                // as one region that is too large.
                EXPECT_EQ(right - left + 1, kBoxWidth) << "red at " << left << ", " << top;
                EXPECT_EQ(bottom - top + 1, kBoxHeight) << "red at " << left << ", " << top;
                interiors.insert({left, top});
            }
        }
        // Ties the table to the tool's own count of operators for the configuration, so the two
        // can't drift apart unnoticed.
        ASSERT_EQ(diagram.boxes.size(),
                  OperatorsInUse(static_cast<uint32_t>(diagram.configuration)));
        std::set<Point> expected;
        for (const Box& box : diagram.boxes) {
            expected.insert({box.left, box.top});
        }
        // Comparing whole sets catches a missing box as well as an extra one.
        EXPECT_EQ(interiors, expected);

        for (size_t k = 0; k < diagram.boxes.size(); ++k) {
            SCOPED_TRACE("operator " + std::to_string(k + 1));
            std::set<Point> digit;
            CheckBox(picture, diagram.boxes[k], &digit);
            // emplace leaves an existing entry alone, so the first diagram that shows an operator
            // sets the digit which the later ones must match pixel for pixel.
            auto known = digits.emplace(static_cast<int>(k + 1), digit);
            EXPECT_EQ(known.first->second, digit) << "the digit differs from the other diagrams'";
        }

        // The lines of the structure.
        int outputFrom = diagram.boxes[0].BottomOutline() + 1;
        for (const Link& link : diagram.links) {
            const Box& first = diagram.boxes[static_cast<size_t>(link.operators.front() - 1)];
            if (!link.summed) {
                const Box& lower = diagram.boxes[static_cast<size_t>(link.operators.back() - 1)];
                // The line between stacked boxes is straight, so both must have the same middle
                // column.
                EXPECT_EQ(first.Middle(), lower.Middle());
                // Just the gap between the two outlines: for tops 33 and 49 it is rows 45 to 47.
                EXPECT_TRUE(BlackColumn(picture, first.Middle(), first.BottomOutline() + 1,
                                        lower.TopOutline() - 1))
                    << link.operators[0] << " above " << link.operators[1];
                continue;
            }
            const Box& last = diagram.boxes[static_cast<size_t>(link.operators.back() - 1)];
            // The bar lies four rows below the lower outline: row 64 for boxes at top 49, row 44
            // for those at top 29.
            const int bar = first.BottomOutline() + 4;
            for (int n : link.operators) {
                const Box& box = diagram.boxes[static_cast<size_t>(n - 1)];
                // The summed boxes must stand level, since one bar serves them all.
                EXPECT_EQ(box.BottomOutline(), first.BottomOutline());
                EXPECT_TRUE(BlackColumn(picture, box.Middle(), box.BottomOutline() + 1, bar))
                    << "the drop of " << n;
            }
            EXPECT_TRUE(BlackRow(picture, bar, first.Middle(), last.Middle()));
            if (link.into == 0) {
                // The bar itself is checked above, so the output line goes on from the row below
                // it, as from 65 after a bar in row 64.
                outputFrom = bar + 1;
            } else {
                // Down from the bar to the top of the box it modulates.
                const Box& into = diagram.boxes[static_cast<size_t>(link.into - 1)];
                // Stops short of the box's outline, which CheckBox covers: in configuration 5
                // these are rows 45 to 47, between the bar in row 44 and the outline in row 48.
                for (int y = bar + 1; y < into.TopOutline(); ++y) {
                    EXPECT_TRUE(BlackRow(picture, y, into.Middle() - 1, into.Middle() + 1) ||
                                picture.At(into.Middle(), y) == kBlack)
                        << "the line into " << link.into << " at row " << y;
                }
            }
        }
        // Ends in row 66, as the last three rows belong to the arrow head.
        EXPECT_TRUE(BlackColumn(picture, kCentre, outputFrom, kHeight - 4)) << "the output line";
        // The arrow head: 5, 3 and 1 pixels, the tip in the centre column.
        const int widths[3] = {5, 3, 1};
        for (int row = 0; row < 3; ++row) {
            const int y = kHeight - 3 + row;
            // Integer halves 2, 1 and 0 give columns 34 to 38, 35 to 37 and 36 alone.
            const int half = widths[row] / 2;
            for (int x = 0; x < kWidth; ++x) {
                const bool inHead = x >= kCentre - half && x <= kCentre + half;
                // Tested across the full width, so stray black beside the head fails as well.
                EXPECT_EQ(picture.At(x, y) == kBlack, inHead) << "arrow at " << x << ", " << y;
            }
        }

        // Everything black hangs together: no box is left out of the structure.
        int black = 0;
        for (const Colour c : picture.pixels) {
            black += c == kBlack ? 1 : 0;
        }
        // The fill starts at the tip of the arrow, so its size equals the count only if each black
        // pixel can be reached from the output. It needs the diagonal steps, because the sides of
        // an outline touch only diagonally at the cut corners.
        EXPECT_EQ(Region(picture, kCentre, kHeight - 1, kBlack, true).size(),
                  static_cast<size_t>(black));
    }
    // Each operator has its own digit.
    std::set<std::set<Point>> distinct;
    // Equal drawings collapse into one entry of the set, so four entries mean that no two
    // operators share a digit.
    for (const auto& d : digits) {
        distinct.insert(d.second);
    }
    EXPECT_EQ(distinct.size(), 4u);
}

// Nothing is drawn for identifiers beyond the thirteen configurations.
TEST(FmDiagrams, ExistOnlyForTheThirteenConfigurations) {
    const HMODULE module = testing_support::PlugInModule();
    // 9 and 23 are the identifiers directly before and after the range 10 to 22.
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(9), RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(23), RT_BITMAP), nullptr);
}

} // namespace
