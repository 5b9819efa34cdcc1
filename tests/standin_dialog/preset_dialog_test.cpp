// The preset dialog protocol, on a small tool dialog of the tests' own
// (test_dialog.rc): the host messages each script action sends and in which
// order, the window data at WM_INITDIALOG, the recorded results, the record
// after Accept and Cancel, stored presets across runs, and timers on Tick.
#include "host/control_messages.h"
#include "host/cvnusr32.h"
#include "standin/kernel/documents.h"
#include "standin/dialog/preset_dialog_script.h"
#include "standin/presets/preset_store.h"
#include "win32/native.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// The compiled resources as bytes and their length; SetUp makes from them the module that the
// requests name.
extern const unsigned char UiTestResources[];
extern const size_t UiTestResourcesSize;

namespace {

using standin::DialogAction;
using standin::DialogScript;

// The test tool's record, "%u%d%u%u%12s".
struct TestRecord {
    uint32_t count;  // edit 100 with spinner 101, 0..1000
    int32_t level;   // fader 102, -960..0
    uint32_t step;   // trackbar 103, 1..13
    uint32_t choice; // combo 106
    char label[12];  // edit 110, upper case, at most 11 characters
};
// Four 4-byte fields and 12 characters make 28 bytes with no padding. SameRecord compares raw
// bytes, so padding would bring undefined bytes into the comparison.
static_assert(sizeof(TestRecord) == 28);
// One conversion for each field, in the order of the struct. Requests and preset groups use the
// same string, so a change to TestRecord has to be made here too.
const char kTestFormat[] = "%u%d%u%u%12s";
constexpr UINT kTemplateId = 300;
constexpr UINT_PTR kTimerId = 7;

struct Preset {
    const char* name;
    TestRecord record;
};
// The index is the row number that message 0x600 carries in wParam. Row 0 has no name, and the
// host lists it as "(default)". The initializers fill the rest of each label with zeros, which the
// byte comparison relies on.
const Preset kPresets[] = {
    {nullptr, {5, -10, 1, 0, "ZERO"}},
    {"First", {1, -100, 2, 1, "ONE"}},
    {"Second", {2, -200, 3, 2, "TWO"}},
};

struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Stays 0 for messages recorded without a control.
    int controlId = 0; // scroll and command messages: the id of the window in lParam
};

// What the test dialog saw.
struct DialogLog {
    std::vector<Heard> heard;
    LONG_PTR userAtInit = 0;
    LPARAM initParam = 0;
    // The document is gone once the dialog has closed, so afterwards this pointer serves only for
    // comparing and looking up. Its rate and channel count are copied while it still exists.
    DocumentContext* previewAtInit = nullptr;
    uint32_t previewRateAtInit = 0;
    int32_t previewChannelsAtInit = 0;
    HWND dialog = nullptr;
    bool anchorAtInit = false;
    RECT anchorRectAtInit{};
    RECT dialogRectAtInit{};
};
// Global because the dialog procedure has no other way to reach the running test. SetUp clears it;
// a test that runs several dialogs and reads the messages of a later one must clear it in between.
DialogLog journal;

