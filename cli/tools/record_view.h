// A tool's parameter record as the host sees it: fields by their place in
// the record's field-format string (the dialog request's), as the preset
// store reads them. cvnsyn knows the tools' records only this way, with the
// places of the tools' field tables (tools/<tool>/<prefix>_fields.h).
#pragma once

#include "standin/presets/record_fields.h"
#include "tools/fm/fm_fields.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace cli {

class RecordView {
  public:
    RecordView(const std::vector<unsigned char>& record, const std::string& fieldFormat)
        : record_(record) {
        if (!standin::ParseFieldFormat(fieldFormat.c_str(), static_cast<uint32_t>(record.size()),
                                       &fields_)
                 .empty()) {
            fields_.clear();
        }
    }
    bool Holds(size_t count) const { return fields_.size() == count; }
    uint32_t Word(size_t index) const {
        uint32_t value = 0;
        if (index < fields_.size() && fields_[index].kind != standin::FieldKind::Text) {
            std::memcpy(&value, record_.data() + fields_[index].offset, sizeof value);
        }
        return value;
    }
    int32_t Signed(size_t index) const { return static_cast<int32_t>(Word(index)); }
    // A number field, signed or unsigned as the format has it; false for a
    // text or a field the record does not hold.
    bool Number(size_t index, int64_t* value) const {
        if (index >= fields_.size() || fields_[index].kind == standin::FieldKind::Text) {
            return false;
        }
        *value = fields_[index].kind == standin::FieldKind::Signed
                     ? static_cast<int64_t>(Signed(index))
                     : static_cast<int64_t>(Word(index));
        return true;
    }
    std::string Text(size_t index) const {
        if (index >= fields_.size() || fields_[index].kind != standin::FieldKind::Text) {
            return "";
        }
        const char* text = reinterpret_cast<const char*>(record_.data() + fields_[index].offset);
        return std::string(text, strnlen(text, fields_[index].size));
    }

  private:
    const std::vector<unsigned char>& record_;
    std::vector<standin::RecordField> fields_;
};

struct FmOperatorFields {
    uint32_t shape;
    int32_t amplitude; // tenths of a dB
    uint32_t feedback; // tenths of a percent
    uint32_t pointCount;
    uint32_t frequency; // hundredths of a hertz
    uint32_t positions[kFmMaxPoints];
    uint32_t levels[kFmMaxPoints];
};

// Operator `index` (0..3) of an FM patch.
inline FmOperatorFields FmOperatorOf(const RecordView& patch, size_t index) {
    const size_t first = kFmFirstOperatorField + index * kFmOperatorFieldCount;
    FmOperatorFields op{patch.Word(first + kFmShapeField),
                        patch.Signed(first + kFmAmplitudeField),
                        patch.Word(first + kFmFeedbackField),
                        patch.Word(first + kFmPointCountField),
                        patch.Word(first + kFmFrequencyField),
                        {},
                        {}};
    for (uint32_t i = 0; i < kFmMaxPoints; ++i) {
        op.positions[i] = patch.Word(first + kFmFirstPointField + 2 * i);
        op.levels[i] = patch.Word(first + kFmFirstPointField + 1 + 2 * i);
    }
    return op;
}

} // namespace cli
