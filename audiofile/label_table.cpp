/*
 * Keeps label frames less a common offset, which Add subtracts and the accessors add back, so
 * moving every label can change the offset alone. The bounds are true frames, offset included, and
 * they decide whether MoveWithInsertion does nothing, shifts the offset or visits each row.
 */
#include "audiofile/label_table.h"

#include <algorithm>

namespace audiofile {

namespace {

int64_t Moved(int64_t frame, int64_t insertStart, int64_t insertCount) {
    return frame >= insertStart ? frame + insertCount : frame;
}

} // namespace

void LabelTable::Add(const std::vector<Label>& labels) {
    for (const Label& label : labels) {
        const auto [entry, added] =
            index_.emplace(label.text, static_cast<uint32_t>(texts_.size()));
        if (added) {
            texts_.push_back(&entry->first); // a node's key stays where it is
        }
        rows_.push_back({label.first - offset_, label.last - offset_, entry->second});
        Include(label.first, label.last);
    }
}

void LabelTable::MoveWithInsertion(int64_t insertStart, int64_t insertCount) {
    if (rows_.empty() || insertStart > highest_) {
        return;
    }
    if (insertStart <= lowest_) {
        offset_ += insertCount;
        lowest_ += insertCount;
        highest_ += insertCount;
        return;
    }
    // Include only widens the bounds, so they are reset before being rebuilt.
    lowest_ = INT64_MAX;
    highest_ = INT64_MIN;
    for (LabelRow& row : rows_) {
        // Each end moves by itself: 5 frames inserted at 15 stretch a label 10 to 20 into 10 to
        // 25.
        row.first = Moved(row.first + offset_, insertStart, insertCount) - offset_;
        row.last = Moved(row.last + offset_, insertStart, insertCount) - offset_;
        Include(row.first + offset_, row.last + offset_);
    }
}

void LabelTable::Include(int64_t first, int64_t last) {
    lowest_ = std::min({lowest_, first, last});
    highest_ = std::max({highest_, first, last});
}

} // namespace audiofile