// As the FM dialog places its configuration group: control 105 goes 20
// pixels below control 70, in the dialog's client coordinates.
void PlaceBelowAnchor(HWND dialog) {
    // The anchor belongs to the host's frame, so it is looked up in the dialog's parent.
    HWND anchor = GetDlgItem(GetParent(dialog), 70);
    journal.anchorAtInit = anchor != nullptr;
    if (anchor == nullptr) {
        return;
    }
    GetWindowRect(anchor, &journal.anchorRectAtInit);
    GetWindowRect(dialog, &journal.dialogRectAtInit);
    // The lower left corner in screen coordinates. ScreenToClient turns it into the dialog's own
    // coordinates, where y can lie below the dialog's bottom edge.
    POINT corner = {journal.anchorRectAtInit.left, journal.anchorRectAtInit.bottom};
    ScreenToClient(dialog, &corner);
    // SWP_NOSIZE makes the two zeros for width and height ignored. SWP_SHOWWINDOW also shows the
    // control if the template hides it.
    SetWindowPos(GetDlgItem(dialog, 105), nullptr, corner.x, corner.y + 20, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

PresetDialogRequest* RequestOf(HWND dialog) {
    // Null until the host has stored the request, so TestDialogProc checks it before it takes the
    // record from it.
    return reinterpret_cast<PresetDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Writes both the edit and the spinner, because coupling them with CVM_SETBUDDY does not make the
// spinner write the edit. Setting the edit's text also sends the dialog an EN_CHANGE command.
void ShowCount(HWND dialog, uint32_t count) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", count);
    SetDlgItemTextA(dialog, 100, text);
    SendDlgItemMessageA(dialog, 101, CVM_SETVALUE, 1, static_cast<LPARAM>(count));
}

void ReadCount(HWND dialog, TestRecord* record) {
    char text[16];
    GetDlgItemTextA(dialog, 100, text, sizeof text);
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    // The count changes only if the whole text is a number. Empty text fails the first test and
    // "12x" the second, and both leave the record as it was.
    if (end != text && *end == '\0') {
        record->count = static_cast<uint32_t>(value);
    }
}

// The counterpart of ReadAll. The controls clamp what they are given, so WM_INITDIALOG must have
// set their ranges first, and the combo needs its entries before one can be selected.
void ShowAll(HWND dialog, const TestRecord& record) {
    ShowCount(dialog, record.count);
    SendDlgItemMessageA(dialog, 102, CVM_SETVALUE, 1, record.level);
    SendDlgItemMessageA(dialog, 103, CVM_SETVALUE, 1, static_cast<LPARAM>(record.step));
    SendDlgItemMessageA(dialog, 106, CB_SETCURSEL, record.choice, 0);
    SetDlgItemTextA(dialog, 110, record.label);
}

// Takes the record as a parameter because the host passes either the request's own record or a
// copy, for example for a preview.
void ReadAll(HWND dialog, TestRecord* record) {
    ReadCount(dialog, record);
    record->level = static_cast<int32_t>(SendDlgItemMessageA(dialog, 102, CVM_GETVALUE, 0, 0));
    record->step = static_cast<uint32_t>(SendDlgItemMessageA(dialog, 103, CVM_GETVALUE, 0, 0));
    record->choice = static_cast<uint32_t>(SendDlgItemMessageA(dialog, 106, CB_GETCURSEL, 0, 0));
    // The size counts the terminating zero, so 11 characters at most are read.
    GetDlgItemTextA(dialog, 110, record->label, sizeof record->label);
}

// Limits the count in place, so 1500 becomes 1000. The field is unsigned and needs no lower limit.
// The result is always 1, which the host records for the message.
LONG_PTR Validate(TestRecord* record) {
    if (record->count > 1000) {
        record->count = 1000;
    }
    return 1;
}

// A dialog procedure's return value only tells whether the message was handled, so the actual
// result goes into DWLP_MSGRESULT. Call this last in a branch: a message handled in between could
// overwrite the slot.
INT_PTR Answer(HWND dialog, LONG_PTR result) {
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
    return TRUE;
}

// Answers the host's messages as the tools' dialogs do: results through
// DWLP_MSGRESULT, control notifications straight into the request's record.
INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    PresetDialogRequest* request = RequestOf(dialog);
    // A record only for 0x600, 0x601 and 0x602; in the other branches lParam is something else and
    // this pointer stays unused.
    TestRecord* record = reinterpret_cast<TestRecord*>(lParam);
    // The request's own record, which the control notifications change directly. It is null while
    // the window has no request yet.
    TestRecord* edited = request != nullptr ? static_cast<TestRecord*>(request->record) : nullptr;
    switch (message) {
    case WM_INITDIALOG:
        journal.heard.push_back({message, wParam, lParam});
        journal.dialog = dialog;
        journal.userAtInit = GetWindowLongPtrA(dialog, DWLP_USER);
        journal.initParam = lParam;
        // Copies the format now, because the preview document does not outlive the dialog.
        if (request != nullptr && request->previewDocument != nullptr) {
            journal.previewAtInit = request->previewDocument;
            journal.previewRateAtInit = request->previewDocument->sampleRate;
            journal.previewChannelsAtInit = request->previewDocument->channels;
        }
        // The ranges are set before the host's first 0x601 shows the record, because the controls
        // clamp each value they receive.
        SendDlgItemMessageA(dialog, 101, CVM_SETMIN, 0, 0);
        SendDlgItemMessageA(dialog, 101, CVM_SETMAX, 0, 1000);
        SendDlgItemMessageA(dialog, 101, CVM_SETBUDDY,
                            reinterpret_cast<WPARAM>(GetDlgItem(dialog, 100)), 8);
        SendDlgItemMessageA(dialog, 102, CVM_SETMIN, 0, -960);
        SendDlgItemMessageA(dialog, 102, CVM_SETMAX, 0, 0);
        SendDlgItemMessageA(dialog, 103, CVM_SETMIN, 0, 1);
        SendDlgItemMessageA(dialog, 103, CVM_SETMAX, 0, 13);
        // Makes the dialog itself the receiver of the point under the mouse, which then arrives as
        // CVM_ENV_POINTINFO.
        SendDlgItemMessageA(dialog, 104, CVM_ENV_NOTIFYWINDOW, 0, reinterpret_cast<LPARAM>(dialog));
        // The position of an entry is the value of `choice`: Alpha is 0, Beta 1 and Gamma 2.
        for (const char* entry : {"Alpha", "Beta", "Gamma"}) {
            SendDlgItemMessageA(dialog, 106, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        }
        // Eleven characters and the terminating zero fill the label's 12 bytes.
        SendDlgItemMessageA(dialog, 110, EM_LIMITTEXT, 11, 0);
        // The tests hold the tick count, so this timer fires when a script's Tick moves the time
        // on.
        SetTimer(dialog, kTimerId, 100, nullptr);
        // Works at this point because the host has already made control 70 when it sends
        // WM_INITDIALOG.
        PlaceBelowAnchor(dialog);
        return TRUE;
    case WM_DESTROY:
        journal.heard.push_back({message, wParam, lParam});
        KillTimer(dialog, kTimerId);
        return FALSE;
    case WM_TIMER:
    case CVM_ENV_POINTINFO:
        journal.heard.push_back({message, wParam, lParam});
        return TRUE;
    case WM_COMMAND:
        // Commands from edits are recorded too, including those caused by ShowAll, so tests that
        // count commands have to filter them.
        journal.heard.push_back(
            {message, wParam, lParam, GetDlgCtrlID(reinterpret_cast<HWND>(lParam))});
        if (LOWORD(wParam) == 106 && HIWORD(wParam) == CBN_SELCHANGE) {
            edited->choice =
                static_cast<uint32_t>(SendDlgItemMessageA(dialog, 106, CB_GETCURSEL, 0, 0));
        } else if (LOWORD(wParam) == 107) {
            // GetKeyState is negative while the key is down. The button then sets the fader's
            // minimum, otherwise its maximum.
            edited->level = GetKeyState(VK_SHIFT) < 0 ? -960 : 0;
            // The record was changed by hand, so the fader has to be told as well.
            SendDlgItemMessageA(dialog, 102, CVM_SETVALUE, 1, edited->level);
        }
        return TRUE;
    case WM_VSCROLL:
    case WM_HSCROLL: {
        HWND control = reinterpret_cast<HWND>(lParam);
        const int id = GetDlgCtrlID(control);
        journal.heard.push_back({message, wParam, lParam, id});
        if (id == 101) {
            // At the start of a press and at each repeat the edit is read first, so that the steps
            // begin at what the user typed. After "250" is typed, code 8 stores 250 and the next
            // SB_LINEUP gives 251.
            if (LOWORD(wParam) == 8 || LOWORD(wParam) == 9) {
                ReadCount(dialog, edited);
            }
            const LONG value = Spinner_DefScrollProc(message, wParam, control, 1, 100,
                                                     static_cast<LONG>(edited->count));
            // Rewrites the edit only after a real change, so a press without a step leaves the
            // text alone.
            if (static_cast<uint32_t>(value) != edited->count) {
                edited->count = static_cast<uint32_t>(value);
                ShowCount(dialog, edited->count);
            }
        } else if (id == 102) {
            // The new level goes straight into the request's record, so a later Cancel does not
            // take it back.
            edited->level = Fader_DefScrollProc(message, wParam, control, 1, 10);
        } else if (id == 103) {
            // The large step of 0 lets the procedure choose the page: a tenth of 1..13, which
            // comes to 1.
            edited->step =
                static_cast<uint32_t>(Trackbar_DefScrollProc(message, wParam, control, 1, 0));
        }
        return TRUE;
    }
    case 0x600: {
        journal.heard.push_back({message, wParam, lParam});
        const WORD n = LOWORD(wParam);
        // Means "read the controls" and not a row. It has to be tested before the table's limit,
        // because 0xFFFF would fail that check too.
        if (n == 0xFFFF) {
            ReadAll(dialog, record);
            return Answer(dialog, Validate(record));
        }
        // A row beyond the table answers 0 and leaves the record and the name untouched.
        if (n >= sizeof kPresets / sizeof kPresets[0]) {
            return Answer(dialog, 0);
        }
        // The default row has no name, so presetName keeps what it held.
        if (kPresets[n].name != nullptr) {
            std::strcpy(request->presetName, kPresets[n].name);
        }
        *record = kPresets[n].record;
        return Answer(dialog, 1);
    }
    case 0x601:
        journal.heard.push_back({message, wParam, lParam});
        // Limits the record before showing it, so the controls and the record agree afterwards.
        Validate(record);
        ShowAll(dialog, *record);
        return Answer(dialog, 1);
    case 0x602:
        journal.heard.push_back({message, wParam, lParam});
        // Checks the record without reading the controls; on Accept the host has sent 0x600 with
        // 0xFFFF just before.
        return Answer(dialog, Validate(record));
    case 0x604:
        journal.heard.push_back({message, wParam, lParam});
        // The 7 is a marker: found among the results, it shows that the preview message was
        // answered while a preview document existed.
        return Answer(dialog, request->previewDocument != nullptr ? 7 : 0);
    default:
        return FALSE;
    }
}

// A host message as heard: which, its wParam, and whether it named the
// request's own record (false: a copy of the host's).
struct HostMessage {
    UINT message;
    WPARAM wParam;
    bool onRecord;
    bool operator==(const HostMessage& other) const {
        return message == other.message && wParam == other.wParam && onRecord == other.onRecord;
    }
};

// Lets GoogleTest print readable messages when two lists differ. The stream goes back to decimal
// so that later numbers are not printed in hex.
std::ostream& operator<<(std::ostream& out, const HostMessage& m) {
    return out << "{0x" << std::hex << m.message << ", 0x" << m.wParam << std::dec << ", "
               << (m.onRecord ? "record" : "copy") << "}";
}

std::vector<HostMessage> HostMessagesHeard(const TestRecord* record) {
    std::vector<HostMessage> messages;
    for (const Heard& heard : journal.heard) {
        // Keeps the host's own messages; timers, commands, scrolls and the envelope's point lie
        // outside these numbers.
        if (heard.message >= 0x600 && heard.message <= 0x604) {
            messages.push_back(
                {heard.message, heard.wParam, heard.lParam == reinterpret_cast<LPARAM>(record)});
        }
    }
    return messages;
}

// Returns copies in the order of arrival, so the result stays valid when the journal is cleared.
std::vector<Heard> HeardOf(UINT message) {
    std::vector<Heard> found;
    for (const Heard& heard : journal.heard) {
        if (heard.message == message) {
            found.push_back(heard);
        }
    }
    return found;
}

bool SameRecord(const TestRecord& a, const TestRecord& b) {
    // Compares the characters after the label's terminating zero as well, so expected records need
    // a zeroed tail.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class PresetDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/cvn_dialog_XXXXXX";
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array. The
        // new folder gives each test an empty preset store.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        standin::SetPresetStoreDirectory(directory_);
        module_ = Win32ResourceModule(UiTestResources, UiTestResourcesSize);
        document_ = standin::CreateDocument(22050, 2);
        // Stops the clock at 5000, so the timers do not depend on how fast the test runs.
        Win32FixTickCount(5000);
        journal = DialogLog();
        record_ = kPresets[0].record;
    }
    void TearDown() override {
        // The key state, the clock and the store's folder are shared by the whole process and must
        // be put back for the next test.
        Win32SetKeyState(VK_SHIFT, 0);
        Win32ReleaseTickCount();
        standin::DestroyDocument(document_);
        standin::SetPresetStoreDirectory("");
        std::error_code ec;
        // The error_code overload does not throw if the folder cannot be removed.
        std::filesystem::remove_all(directory_, ec);
    }

    // The template id is a parameter so that a test can ask for a template that does not exist.
    PresetDialogRequest Request(UINT templateId = kTemplateId) {
        PresetDialogRequest request;
        // Zeroes the fields not set below, among them previewDocument and presetName, which the
        // tests check afterwards.
        std::memset(&request, 0, sizeof request);
        request.size = sizeof request;
        request.dialogFlags = 25;
        request.instance = module_;
        request.templateId = templateId;
        request.dialogProcedure = TestDialogProc;
        request.document = &document_->context;
        request.recordSize = sizeof(TestRecord);
        // Points at the fixture's record, so the test sees what the dialog writes. The fixture
        // must outlive the request.
        request.record = &record_;
        request.fieldFormat = kTestFormat;
        request.storeKey = "cvnsyn";
        request.title = "Test Tool";
        request.toolId = 900;
        return request;
    }

    LONG Run(DialogScript script) {
        // Kept in a member because tests compare its address with what the dialog saw and read
        // presetName after the dialog has closed.
        request_ = Request();
        // The script must be set before the dialog starts. PresetDialogBox returns after the
        // dialog has closed, with 0 for Accept and -1 otherwise.
        standin::SetDialogScript(std::move(script));
        return PresetDialogBox(nullptr, &request_);
    }

    std::string directory_;
    HINSTANCE module_ = nullptr;
    standin::Document* document_ = nullptr;
    TestRecord record_{};
    PresetDialogRequest request_{};
};

// What the numbers mean depends on the kind. LoadPreset takes its row from `value`, Scroll its
// code; Drag takes its target from `position`; SetKey takes the key from `value` and its state
// from `position`.
DialogAction Act(DialogAction::Kind kind, int control = 0, int32_t value = 0, int32_t position = 0,
                 std::string text = "") {
    DialogAction action{kind};
    action.control = control;
    action.value = value;
    action.position = position;
    action.text = std::move(text);
    return action;
}

// Runs a callback with the dialog's window between two actions, while the dialog is still open.
DialogAction Inspect(std::function<void(HWND)> inspect) {
    DialogAction action{DialogAction::Inspect};
    action.inspect = std::move(inspect);
    return action;
}

TEST_F(PresetDialog, WithoutAScriptShowsTheRecordAndAccepts) {
    // An empty script accepts, unlike a script that has actions but ends without Accept, which
    // returns -1.
    EXPECT_EQ(Run({}), 0);
    const standin::DialogOutcome& outcome = standin::LastDialogOutcome();
    EXPECT_TRUE(outcome.ran);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.error, "");
    // The first show, then the two messages of Accept: read the controls, then check the record.
    EXPECT_EQ(HostMessagesHeard(&record_), (std::vector<HostMessage>{
                                               {0x601, 0, true},
                                               {0x600, 0xFFFF, true},
                                               {0x602, 0, true},
                                           }));
    EXPECT_EQ(outcome.results, (std::vector<LONG_PTR>{1, 1, 1}));
    EXPECT_TRUE(SameRecord(record_, kPresets[0].record));

    // The window data held the request already at WM_INITDIALOG, with a
    // preview document in the document's format.
    ASSERT_FALSE(journal.heard.empty());
    EXPECT_EQ(journal.heard.front().message, static_cast<UINT>(WM_INITDIALOG));
    EXPECT_EQ(journal.userAtInit, reinterpret_cast<LONG_PTR>(&request_));
    EXPECT_EQ(journal.initParam, reinterpret_cast<LPARAM>(&request_));
    ASSERT_NE(journal.previewAtInit, nullptr);
    // The dialog gets a separate document for previews, not the one being edited.
    EXPECT_NE(journal.previewAtInit, &document_->context);
    EXPECT_EQ(journal.previewRateAtInit, 22050u);
    EXPECT_EQ(journal.previewChannelsAtInit, 2);
    // Closed: WM_DESTROY came last, the window and the preview document are gone.
    EXPECT_EQ(journal.heard.back().message, static_cast<UINT>(WM_DESTROY));
    EXPECT_FALSE(IsWindow(journal.dialog));
    EXPECT_EQ(request_.previewDocument, nullptr);
    // Looks the old pointer up without following it; the document it named has been destroyed.
    EXPECT_EQ(standin::FindDocument(journal.previewAtInit), nullptr);
}

