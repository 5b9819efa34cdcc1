// A classic (non-extended) dialog template as a module's resources hold it,
// parsed into its frame and controls, for tests that compare a template with
// what the dialog must show.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct TemplateControl {
    int id;
    std::string className; // standard classes by name (BUTTON, EDIT, STATIC, COMBOBOX, ...)
    uint32_t style;
    uint32_t extendedStyle;
    int x, y, width, height;
    std::string text;
    uint16_t extraBytes;
};

struct DialogTemplate {
    bool complete = false; // the bytes held everything they announced
    uint32_t style = 0;
    uint32_t extendedStyle = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::string menu;      // "" none, "#n" an ordinal
    std::string className; // "" the standard dialog class
    std::string caption;
    uint16_t pointSize = 0; // with DS_SETFONT
    std::string face;
    std::vector<TemplateControl> controls;
};

// Template `id` of `module`; complete is false when it is missing or cut short.
DialogTemplate ReadDialogTemplate(HMODULE module, int id);

// Class names compare without regard to case, as Windows compares them.
bool SameClassName(const std::string& a, const std::string& b);

// A control as a tool's dialog must hold it (no extended style, no extra bytes).
struct ExpectedControl {
    int id;
    const char* className;
    uint32_t style;
    int x, y, width, height;
    const char* text;
};

// Fails the test at each control of `read` that differs from `expected`, in
// order, and when their numbers differ.
void ExpectControls(const DialogTemplate& read, const std::vector<ExpectedControl>& expected);

} // namespace testing_support
