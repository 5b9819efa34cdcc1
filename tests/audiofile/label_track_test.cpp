// Labels on their own: the table moving them with an insertion as markers
// move, and their content as a label track and as JSON, in the order of the
// audio, texts made safe for each.
#include "audiofile/label_table.h"
#include "audiofile/label_track.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using audiofile::Label;
using audiofile::LabelTable;

std::vector<Label> Rows(const LabelTable& table) {
    std::vector<Label> rows;
    for (size_t i = 0; i < table.Size(); ++i) {
        rows.push_back({table.First(i), table.Last(i), table.Text(i)});
    }
    return rows;
}

TEST(LabelTable, MovesTheLabelsFromTheInsertionOn) {
    const struct {
        int64_t insertStart, insertCount;
        std::vector<int64_t> frames; // first and last of each label after it
    } kCases[] = {
        {100, 5, {10, 19, 20, 29, 30, 39}}, // after every label: none moves
        {0, 3, {13, 22, 23, 32, 33, 42}},   // before every label: all move
        {10, 4, {14, 23, 24, 33, 34, 43}},  // at the first frame: all move
        {25, 5, {10, 19, 20, 34, 35, 44}},  // inside a label: its end moves
        {30, 2, {10, 19, 20, 29, 32, 41}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.insertStart);
        LabelTable table({{10, 19, "one"}, {20, 29, "two"}});
        table.Add({{30, 39, "one"}});
        table.MoveWithInsertion(c.insertStart, c.insertCount);
        const std::vector<Label> rows = Rows(table);
        ASSERT_EQ(rows.size(), 3u);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].first, c.frames[2 * i]) << i;
            EXPECT_EQ(rows[i].last, c.frames[2 * i + 1]) << i;
        }
        EXPECT_EQ(rows[2].text, "one");
    }
    // Moved twice: the second insertion sees where the first left them.
    LabelTable table({{10, 19, "a"}, {40, 49, "b"}});
    table.MoveWithInsertion(0, 10);
    table.MoveWithInsertion(30, 5);
    const std::vector<Label> rows = Rows(table);
    EXPECT_EQ(rows[0].first, 20);
    EXPECT_EQ(rows[1].first, 55);
    EXPECT_EQ(rows[1].last, 64);
}

TEST(LabelTrack, WritesTheTrackOrJsonInTheOrderOfTheAudio) {
    const std::vector<Label> labels = {
        {8000, 11999, "step\twith\ttabs"},
        {4000, 7999, "say \"hi\"\\"},
        {4000, 4999, "A"},
        {0, 0, "caf\xe9\n"},
    };
    EXPECT_EQ(audiofile::LabelsContent("out.txt", labels, 8000),
              "0.000000000\t0.000125000\tcaf\xe9 \n"
              "0.500000000\t1.000000000\tsay \"hi\"\\\n"
              "0.500000000\t0.625000000\tA\n"
              "1.000000000\t1.500000000\tstep with tabs\n");
    EXPECT_EQ(audiofile::LabelsContent("out.json", labels, 8000),
              "{\"rate\": 8000, \"labels\": [\n"
              "  {\"first\": 0, \"last\": 0, \"start\": 0.000000000, \"end\": 0.000125000, "
              "\"text\": \"caf\xc3\xa9\\u000a\"},\n"
              "  {\"first\": 4000, \"last\": 7999, \"start\": 0.500000000, \"end\": 1.000000000, "
              "\"text\": \"say \\\"hi\\\"\\\\\"},\n"
              "  {\"first\": 4000, \"last\": 4999, \"start\": 0.500000000, \"end\": 0.625000000, "
              "\"text\": \"A\"},\n"
              "  {\"first\": 8000, \"last\": 11999, \"start\": 1.000000000, \"end\": 1.500000000, "
              "\"text\": \"step\\u0009with\\u0009tabs\"}\n"
              "]}\n");
    EXPECT_EQ(audiofile::LabelsContent("none.json", {}, 44100),
              "{\"rate\": 44100, \"labels\": [\n]}\n");
    EXPECT_EQ(audiofile::LabelsContent("none.txt", {}, 44100), "");
}

TEST(LabelTrack, HandsItsContentInPiecesAndStopsWhenOneIsNotTaken) {
    // About 40 bytes a label: 100,000 labels come to several pieces.
    std::vector<Label> labels;
    for (int64_t i = 0; i < 100000; ++i) {
        labels.push_back({i * 10, i * 10 + 9, i % 2 == 0 ? "even" : "odd"});
    }
    const LabelTable table(labels);
    std::string whole;
    size_t pieces = 0;
    EXPECT_TRUE(audiofile::WriteLabelsContent("t.txt", table, 48000, [&](const std::string& piece) {
        EXPECT_LE(piece.size(), (size_t{1} << 20) + 100);
        whole += piece;
        ++pieces;
        return true;
    }));
    EXPECT_GT(pieces, 1u);
    EXPECT_EQ(whole, audiofile::LabelsContent("t.txt", labels, 48000));
    size_t offered = 0;
    EXPECT_FALSE(audiofile::WriteLabelsContent("t.txt", table, 48000, [&](const std::string&) {
        ++offered;
        return false;
    }));
    EXPECT_EQ(offered, 1u);
}

} // namespace