TEST_F(PresetDialog, SendsTheHostMessagesOfEachAction) {
    struct Case {
        const char* label;
        DialogScript script;
        std::vector<HostMessage> messages; // after the first show
        std::vector<LONG_PTR> results;     // the first show's included
        // 0 for accepted, -1 for cancelled.
        LONG returned;
        const char* presetName;
    };
    const std::vector<HostMessage> accept = {{0x600, 0xFFFF, true}, {0x602, 0, true}};
    // Takes the first list by value, so the shared `accept` list stays unchanged for the other
    // cases.
    auto then = [](std::vector<HostMessage> first, const std::vector<HostMessage>& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    // Row 9 is beyond the table, so its result is 0, yet the host shows the record again. Messages
    // marked as copies must not name the request's record. In "cancel" the Accept that follows is
    // not played, and "no close" ends without Accept, which also returns -1.
    const Case cases[] = {
        {"load a named preset",
         {Act(DialogAction::LoadPreset, 0, 1), Act(DialogAction::Accept)},
         then({{0x600, 1, true}, {0x601, 0, true}}, accept),
         {1, 1, 1, 1, 1},
         0,
         "First"},
        {"load the default row",
         {Act(DialogAction::LoadPreset, 0, 0), Act(DialogAction::Accept)},
         then({{0x600, 0, true}, {0x601, 0, true}}, accept),
         {1, 1, 1, 1, 1},
         0,
         ""},
        {"load a row beyond the table",
         {Act(DialogAction::LoadPreset, 0, 9), Act(DialogAction::Accept)},
         then({{0x600, 9, true}, {0x601, 0, true}}, accept),
         {1, 0, 1, 1, 1},
         0,
         ""},
        {"preview",
         {Act(DialogAction::Preview), Act(DialogAction::Accept)},
         // The preview, then the values it used shown (not among the results).
         then(
             {{0x600, 0xFFFF, false}, {0x604, 0, false}, {0x600, 0xFFFF, false}, {0x601, 0, false}},
             accept),
         {1, 1, 7, 1, 1},
         0,
         ""},
        {"save",
         {Act(DialogAction::SaveStored, 0, 0, 0, "Saved"), Act(DialogAction::Cancel)},
         {{0x600, 0xFFFF, false}},
         {1, 1},
         -1,
         ""},
        {"cancel", {Act(DialogAction::Cancel), Act(DialogAction::Accept)}, {}, {1}, -1, ""},
        {"no close", {Act(DialogAction::Tick, 0, 10)}, {}, {1}, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // One test runs many dialogs, so the journal and the record start afresh for each case.
        journal = DialogLog();
        record_ = kPresets[0].record;
        EXPECT_EQ(Run(c.script), c.returned);
        // Each run begins with the first show, so it is added here and not repeated in the table.
        std::vector<HostMessage> expected = {{0x601, 0, true}};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(HostMessagesHeard(&record_), expected);
        EXPECT_EQ(standin::LastDialogOutcome().results, c.results);
        EXPECT_EQ(standin::LastDialogOutcome().accepted, c.returned == 0);
        EXPECT_STREQ(request_.presetName, c.presetName);
    }
}

TEST_F(PresetDialog, PreviewAndCancelLeaveTheRecordAlone) {
    record_ = kPresets[2].record;
    EXPECT_EQ(Run({Act(DialogAction::TypeText, 110, 0, 0, "changed"),
                   Act(DialogAction::Drag, 102, 0, -300), Act(DialogAction::Preview),
                   Act(DialogAction::Cancel)}),
              -1);
    // The typed text "changed" stays in the edit: Preview reads it into a copy and Cancel reads
    // nothing, so the label is still "TWO".
    TestRecord expected = kPresets[2].record;
    expected.level = -300; // the fader's notification edits the record, as in the tools
    EXPECT_TRUE(SameRecord(record_, expected));
    EXPECT_FALSE(standin::LastDialogOutcome().accepted);
}

TEST_F(PresetDialog, PlaysTheUsersActionsThroughTheControls) {
    LONG spinnerShown = 0;
    // The count goes from the typed 250 over 251 to 351, since a page is 100. The level is dragged
    // to -300 and steps down to -301. The trackbar is dragged to 20, stops at its maximum of 13
    // and steps down to 12.
    const LONG result = Run({
        Act(DialogAction::TypeText, 110, 0, 0, "hello world!!"),
        Act(DialogAction::TypeText, 100, 0, 0, "250"),
        Act(DialogAction::Scroll, 101, 8),
        Act(DialogAction::Scroll, 101, SB_LINEUP),
        Act(DialogAction::Scroll, 101, SB_PAGEUP),
        Act(DialogAction::Drag, 102, 0, -300),
        Act(DialogAction::Scroll, 102, SB_LINEDOWN),
        Act(DialogAction::Drag, 103, 0, 20),
        Act(DialogAction::Scroll, 103, SB_LINEDOWN),
        Act(DialogAction::PickComboText, 106, 0, 0, "Gamma"),
        Inspect([&](HWND dialog) {
            spinnerShown = static_cast<LONG>(SendDlgItemMessageA(dialog, 101, CVM_GETVALUE, 0, 0));
        }),
        Act(DialogAction::Accept),
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(standin::LastDialogOutcome().error, "");
    EXPECT_EQ(spinnerShown, 351);
    EXPECT_EQ(record_.count, 351u);
    EXPECT_EQ(record_.level, -301);
    EXPECT_EQ(record_.step, 12u);
    EXPECT_EQ(record_.choice, 2u);
    // The typed text has 13 characters, and the edit drops the two exclamation marks.
    EXPECT_STREQ(record_.label, "HELLO WORLD") << "typed: limited to 11, in upper case";

    // Spinners and faders notify vertically, trackbars horizontally, each
    // with its own window; a drag reports its track, then its position.
    struct Scroll {
        UINT message;
        WPARAM wParam;
        int controlId;
        bool operator==(const Scroll& o) const {
            return message == o.message && wParam == o.wParam && controlId == o.controlId;
        }
    };
    std::vector<Scroll> scrolls;
    for (const Heard& heard : journal.heard) {
        if (heard.message == WM_VSCROLL || heard.message == WM_HSCROLL) {
            scrolls.push_back({heard.message, heard.wParam, heard.controlId});
        }
    }
    const WORD minus300 = static_cast<WORD>(-300);
    // The drag to 20 is reported as 13, so the control clamps the position before it notifies.
    EXPECT_TRUE(scrolls == (std::vector<Scroll>{
                               {WM_VSCROLL, MAKEWPARAM(8, 0), 101},
                               {WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 101},
                               {WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 101},
                               {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, minus300), 102},
                               {WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, minus300), 102},
                               {WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 102},
                               {WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 13), 103},
                               {WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 13), 103},
                               {WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 103},
                           }));
}

