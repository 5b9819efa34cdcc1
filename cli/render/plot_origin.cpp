/*
 * Turns the record a tool's dialog accepted into the description that a picture shows with the
 * sound. RenderOrigin chooses the reader by the field format: an FM record gives the operators and
 * the diagram bitmap, a tone record gives a mark for each dialled key. Any other record leaves
 * just the title and the frame range.
 */
#include "cli/render/plot_origin.h"

#include "cli/tools/record_view.h"
#include "plot/dib_pixels.h"
#include "tools/dtmf/tone_fields.h"
#include "tools/fm/fm_fields.h"
#include "tools/fm/fm_structure.h"

#include <cctype>
#include <cstring>

namespace cli {

namespace {

// Bitmap n + 9 draws configuration n.
constexpr int kFirstDiagramBitmap = 10;

// The shape as the dialogs' shape lists name it.
std::string ShapeName(uint32_t shape) {
    // A number past the list is shown as such, since indexing with it would read outside
    // kShapeChoices.
    return shape < kShapeChoiceCount ? kShapeChoices[shape].entry
                                     : "shape " + std::to_string(shape);
}

void AddFm(const PlugIn& plugIn, const RecordView& patch, plot::PlotOrigin* origin) {
    origin->configuration = patch.Word(kFmConfigurationField);
    origin->structure = FmStructureText(origin->configuration);
    const uint32_t inUse = FmOperatorsInUse(origin->configuration);
    for (uint32_t k = 0; k < inUse; ++k) {
        const FmOperatorFields fields = FmOperatorOf(patch, k);
        plot::PlotOperator op;
        op.number = static_cast<int>(k + 1);
        op.shape = ShapeName(fields.shape);
        op.frequency = fields.frequency;
        op.amplitude = fields.amplitude;
        op.feedback = fields.feedback;
        // The second bound holds the loop to kFmMaxPoints entries even if the record states a
        // larger count.
        for (uint32_t i = 0; i < fields.pointCount && i < kFmMaxPoints; ++i) {
            op.positions.push_back(fields.positions[i]);
            op.levels.push_back(fields.levels[i]);
        }
        origin->operators.push_back(op);
    }
    // Configuration 1 gives 1 + 10 - 1, bitmap 10. The result is not tested, so a missing bitmap
    // does not stop the render's picture.
    BitmapPixels(plugIn.module, static_cast<int>(origin->configuration) + kFirstDiagramBitmap - 1,
                 &origin->diagramWidth, &origin->diagramHeight, &origin->diagram);
}

// Whether `c` dials a key of `style` (lower-case letters as their capitals).
bool DialsKey(uint32_t style, char c) {
    const char* keys = style == static_cast<uint32_t>(kToneMfRadio) ? kMfKeyList : kDtmfKeyList;
    // strchr also matches the terminating zero, hence the first test. The cast matters because
    // toupper is undefined for negative char values.
    return c != '\0' && std::strchr(keys, std::toupper(static_cast<unsigned char>(c))) != nullptr;
}

// Each key and pause where the tone tool puts it: a key is its tone and
// break, a pause character its pause, any other character nothing.
void AddDial(const RecordView& tone, uint32_t sampleRate, plot::PlotOrigin* origin) {
    const uint32_t style = tone.Word(kToneStyleField);
    // Milliseconds to frames, rounded down: 25 ms at 44100 Hz is 1102 frames. The product is taken
    // in 64 bits, as 100000 ms at that rate already passes 32.
    const int64_t toneFrames = int64_t{tone.Word(kToneToneField)} * sampleRate / 1000;
    const int64_t breakFrames = int64_t{tone.Word(kToneBreakField)} * sampleRate / 1000;
    const int64_t pauseFrames = int64_t{tone.Word(kTonePauseField)} * sampleRate / 1000;
    const std::string pause = tone.Text(kTonePauseCharacterField);
    int64_t at = origin->firstFrame;
    for (char c : tone.Text(kToneDialField)) {
        // Keys are tried first, so a pause character that is also a key dials. The mark covers the
        // tone alone, while `at` moves past the break too: with 100 ms and 50 ms at 8000 Hz, the
        // next key starts 1200 frames later.
        if (DialsKey(style, c)) {
            origin->marks.push_back({std::string(1, c), at, toneFrames});
            at += toneFrames + breakFrames;
        } else if (!pause.empty() && c == pause[0]) {
            at += pauseFrames;
        }
    }
}

} // namespace

bool BitmapPixels(HMODULE module, int id, int* width, int* height, std::vector<uint32_t>* pixels) {
    // A missing resource reaches DibPixels as a size of 0. Nothing is released here, because
    // resource memory belongs to the loaded module.
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_BITMAP);
    const HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    const size_t size = found != nullptr ? SizeofResource(module, found) : 0;
    return plot::DibPixels(bytes, size, width, height, pixels);
}

plot::PlotOrigin RenderOrigin(const PlugIn& plugIn, const ToolCommand& tool,
                              const std::vector<unsigned char>& record,
                              const std::string& fieldFormat, int64_t firstFrame, int64_t frames,
                              uint32_t sampleRate) {
    plot::PlotOrigin origin;
    origin.title = tool.itemText;
    // Set before AddDial runs, which counts its marks from this frame.
    origin.firstFrame = firstFrame;
    origin.frames = frames;
    const RecordView view(record, fieldFormat);
    // Fields are read by index, so the record must have this format and hold all its fields first.
    if (fieldFormat == kFmFieldFormat && view.Holds(kFmFieldCount)) {
        AddFm(plugIn, view, &origin);
    }
    if (fieldFormat == kToneFieldFormat && view.Holds(kToneFieldCount)) {
        AddDial(view, sampleRate, &origin);
    }
    return origin;
}

} // namespace cli
