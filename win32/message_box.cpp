// MessageBoxA has no one to ask in this build: it writes the caption and text
// on stderr and answers as a person who presses Enter would (the default
// button: OK, or Yes or No of a Yes/No box), unless a test has set the next
// answer (Win32AnswerNextMessageBox). Each box's text and type are kept.
#include <windows.h>

#include "win32/native.h"

#include <cstdio>
#include <deque>

namespace {

std::deque<int>& Answers() {
    static std::deque<int> answers;
    return answers;
}

std::vector<Win32MessageBoxSeen>& Seen() {
    static std::vector<Win32MessageBoxSeen> seen;
    return seen;
}

int DefaultAnswer(UINT type) {
    if ((type & MB_TYPEMASK) != MB_YESNO) {
        return IDOK;
    }
    return (type & MB_DEFMASK) == MB_DEFBUTTON2 ? IDNO : IDYES;
}

} // namespace

void Win32AnswerNextMessageBox(int answer) {
    Answers().push_back(answer);
}

const std::vector<Win32MessageBoxSeen>& Win32MessageBoxesSeen() {
    return Seen();
}

void Win32ForgetMessageBoxes() {
    Seen().clear();
    Answers().clear();
}

extern "C" int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    (void)owner;
    std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "Error",
                 text != nullptr ? text : "");
    int answer = DefaultAnswer(type);
    if (!Answers().empty()) {
        answer = Answers().front();
        Answers().pop_front();
    }
    try {
        Seen().push_back({text != nullptr ? text : "", type, answer});
    } catch (...) {
    }
    return answer;
}