TEST_F(PresetDialog, ClicksAndPicksNotifyTheDialog) {
    bool radioChecked = false;
    // The key is set before the click because the dialog reads it while handling the click. The
    // value -128 sets the top bit of the key's state, which makes GetKeyState negative.
    EXPECT_EQ(
        Run({
            Act(DialogAction::SetKey, 0, VK_SHIFT, -128),
            Act(DialogAction::Click, 107),
            Act(DialogAction::Click, 109),
            Act(DialogAction::PickCombo, 106, 1),
            Act(DialogAction::PickCombo, 106, 7),
            Act(DialogAction::PickComboText, 106, 0, 0, "Delta"),
            Act(DialogAction::EnvelopePoint, 104, 250, -5),
            Act(DialogAction::Click, 999),
            Inspect([&](HWND dialog) { radioChecked = IsDlgButtonChecked(dialog, 109) != 0; }),
            Act(DialogAction::Cancel),
        }),
        -1);
    EXPECT_TRUE(radioChecked);
    EXPECT_EQ(record_.level, -960) << "Reset with Shift held";
    // Entry 1 was picked first; the failed picks of entry 7 and "Delta" leave it selected.
    EXPECT_EQ(record_.choice, 1u);

    std::vector<Heard> commands;
    for (const Heard& command : HeardOf(WM_COMMAND)) {
        const WORD code = HIWORD(command.wParam);
        // The edits send these when ShowAll fills them or the focus moves, and their number is not
        // what this test is about.
        if (code != EN_CHANGE && code != EN_SETFOCUS && code != EN_KILLFOCUS) { // the edits'
                                                                                // show and focus
            commands.push_back(command);
        }
    }
    ASSERT_EQ(commands.size(), 3u) << "no notification for entries that do not exist";
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(107, BN_CLICKED));
    EXPECT_EQ(commands[1].wParam, MAKEWPARAM(109, BN_CLICKED));
    EXPECT_EQ(commands[2].wParam, MAKEWPARAM(106, CBN_SELCHANGE));
    for (const Heard& command : commands) {
        // The id found through the window in lParam must match the id in the low word.
        EXPECT_EQ(command.controlId, LOWORD(command.wParam)) << "lParam: the control's window";
    }
    const std::vector<Heard> points = HeardOf(CVM_ENV_POINTINFO);
    ASSERT_EQ(points.size(), 1u);
    // For EnvelopePoint the action's `value` is the position, sent in the low word, and its
    // `position` is the level, sent in the high word.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(points[0].lParam)), 250);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(points[0].lParam)), -5);

    // A failed action does not stop the script: all three failures are collected in one text, and
    // the later actions still run.
    const std::string error = standin::LastDialogOutcome().error;
    EXPECT_NE(error.find("no entry 7"), std::string::npos) << error;
    EXPECT_NE(error.find("Delta"), std::string::npos) << error;
    EXPECT_NE(error.find("999"), std::string::npos) << error;
}

