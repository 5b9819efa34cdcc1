// Runs the tools as the sound editor does, under a real window system: each
// process function found through CorvanePlugIn's tool table, on a stand-in
// document, with the stand-in preset dialog building the tool's dialog from
// the plug-in's own template and playing a user's actions on it. Needs a
// display (run.sh runs it under Xvfb).
#include <windows.h>

#include "exports/standin_control.h"
#include "tests/windows/plugin_rows.h"
#include "tests/windows/wine_check.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using plugin_rows::ProcessFunction;
using plugin_rows::ProcessOf;

struct Outcome {
    int32_t status;
    int32_t frames;
    int32_t peak;       // largest |sample| of channel 0
    bool channelsAgree; // in stereo, channel 1 equals channel 0 in every frame
    bool ran;
    bool accepted;
    int32_t lastResult; // the host's last message result, -1000 when none
    char error[160];
};

Outcome RunTool(ProcessFunction process, uint32_t sampleRate, int32_t channels,
                const CvnTestDialogAction* script, int32_t actions) {
    Outcome outcome = {};
    DocumentContext* document = CvnTestCreateDocument(sampleRate, channels);
    if (document == nullptr || CvnTestSetDialogScript(script, actions) == 0) {
        outcome.status = -1000;
        std::strcpy(outcome.error, "no document or no script");
        return outcome;
    }
    outcome.status = process(document);
    outcome.frames = CvnTestFrameCount(document);
    outcome.channelsAgree = true;
    for (int32_t frame = 0; frame < outcome.frames; ++frame) {
        const int32_t sample = CvnTestCommittedSample(document, frame, 0);
        outcome.peak = std::abs(sample) > outcome.peak ? std::abs(sample) : outcome.peak;
        if (channels == 2) {
            outcome.channelsAgree =
                outcome.channelsAgree && CvnTestCommittedSample(document, frame, 1) == sample;
        }
    }
    outcome.ran = CvnTestLastDialogRan() != 0;
    outcome.accepted = CvnTestLastDialogAccepted() != 0;
    int32_t results[64] = {};
    const int32_t count = CvnTestLastDialogResults(results, 64);
    outcome.lastResult = count > 0 && count <= 64 ? results[count - 1] : -1000;
    CvnTestLastDialogError(outcome.error, sizeof outcome.error);
    CvnTestDestroyDocument(document);
    return outcome;
}

