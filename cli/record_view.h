// A tool's parameter record as the host sees it: fields by their place in
// the record's field-format string (the dialog request's), as the preset
// store reads them. cvnsyn knows the tools' records only this way, and the
// fields' places below are those of the records' field formats.
#pragma once

#include "standin/ui/record_fields.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace cli {

// Simple: "%u%u%lu%d%lu".
constexpr size_t kSimpleInsertField = 0;
constexpr size_t kSimpleShapeField = 1;
constexpr size_t kSimpleLengthField = 2; // milliseconds
constexpr size_t kSimpleAmplitudeField = 3;
constexpr size_t kSimpleFrequencyField = 4; // hundredths of a hertz
constexpr size_t kSimpleFieldCount = 5;

// DTMF/MF: "%u%u%u%u%d%u%u%81s%2s".
constexpr size_t kToneStyleField = 0; // the id of the checked radio button
constexpr size_t kToneToneField = 1;  // milliseconds
constexpr size_t kToneBreakField = 2;
constexpr size_t kTonePauseField = 3;
constexpr size_t kToneAmplitudeField = 4;
constexpr size_t kToneFadeField = 5;
constexpr size_t kToneInsertField = 6;
constexpr size_t kToneDialField = 7;
constexpr size_t kTonePauseCharacterField = 8;
constexpr size_t kToneFieldCount = 9;

// FM: insert position, configuration, length, then four operators of 21
// fields each: shape, amplitude, feedback, point count, frequency and eight
// points of position and level.
constexpr size_t kFmInsertField = 0;
constexpr size_t kFmConfigurationField = 1;
constexpr size_t kFmLengthField = 2;
constexpr size_t kFmFirstOperatorField = 3;
constexpr size_t kFmOperatorFields = 21;
constexpr uint32_t kFmMaxPoints = 8;
constexpr size_t kFmFieldCount = kFmFirstOperatorField + 4 * kFmOperatorFields;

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
    const size_t first = kFmFirstOperatorField + index * kFmOperatorFields;
    FmOperatorFields op{patch.Word(first),
                        patch.Signed(first + 1),
                        patch.Word(first + 2),
                        patch.Word(first + 3),
                        patch.Word(first + 4),
                        {},
                        {}};
    for (uint32_t i = 0; i < kFmMaxPoints; ++i) {
        op.positions[i] = patch.Word(first + 5 + 2 * i);
        op.levels[i] = patch.Word(first + 6 + 2 * i);
    }
    return op;
}

} // namespace cli