TEST_F(PresetDialog, TicksLetTheDialogsTimersFire) {
    // The first tick ends at 99, just before the timer is due. The second ends at 250 and passes
    // both 100 and 200, so one Tick can fire the timer twice.
    EXPECT_EQ(Run({Act(DialogAction::Tick, 0, 99), Act(DialogAction::Tick, 0, 151),
                   Act(DialogAction::Cancel)}),
              -1);
    const std::vector<Heard> timers = HeardOf(WM_TIMER);
    ASSERT_EQ(timers.size(), 2u) << "at 100 and 200 ms of 250";
    EXPECT_EQ(timers[0].wParam, kTimerId);
    EXPECT_EQ(timers[1].wParam, kTimerId);
}

TEST_F(PresetDialog, StoredPresetsComeBackInTheNextDialog) {
    // Cancel does not undo the save: the preset is in the store before the dialog closes.
    EXPECT_EQ(Run({Act(DialogAction::TypeText, 110, 0, 0, "mine 5%"),
                   Act(DialogAction::Drag, 102, 0, -450),
                   Act(DialogAction::SaveStored, 0, 0, 0, "My preset"), Act(DialogAction::Cancel)}),
              -1);
    EXPECT_EQ(standin::LastDialogOutcome().error, "");

    journal = DialogLog();
    // Starts from another row, so each field that matches afterwards must have come from the
    // stored preset.
    record_ = kPresets[1].record;
    EXPECT_EQ(Run({Act(DialogAction::LoadStored, 0, 0, 0, "My preset"), Act(DialogAction::Accept)}),
              0);
    // The second 0x601 shows the loaded preset. No 0x600 comes before it, because the host fills
    // the record itself and does not ask the tool for a row.
    EXPECT_EQ(HostMessagesHeard(&record_), (std::vector<HostMessage>{
                                               {0x601, 0, true},
                                               {0x601, 0, true},
                                               {0x600, 0xFFFF, true},
                                               {0x602, 0, true},
                                           }));
    // The first run started from row 0, so count, step and choice keep that row's values and only
    // the level and the label differ.
    TestRecord saved = kPresets[0].record;
    saved.level = -450;
    // Clears the whole label, since the comparison also covers the bytes after the terminating
    // zero.
    std::memset(saved.label, 0, sizeof saved.label);
    std::strcpy(saved.label, "MINE 5%");
    EXPECT_TRUE(SameRecord(record_, saved));
    EXPECT_STREQ(request_.presetName, "My preset");

    // The same preset read afresh from the file.
    TestRecord fromFile{};
    // Goes around the dialog and names the same key, format and size as the request; these say
    // which group of presets is meant.
    EXPECT_EQ(standin::LoadStoredPreset({"cvnsyn", kTestFormat, sizeof(TestRecord)}, "My preset",
                                        &fromFile),
              "");
    EXPECT_TRUE(SameRecord(fromFile, saved));
    EXPECT_TRUE(std::filesystem::exists(directory_ + "/presets.txt"));
}

