// The templates every dialog hands to the host's InternationalizeFmt, in the
// order it passes them, with '#' as the decimal mark and ',' as the grouping
// mark: the host turns exactly these texts into the user's formats, so they
// are pinned here, for showing a record (0x601), reading the controls (0x600
// with 0xFFFF) and the FM envelope editor's status line.
#include "support/tool_harness.h"

#include "standin/host_log.h"
#include "standin/kernel/documents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using standin::DialogAction;

// Inside the dialog: the host shows the record the request points to, then
// reads every control back into it.
void ShowAndRead(HWND dialog) {
    const PresetDialogRequest* request = testing_support::RequestOf(dialog);
    std::vector<unsigned char> record(request->recordSize);
    std::memcpy(record.data(), request->record, record.size());
    testing_support::HostMessage(dialog, 0x601, 0, record.data());
    testing_support::HostMessage(dialog, 0x600, 0xFFFF, record.data());
}

// The envelope editor reports points at 0 %, 95 % and 50 %: the status
// line's three forms.
void ShowAndReadAndPoint(HWND dialog) {
    ShowAndRead(dialog);
    for (int level : {0, 95, 50}) {
        SendMessageA(dialog, 0x618, 0, MAKELPARAM(250, level));
    }
}

TEST(NumberTemplates, EachDialogPassesItsTemplates) {
    const char* const length = "%ld#%.03ld";
    const char* const hundredths = "#%.02lu";
    const char* const feedback = "%u#%u %%";
    const char* const toneSeconds = "%u#%.03u";
    const struct {
        const char* tool;
        int row;
        void (*inside)(HWND dialog);
        std::vector<std::string> templates;
    } kCases[] = {
        // Show: frequency, then length; read: the length and the frequency
        // edits show what they read.
        {"Simple", 0, ShowAndRead, {hundredths, length, length, hundredths}},
        // Show: feedback and frequency, again for operator 1 as the
        // configuration selects it, then the length (once for the edit and
        // the time axis); reading shows nothing; the status line: the time,
        // then the level and decibels.
        {"FM",
         1,
         ShowAndReadAndPoint,
         {feedback, hundredths, feedback, hundredths, length, length, "%d#%u %% (-Inf. dB) at %s",
          length, "%d#%u %% (-0#%u dB) at %s", length, "%d#%u %% (%d#%u dB) at %s"}},
        // Show: break, pause and tone length; read: tone, break and pause.
        {"DTMF/MF",
         2,
         ShowAndRead,
         {toneSeconds, toneSeconds, toneSeconds, toneSeconds, toneSeconds, toneSeconds}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.tool);
        auto document = testing_support::MakeDocument(44100, 1);
        std::vector<std::string> templates;
        std::vector<int64_t> marks;
        testing_support::RunToolRow(c.row, document.get(),
                                    {testing_support::Inspect([&](HWND dialog) {
                                         standin::StartHostLog();
                                         c.inside(dialog);
                                         standin::StopHostLog();
                                     }),
                                     testing_support::Plain(DialogAction::Cancel)});
        for (const standin::HostCall& call : standin::HostLog()) {
            if (call.function == "InternationalizeFmt") {
                templates.push_back(call.text);
                EXPECT_EQ(call.args, (std::vector<int64_t>{'#', ','})) << call.text;
            }
        }
        EXPECT_EQ(templates, c.templates);
    }
}

} // namespace
