// Playing the preview document through the machine's sound device (waveOut in
// the Windows build; wine hands it to the machine's sound server). One preview
// plays at a time: a new one, and the end of the preset dialog, stop it.
#pragma once

#include "standin/kernel/documents.h"

#include <string>

namespace standin {

// Starts playing a copy of the document's samples; "" when it plays, else why
// nothing can be played (no sound device, or the native build, which has none).
std::string PlayPreview(const Document* preview);

// Whether the device has played all of what PlayPreview gave it (and holds it
// still, until StopPreview).
bool PreviewPlayed();

// Stops what plays, if anything, and lets the device go.
void StopPreview();

} // namespace standin