TEST_F(PresetDialog, AMissingStoredPresetLoadsNothing) {
    record_ = kPresets[2].record;
    EXPECT_EQ(Run({Act(DialogAction::LoadStored, 0, 0, 0, "Nobody"), Act(DialogAction::Cancel)}),
              -1);
    EXPECT_NE(standin::LastDialogOutcome().error.find("Nobody"), std::string::npos);
    // Only the first show: without a preset there is nothing new to show.
    EXPECT_EQ(HostMessagesHeard(&record_), (std::vector<HostMessage>{{0x601, 0, true}}));
    EXPECT_TRUE(SameRecord(record_, kPresets[2].record));
    EXPECT_STREQ(request_.presetName, "");
}

TEST_F(PresetDialog, AMissingTemplateCancelsWithAReason) {
    // Builds its own request because Run uses the template that exists.
    PresetDialogRequest request = Request(999);
    EXPECT_EQ(PresetDialogBox(nullptr, &request), -1);
    const standin::DialogOutcome& outcome = standin::LastDialogOutcome();
    EXPECT_FALSE(outcome.ran);
    EXPECT_NE(outcome.error.find("999"), std::string::npos) << outcome.error;
    // No window was made, so the dialog procedure heard nothing.
    EXPECT_TRUE(journal.heard.empty());
    EXPECT_EQ(request.previewDocument, nullptr);
}

TEST_F(PresetDialog, AFailingHostProgramStillClosesTheDialog) {
    // The exception must not leave PresetDialogBox. It ends the script, so the Accept after it has
    // no effect, and its text becomes the outcome's error.
    EXPECT_EQ(Run({Inspect([](HWND) { throw std::runtime_error("inspection failed"); }),
                   Act(DialogAction::Accept)}),
              -1);
    EXPECT_NE(standin::LastDialogOutcome().error.find("inspection failed"), std::string::npos);
    // The dialog is still taken down in the normal way, so the tool can release its timer.
    EXPECT_EQ(journal.heard.back().message, static_cast<UINT>(WM_DESTROY));
    EXPECT_FALSE(IsWindow(journal.dialog));
}

