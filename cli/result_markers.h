// The markers a result holds: the document's own, then the labels of a run
// given as markers (--markers), read where each is kept: a run of a million
// steps holds no copy of its labels' names.
#pragma once

#include "audiofile/marker_sequence.h"
#include "audiofile/label_table.h"
#include "standin/kernel/documents.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cli {

class ResultMarkers final : public audiofile::MarkerSequence {
  public:
    // `labels` (may be null) outlives the view.
    ResultMarkers(const standin::Document& document, const audiofile::LabelTable* labels)
        : own_(document.markers), labels_(labels) {}
    size_t Count() const override { return own_.size() + (labels_ ? labels_->Size() : 0); }
    // A label's frame as a marker holds it (32 bits, as the host's are).
    int32_t Frame(size_t i) const override {
        return i < own_.size() ? own_[i].frame
                               : static_cast<int32_t>(labels_->First(i - own_.size()));
    }
    std::string_view Name(size_t i) const override {
        return i < own_.size() ? std::string_view(own_[i].name)
                               : std::string_view(labels_->Text(i - own_.size()));
    }
    uint32_t Id(size_t i) const override { return i < own_.size() ? own_[i].id : 0; }

  private:
    const std::vector<standin::Marker>& own_;
    const audiofile::LabelTable* labels_;
};

} // namespace cli
