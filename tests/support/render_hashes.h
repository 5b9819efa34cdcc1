// Renders frozen as hashes: the table tests/render_hashes/render_hashes.txt
// holds, for each case, the SHA-256 of the little-endian 16-bit samples of
// every channel of its rendered range, frame by frame (channel 0 first). A
// test recomputes its group of rows and compares; scripts/bless_render_hashes.sh
// writes them anew on purpose and says which rows changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// 64 lowercase hexadecimal digits.
std::string SamplesSha256(const std::vector<int16_t>& samples);

struct HashRow {
    std::string name; // "<group> <the case>", the group one word
    std::string hash;
};

// Compares `computed`, the rows of `group`, with the table's rows of that
// group, in order: what differs, one line each (empty when every row is
// equal). With CVN_BLESS_RENDER_HASHES=1 in the environment the table's rows
// of the group are replaced by `computed` instead (the other groups' rows
// kept), the changed, added and removed rows are printed, and "" is returned.
std::string CheckRenderHashes(const std::string& group, const std::vector<HashRow>& computed);

} // namespace testing_support