TEST_F(PresetDialog, PutsControl70BelowTheDialogAndShowsWhatGoesUnderIt) {
    std::string title;
    RECT placed{};
    RECT client{};
    EXPECT_EQ(Run({Inspect([&](HWND dialog) {
                       char text[64] = "";
                       GetWindowTextA(GetParent(dialog), text, sizeof text);
                       title = text;
                       GetWindowRect(GetDlgItem(dialog, 105), &placed);
                       GetClientRect(dialog, &client);
                       // The lower right corner of the moved control, turned into client
                       // coordinates. Only right and bottom are written back, so left and top of
                       // `placed` stay in screen coordinates and are not used.
                       POINT corner = {placed.right, placed.bottom};
                       ScreenToClient(dialog, &corner);
                       placed.right = corner.x;
                       placed.bottom = corner.y;
                   }),
                   Act(DialogAction::Accept)}),
              0);
    EXPECT_EQ(title, "Test Tool");
    ASSERT_TRUE(journal.anchorAtInit) << "control 70 exists at the tool's WM_INITDIALOG";
    // The anchor started below the dialog, so the control placed 20 pixels under it was outside at
    // first. The next check holds only if the host enlarged the dialog after WM_INITDIALOG.
    EXPECT_GE(journal.anchorRectAtInit.top, journal.dialogRectAtInit.bottom);
    EXPECT_LE(placed.bottom, client.bottom) << "the dialog grew to show the moved control";
    EXPECT_LE(placed.right, client.right);
}

} // namespace

