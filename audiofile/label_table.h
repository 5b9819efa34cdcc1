// Labels of a sound: each a span of frames named by a text, as a label track
// holds them beside an audio file (audiofile/label_track.h) or markers give
// them to the file itself. Each text is held once however many labels share
// it (the steps of a repeated line, the keys of dial strings), so that a
// million labels of a few texts take 24 bytes a label. Labels move with an
// insertion into the sound as markers do: those from the insertion's first
// frame on. An insertion after every label moves none, one at or before every
// label moves all by one offset: either costs the same however many labels
// there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace audiofile {

struct Label {
    int64_t first; // the first frame it covers
    int64_t last;  // the last frame it covers (first - 1: none)
    std::string text;
};

struct LabelRow {
    int64_t first; // less the table's offset
    int64_t last;
    uint32_t text; // index in the table's texts
};
static_assert(sizeof(LabelRow) == 24);

class LabelTable {
  public:
    LabelTable() = default;
    explicit LabelTable(const std::vector<Label>& labels) { Add(labels); }
    // Moved only: texts_ points into index_'s nodes, which a move keeps.
    LabelTable(const LabelTable&) = delete;
    LabelTable& operator=(const LabelTable&) = delete;
    LabelTable(LabelTable&&) = default;
    LabelTable& operator=(LabelTable&&) = default;

    void Add(const std::vector<Label>& labels);
    void MoveWithInsertion(int64_t insertStart, int64_t insertCount);

    size_t Size() const { return rows_.size(); }
    int64_t First(size_t i) const { return rows_[i].first + offset_; }
    int64_t Last(size_t i) const { return rows_[i].last + offset_; }
    const std::string& Text(size_t i) const { return *texts_[rows_[i].text]; }

  private:
    void Include(int64_t first, int64_t last);

    std::vector<LabelRow> rows_;
    std::unordered_map<std::string, uint32_t> index_; // each text once
    std::vector<const std::string*> texts_;           // the keys of index_, by index
    int64_t offset_ = 0;
    int64_t lowest_ = INT64_MAX; // the lowest and highest frame a label holds
    int64_t highest_ = INT64_MIN;
};

} // namespace audiofile
