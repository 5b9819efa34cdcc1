/*
 * Turns rendered samples into hashes and holds them against a text table kept in the source tree.
 * A check reads the whole table, works out the differences for one group, and then either returns
 * them or, when blessing, writes the table back with that group's rows exchanged. A row belongs to
 * a group by the first word of its name, so names carry all the grouping there is.
 */
#include "support/render_hashes.h"

#include <nettle/sha2.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace testing_support {

namespace {

const char kTablePath[] = CVN_SOURCE_DIR "/tests/render_hashes/render_hashes.txt";
const char kHeader[] =
    "# Render hashes: the SHA-256 of the little-endian 16-bit samples of every\n"
    "# channel of each case's rendered range, frame by frame (channel 0 first).\n"
    "# One row per case: the hash, two spaces, the case (its group first).\n"
    "# Checked by the tests; written anew only on purpose, by\n"
    "# scripts/bless_render_hashes.sh, which prints the rows that changed.\n";

std::string GroupOf(const std::string& name) {
    // A name without a space is its own group, since find then gives npos and substr takes the
    // whole string.
    return name.substr(0, name.find(' '));
}

std::vector<HashRow> ReadTable() {
    std::vector<HashRow> rows;
    std::ifstream in(kTablePath);
    std::string line;
    while (std::getline(in, line)) {
        // 67 is the shortest valid row: 64 digits, two spaces and a name of one character. The
        // size test comes first, so that compare and substr stay within the line.
        if (line.empty() || line[0] == '#' || line.size() < 67 || line.compare(64, 2, "  ") != 0) {
            continue;
        }
        rows.push_back({line.substr(66), line.substr(0, 64)});
    }
    return rows;
}

void WriteTable(const std::vector<HashRow>& rows) {
    // Truncates the file, so the rows must have been read before this. Comment lines are not kept
    // by ReadTable; kHeader is what puts them back.
    std::ofstream out(kTablePath, std::ios::trunc);
    out << kHeader;
    for (const HashRow& row : rows) {
        out << row.hash << "  " << row.name << "\n";
    }
}

// The table with the group's rows replaced by `computed`, where the group
// stood (or at the end, for a new group).
std::vector<HashRow> Replaced(const std::vector<HashRow>& table, const std::string& group,
                              const std::vector<HashRow>& computed) {
    std::vector<HashRow> rows;
    bool placed = false;
    for (const HashRow& row : table) {
        if (GroupOf(row.name) != group) {
            rows.push_back(row);
        } else if (!placed) {
            // The first old row of the group marks the place for all the computed ones; its later
            // rows are dropped without a replacement.
            rows.insert(rows.end(), computed.begin(), computed.end());
            placed = true;
        }
    }
    if (!placed) {
        rows.insert(rows.end(), computed.begin(), computed.end());
    }
    return rows;
}

// One line per row that differs between the group's rows in the table and
// the computed ones: "changed", "new" (not in the table) or "gone".
std::string Differences(const std::vector<HashRow>& table, const std::string& group,
                        const std::vector<HashRow>& computed) {
    std::map<std::string, std::string> old;
    for (const HashRow& row : table) {
        if (GroupOf(row.name) == group) {
            old[row.name] = row.hash;
        }
    }
    std::ostringstream out;
    for (const HashRow& row : computed) {
        const auto found = old.find(row.name);
        if (found == old.end()) {
            out << "new:     " << row.name << "\n";
        } else {
            if (found->second != row.hash) {
                out << "changed: " << row.name << "\n";
            }
            // Matched rows leave the map, so what is left at the end was not computed and is
            // reported as gone, in name order.
            old.erase(found);
        }
    }
    for (const auto& [name, hash] : old) {
        out << "gone:    " << name << "\n";
    }
    return out.str();
}

} // namespace

std::string SamplesSha256(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    bytes.reserve(2 * samples.size());
    for (int16_t sample : samples) {
        // Going through the unsigned type gives the two's complement bits on any host: -2 becomes
        // 0xFFFE and is hashed as FE, then FF.
        const uint16_t bits = static_cast<uint16_t>(sample);
        bytes.push_back(static_cast<uint8_t>(bits & 0xFFu));
        bytes.push_back(static_cast<uint8_t>(bits >> 8));
    }
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), bytes.data());
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    std::string hex;
    char two[3];
    for (uint8_t byte : digest) {
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    return hex;
}

std::string CheckRenderHashes(const std::string& group, const std::vector<HashRow>& computed) {
    const std::vector<HashRow> table = ReadTable();
    const std::string differences = Differences(table, group, computed);
    const char* bless = std::getenv("CVN_BLESS_RENDER_HASHES");
    if (bless != nullptr && std::string(bless) == "1") {
        WriteTable(Replaced(table, group, computed));
        std::printf("%s: %s", group.c_str(),
                    differences.empty() ? "no row changed\n" : ("\n" + differences).c_str());
        return "";
    }
    return differences;
}

} // namespace testing_support