namespace {

// The host's column, as a person uses it: what is clicked in it is done when
// the dialog is handed over (Interact).
HWND Column(HWND dialog, int id) {
    // The column's controls belong to the dialog's parent. The tests use 71 for the name list, 72
    // for Save, 73 for Delete, 74 for Preview, 75 for the status line, and IDOK and IDCANCEL for
    // closing.
    return GetDlgItem(GetParent(dialog), id);
}

std::vector<std::string> ListEntries(HWND dialog) {
    std::vector<std::string> entries;
    HWND list = Column(dialog, 71);
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[96] = "";
        // CB_GETLBTEXT is given no buffer size, so the entries must have at most 95 characters.
        SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

std::string ColumnText(HWND dialog, int id) {
    char text[96] = "";
    // Longer text is cut at 95 characters. The preview status, compared in full, has 84; a longer
    // expected text needs a larger buffer.
    GetWindowTextA(Column(dialog, id), text, sizeof text);
    return text;
}

void ClickColumn(HWND dialog, int id) {
    SendMessageA(Column(dialog, id), BM_CLICK, 0, 0);
}

void PickListEntry(HWND dialog, const std::string& text) {
    HWND list = Column(dialog, 71);
    // The start index -1 searches the list from its beginning.
    const LRESULT index = SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify the parent, so the test sends the notification that a user's
    // pick would cause.
    SendMessageA(GetParent(dialog), WM_COMMAND, MAKEWPARAM(71, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

} // namespace

TEST_F(PresetDialog, TheHostColumnLoadsSavesDeletesPreviewsAndAccepts) {
    std::vector<std::string> afterSave;
    std::string status;
    std::string shownName;
    std::vector<std::string> storedAfterDelete;
    // The 10 limits how long the dialog is handed over; with no limit given the hand-over is
    // refused, as a later test shows.
    const DialogAction handOver = Act(DialogAction::Interact, 0, 10);
    // Each Inspect only makes the clicks, and the hand-over after it carries them out. The results
    // are therefore read in the next Inspect: the list after saving, then the status after the
    // preview.
    EXPECT_EQ(Run({Act(DialogAction::TypeText, 110, 0, 0, "mine"), Inspect([](HWND dialog) {
                       SetWindowTextA(Column(dialog, 71), "Mine");
                       ClickColumn(dialog, 72);
                   }),
                   handOver, Inspect([&](HWND dialog) {
                       afterSave = ListEntries(dialog);
                       PickListEntry(dialog, "First");
                       ClickColumn(dialog, 74);
                   }),
                   handOver, Inspect([&](HWND dialog) {
                       status = ColumnText(dialog, 75);
                       shownName = ColumnText(dialog, 71);
                       SetWindowTextA(Column(dialog, 71), "Mine");
                       // The answer has to be waiting before the hand-over, because the question
                       // appears while Delete is being carried out.
                       Win32AnswerNextMessageBox(IDYES); // "Delete the saved preset ...?"
                       ClickColumn(dialog, 73);
                       ClickColumn(dialog, IDOK);
                   }),
                   handOver}),
              0);
    const standin::DialogOutcome& outcome = standin::LastDialogOutcome();
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.error, "");
    // The list holds the built-in rows by name, then the saved presets.
    EXPECT_EQ(afterSave, (std::vector<std::string>{"(default)", "First", "Second", "Mine"}));
    EXPECT_EQ(shownName, "First");
    EXPECT_EQ(
        status,
        "Preview: 0 frames at 22050 Hz.\nNothing can be played: no sound output in this build.");
    // Shown, saved (read), loaded and shown, previewed (read, preview), accepted.
    EXPECT_EQ(outcome.results, (std::vector<LONG_PTR>{1, 1, 1, 1, 1, 7, 1, 1}));
    // The label "mine" typed at the start is gone, because picking "First" loaded that row over
    // it. Deleting the stored preset leaves the record alone.
    EXPECT_TRUE(SameRecord(record_, kPresets[1].record));
    const standin::PresetGroup group{"cvnsyn", kTestFormat, sizeof(TestRecord)};
    std::vector<std::string> stored;
    EXPECT_EQ(standin::StoredPresetNames(group, &stored), "");
    EXPECT_EQ(stored, std::vector<std::string>{}) << "deleted again";
}

// Save refuses a name that a built-in row answers to (its name or its row
// number), as cvnsyn does, and stores nothing; Delete asks first, No being
// the default, and deletes only on Yes.
TEST_F(PresetDialog, SaveKeepsBuiltInNamesAndDeleteAsksFirst) {
    const standin::PresetGroup group{"cvnsyn", kTestFormat, sizeof(TestRecord)};
    const DialogAction handOver = Act(DialogAction::Interact, 0, 10);
    // The rows are numbered 0 to 2, so "3" is free. The comparison minds upper and lower case, so
    // "first" is free as well. The last row must be one that is saved, because the second half of
    // the test deletes it.
    const struct {
        const char* name;
        const char* refusal; // "": saved
    } kNames[] = {
        {"First", "The preset was not saved: \"First\" already names the built-in preset in row "
                  "1; choose another name"},
        {"2", "The preset was not saved: \"2\" already names the built-in preset in row 2; "
              "choose another name"},
        {"0", "The preset was not saved: \"0\" already names the built-in preset in row 0; "
              "choose another name"},
        {"3", ""},
        {"first", ""},
    };
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.name);
        // Removes the store of the row before, so the list of names below holds only what this row
        // saved.
        std::filesystem::remove(std::filesystem::path(directory_) / "presets.txt");
        Win32ForgetMessageBoxes();
        EXPECT_EQ(Run({handOver, Inspect([&](HWND dialog) {
                           SetWindowTextA(Column(dialog, 71), c.name);
                           ClickColumn(dialog, 72);
                           // Save and Cancel are clicked together and carried out in that order by
                           // the one hand-over, so the save is decided before the dialog closes.
                           ClickColumn(dialog, IDCANCEL);
                       }),
                       handOver}),
                  -1);
        std::vector<std::string> stored;
        EXPECT_EQ(standin::StoredPresetNames(group, &stored), "");
        const bool refused = c.refusal[0] != '\0';
        EXPECT_EQ(stored, refused ? std::vector<std::string>{} : std::vector<std::string>{c.name});
        // A refusal shows one message box and a save shows none. ASSERT stops the test before
        // element 0 of an empty list is read.
        ASSERT_EQ(Win32MessageBoxesSeen().size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_EQ(Win32MessageBoxesSeen()[0].text, c.refusal);
        }
    }

    // "first" is saved now. No (and the default answer) keeps it; Yes deletes it.
    const struct {
        int answer; // 0: the default
        bool kept;
    } kAnswers[] = {{0, true}, {IDNO, true}, {IDYES, false}};
    // The order matters: the first two answers keep the preset for the next round, and Yes must
    // come last because it deletes it.
    for (const auto& c : kAnswers) {
        SCOPED_TRACE(c.answer);
        Win32ForgetMessageBoxes();
        // With 0 no answer is prepared, so the box gives its default, which MB_DEFBUTTON2 makes
        // No.
        if (c.answer != 0) {
            Win32AnswerNextMessageBox(c.answer);
        }
        EXPECT_EQ(Run({handOver, Inspect([&](HWND dialog) {
                           SetWindowTextA(Column(dialog, 71), "first");
                           ClickColumn(dialog, 73);
                           ClickColumn(dialog, IDCANCEL);
                       }),
                       handOver}),
                  -1);
        ASSERT_EQ(Win32MessageBoxesSeen().size(), 1u);
        EXPECT_EQ(Win32MessageBoxesSeen()[0].text, "Delete the saved preset \"first\"?");
        EXPECT_EQ(Win32MessageBoxesSeen()[0].type,
                  static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
        std::vector<std::string> stored;
        EXPECT_EQ(standin::StoredPresetNames(group, &stored), "");
        EXPECT_EQ(stored, c.kept ? std::vector<std::string>{"first"} : std::vector<std::string>{});
    }
}

// A store that cannot be read (here a folder where the file would be) is
// said in the status line; the built-in rows are listed as ever.
TEST_F(PresetDialog, AStoreThatCannotBeReadIsSaid) {
    // Reading "presets.txt" as a file fails when a folder has that name.
    std::filesystem::create_directories(std::filesystem::path(directory_) / "presets.txt");
    std::vector<std::string> entries;
    std::string status;
    const DialogAction handOver = Act(DialogAction::Interact, 0, 10);
    EXPECT_EQ(Run({handOver, Inspect([&](HWND dialog) {
                       entries = ListEntries(dialog);
                       status = ColumnText(dialog, 75);
                       ClickColumn(dialog, IDCANCEL);
                   }),
                   handOver}),
              -1);
    EXPECT_EQ(entries, (std::vector<std::string>{"(default)", "First", "Second"}));
    // rfind with position 0 tests for a beginning only, since the reason after the colon may
    // differ between systems.
    EXPECT_EQ(status.rfind("The saved presets cannot be read: ", 0), 0u) << status;
}

TEST_F(PresetDialog, ClosingTheFrameOrNoOneAtTheScreenCancels) {
    const struct {
        const char* label;
        DialogScript script;
        const char* error;
    } cases[] = {
        {"closed",
         {Inspect([](HWND dialog) { SendMessageA(GetParent(dialog), WM_CLOSE, 0, 0); }),
          Act(DialogAction::Interact, 0, 10), Act(DialogAction::Accept)},
         ""},
        {"no limit", {Act(DialogAction::Interact)}, "no one is at the screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        record_ = kPresets[0].record;
        EXPECT_EQ(Run(c.script), -1);
        EXPECT_FALSE(standin::LastDialogOutcome().accepted);
        EXPECT_NE(standin::LastDialogOutcome().error.find(c.error), std::string::npos)
            << standin::LastDialogOutcome().error;
        // Neither way of closing may change the record.
        EXPECT_TRUE(SameRecord(record_, kPresets[0].record));
    }
}
