// Rendering a converted patch: one RenderOperator pass per operator in use,
// over the same range, in the order of its configuration (fm_configurations.h).
#pragma once

#include "host/document_context.h"
#include "tools/fm/fm_patch.h"

#include <cstdint>

// Renders frames start .. start + length - 1 of `document` from a patch in
// render units for that range (ConvertFmEnvelopes). The caller prepares
// SharedProgress and sets ProgressPosition to -1000; the progress display runs
// once over all passes, "FM Synthesis" with passes x length. Results:
//    0  every pass ran; a pass that stopped early is not reported when it was
//       the last of a configuration of several passes
//    1  a pass before the last stopped early (cancelled, or an operator the
//       renderer refuses), and the passes after it were skipped; or the only
//       pass of configuration 1 did
//   -1  the configuration is outside 1..13: nothing is touched, not even the
//       progress display
int32_t RenderFmConfiguration(DocumentContext* document, int32_t start, int32_t length,
                              const FmPatch* patch);
