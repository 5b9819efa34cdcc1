// The host's message box. The stand-in host keeps the text for its caller and,
// when asked, prints it on stderr; in the Windows build, when its caller has a
// person at the screen, it shows it too, over the active window. The box has
// only an OK button, so the answer is always IDOK.
#include "standin/kernel/documents.h"

#include "host/cvnkrn32.h"
#include "standin/host_log.h"

#include <cstdarg>
#include <cstdio>

namespace standin {

namespace {

bool printMessages = false;
bool showMessages = false;

std::vector<std::string>& Texts() {
    static std::vector<std::string> texts;
    return texts;
}

} // namespace

const std::vector<std::string>& MessageBoxTexts() {
    return Texts();
}

void ClearMessageBoxTexts() {
    Texts().clear();
}

void PrintMessageBoxes(bool on) {
    printMessages = on;
}

void ShowMessageBoxes(bool on) {
    showMessages = on;
}

} // namespace standin

extern "C" LONG CDECL CvMsgBox(HWND owner, UINT style, LPCSTR format, ...) {
    (void)owner;
    try {
        if (standin::HostLogging()) {
            standin::LogHostCall("CvMsgBox", {style}, format);
        }
        // wsprintf writes at most 1024 characters and the terminating zero.
        char text[1025] = {};
        if (format != nullptr) {
            va_list arguments;
            va_start(arguments, format);
            wvsprintfA(text, format, arguments);
            va_end(arguments);
        }
        standin::Texts().push_back(text);
        if (standin::printMessages) {
            std::fprintf(stderr, "cvnsyn: %s\n", text);
        }
#if defined(_WIN32)
        if (standin::showMessages) {
            HWND active = GetActiveWindow();
            char caption[128] = "";
            if (active != nullptr) {
                GetWindowTextA(active, caption, sizeof caption);
            }
            MessageBoxA(active, text, caption, MB_OK | (style & MB_ICONMASK));
        }
#endif
    } catch (...) {
    }
    return IDOK;
}
