// The markers a result holds, read one at a time where they are kept: the
// document's own and those a run adds, never copied into one list (a run may
// hold millions).
#pragma once

#include "audiofile/marker.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace audiofile {

class MarkerSequence {
  public:
    virtual ~MarkerSequence() = default;
    virtual size_t Count() const = 0;
    virtual int32_t Frame(size_t i) const = 0;
    virtual std::string_view Name(size_t i) const = 0;
    virtual uint32_t Id(size_t i) const = 0; // 0: none
};

// Markers held as a list of their own.
class MarkerList final : public MarkerSequence {
  public:
    explicit MarkerList(const std::vector<Marker>& markers) : markers_(markers) {}
    size_t Count() const override { return markers_.size(); }
    int32_t Frame(size_t i) const override { return markers_[i].frame; }
    std::string_view Name(size_t i) const override { return markers_[i].name; }
    uint32_t Id(size_t i) const override { return markers_[i].id; }

  private:
    const std::vector<Marker>& markers_;
};

} // namespace audiofile