void CheckToolRuns(PlugInEntryFunction entry) {
    const CvnTestDialogAction cancel[] = {{CVN_TEST_CANCEL, 0, 0, nullptr}};
    const CvnTestDialogAction previewThenCancel[] = {{CVN_TEST_LOAD_PRESET, 0, 3, nullptr},
                                                     {CVN_TEST_PREVIEW, 0, 0, nullptr},
                                                     {CVN_TEST_CANCEL, 0, 0, nullptr}};
    const CvnTestDialogAction middleC[] = {{CVN_TEST_LOAD_PRESET, 0, 3, nullptr},
                                           {CVN_TEST_ACCEPT, 0, 0, nullptr}};
    const CvnTestDialogAction dtmfRange[] = {{CVN_TEST_LOAD_PRESET, 0, 1, nullptr},
                                             {CVN_TEST_ACCEPT, 0, 0, nullptr}};
    const CvnTestDialogAction fmBass[] = {{CVN_TEST_LOAD_PRESET, 0, 2, nullptr},
                                          {CVN_TEST_ACCEPT, 0, 0, nullptr}};
    const CvnTestDialogAction fmOperator2[] = {
        {CVN_TEST_LOAD_PRESET, 0, 5, nullptr},  {CVN_TEST_CLICK, 141, 0, nullptr},
        {CVN_TEST_TYPE_TEXT, 105, 0, "1234.5"}, {CVN_TEST_CLICK, 117, 0, nullptr},
        {CVN_TEST_CLICK, 140, 0, nullptr},      {CVN_TEST_TICK, 0, 800, nullptr},
        {CVN_TEST_PREVIEW, 0, 0, nullptr},      {CVN_TEST_ACCEPT, 0, 0, nullptr}};
    const CvnTestDialogAction fmTooShort[] = {{CVN_TEST_TYPE_TEXT, 100, 0, "0.001"},
                                              {CVN_TEST_ACCEPT, 0, 0, nullptr}};
    // A triangle of 1500 Hz has 5 frames per cycle at 8000 Hz, one of 6000 Hz
    // 7 at 44100 Hz: the oscillator would refuse both.
    const CvnTestDialogAction simpleTriangle[] = {{CVN_TEST_PICK_COMBO, 107, 3, nullptr},
                                                  {CVN_TEST_TYPE_TEXT, 105, 0, "1500"},
                                                  {CVN_TEST_ACCEPT, 0, 0, nullptr}};
    const CvnTestDialogAction fmTriangle[] = {{CVN_TEST_PICK_COMBO, 107, 3, nullptr},
                                              {CVN_TEST_TYPE_TEXT, 105, 0, "6000"},
                                              {CVN_TEST_ACCEPT, 0, 0, nullptr}};
    const CvnTestDialogAction fmPreview[] = {{CVN_TEST_LOAD_PRESET, 0, 6, nullptr},
                                             {CVN_TEST_PREVIEW, 0, 0, nullptr},
                                             {CVN_TEST_CANCEL, 0, 0, nullptr}};

    // Cancelling leaves the document as it was, for every tool.
    const char* names[3] = {"Simple", "FM", "DTMF/MF"};
    for (uint32_t row = 0; row < 3; ++row) {
        wine_check::Context("%s, cancelled", names[row]);
        const Outcome run = RunTool(ProcessOf(entry, row), 44100, 1, cancel, 1);
        CHECK_EQ(run.status, -1);
        CHECK_EQ(run.frames, 0);
        CHECK(run.ran);
        CHECK(!run.accepted);
        CHECK_TEXT(run.error, "");
    }

    // "Middle C reference (3 seconds)": a sine at -12 dB inserted into an empty
    // document, 3 s of frames; the peak within a sample step of
    // 32767 x 10^(-12/20) = 8230.
    const struct {
        uint32_t rate;
        int32_t channels;
        int32_t frames;
    } middleCRuns[] = {{44100, 1, 132300}, {22050, 2, 66150}, {8000, 1, 24000}};
    for (const auto& c : middleCRuns) {
        wine_check::Context("Simple, middle C at %u Hz, %d channels", c.rate, c.channels);
        const Outcome run = RunTool(ProcessOf(entry, 0), c.rate, c.channels, middleC, 2);
        CHECK_EQ(run.status, 0);
        CHECK(run.ran && run.accepted);
        CHECK_EQ(run.frames, c.frames);
        CHECK(run.peak >= 8150 && run.peak <= 8231);
        CHECK(run.channelsAgree);
        CHECK_TEXT(run.error, "");
    }

    wine_check::Context("Simple, preview then cancel");
    const Outcome preview = RunTool(ProcessOf(entry, 0), 44100, 1, previewThenCancel, 3);
    CHECK_EQ(preview.status, -1);
    CHECK_EQ(preview.frames, 0); // the preview went into the preview document
    CHECK_EQ(preview.lastResult, 1);
    CHECK_TEXT(preview.error, "");

    // "FM bass": one second of operator 2 modulating operator 1.
    const struct {
        uint32_t rate;
        int32_t channels;
    } fmRuns[] = {{44100, 1}, {22050, 2}, {8000, 1}};
    for (const auto& c : fmRuns) {
        wine_check::Context("FM, FM bass at %u Hz, %d channels", c.rate, c.channels);
        const Outcome run = RunTool(ProcessOf(entry, 1), c.rate, c.channels, fmBass, 2);
        CHECK_EQ(run.status, 0);
        CHECK(run.ran && run.accepted);
        CHECK_EQ(run.frames, static_cast<int32_t>(c.rate));
        CHECK(run.peak > 1000 && run.peak <= 32767);
        CHECK(run.channelsAgree);
        CHECK_TEXT(run.error, "");
    }

    // Operator 2 of a four-operator patch edited, operator 1 selected again,
    // the status timer running, a preview, then OK.
    wine_check::Context("FM, operator 2 edited");
    const Outcome edited = RunTool(ProcessOf(entry, 1), 44100, 1, fmOperator2, 8);
    CHECK_EQ(edited.status, 0);
    CHECK(edited.ran && edited.accepted);
    CHECK_EQ(edited.frames, 88200);
    CHECK(edited.peak > 0);
    CHECK_TEXT(edited.error, "");

    // 1 ms at 8000 Hz is 8 frames: nothing is inserted.
    wine_check::Context("FM, fewer than 10 frames");
    const Outcome tooShort = RunTool(ProcessOf(entry, 1), 8000, 1, fmTooShort, 2);
    CHECK_EQ(tooShort.status, -1);
    CHECK(tooShort.accepted);
    CHECK_EQ(tooShort.frames, 0);
    CHECK_TEXT(tooShort.error, "");

    // A render that cannot be made: one message, then -1 before any undo
    // step, the document unchanged.
    const struct {
        const char* tool;
        uint32_t row;
        uint32_t rate;
        const CvnTestDialogAction* script;
    } refusals[] = {{"Simple", 0, 8000, simpleTriangle}, {"FM", 1, 44100, fmTriangle}};
    for (const auto& c : refusals) {
        wine_check::Context("%s, a triangle it cannot render", c.tool);
        const int32_t messagesBefore = CvnTestMessageBoxCount();
        CvnTestStartHostLog();
        const Outcome refused = RunTool(ProcessOf(entry, c.row), c.rate, 1, c.script, 3);
        CHECK_EQ(refused.status, -1);
        CHECK(refused.accepted);
        CHECK_EQ(refused.frames, 0);
        CHECK_EQ(CvnTestMessageBoxCount(), messagesBefore + 1);
        bool told = false;
        bool undo = false;
        char name[64];
        for (int32_t i = 0; CvnTestHostCallName(i, name, sizeof name) >= 0; ++i) {
            told = told || std::strcmp(name, "CvMsgBox") == 0;
            undo = undo || std::strcmp(name, "CheckUndoOK") == 0;
        }
        CHECK(told);
        CHECK(!undo);
        CHECK_TEXT(refused.error, "");
    }

    wine_check::Context("FM, preview then cancel");
    const Outcome fmPreviewed = RunTool(ProcessOf(entry, 1), 22050, 1, fmPreview, 3);
    CHECK_EQ(fmPreviewed.status, -1);
    CHECK_EQ(fmPreviewed.frames, 0);
    CHECK_EQ(fmPreviewed.lastResult, 1);
    CHECK_TEXT(fmPreviewed.error, "");

    wine_check::Context("DTMF/MF, entire DTMF range");
    const Outcome tones = RunTool(ProcessOf(entry, 2), 8000, 2, dtmfRange, 2);
    CHECK_EQ(tones.status, 0);
    CHECK(tones.ran && tones.accepted);
    CHECK(tones.frames > 0);
    CHECK(tones.peak > 0);
    CHECK(tones.channelsAgree);
    CHECK_TEXT(tones.error, "");
}

} // namespace

int main() {
    HMODULE module = nullptr;
    if (const PlugInEntryFunction entry = plugin_rows::LoadPlugIn(&module)) {
        CheckToolRuns(entry);
    }
    if (module != nullptr) {
        FreeLibrary(module);
    }
    return wine_check::Summary();
}
