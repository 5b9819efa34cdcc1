// A document's waveform in a few columns, as the preset dialog draws its
// preview: each column the least and the greatest sample (of every channel)
// of the frames it covers: frame f falls in column f * columns / frames
// (rounded down); with fewer frames than columns, a column that no frame falls
// in shows frame c * frames / columns.
#pragma once

#include "standin/kernel/documents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

struct WaveColumn {
    int16_t low;
    int16_t high;
};

// Empty for a document without frames or for no columns.
std::vector<WaveColumn> WaveformOverview(const Document* document, int32_t columns);

// The length of the document in seconds, to the millisecond, as the
// overview's time axis ends: "1.000 s".
std::string OverviewLengthText(const Document* document);

} // namespace standin
