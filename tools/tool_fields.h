// The form of a tool's field table (<prefix>_fields.h): for each field of the
// record that a user sets, its place in the record's field format, its units
// and range, the control that sets it, its choices, and the words cvnsyn uses
// for it. Also the choices that two tools share: the wave shapes. Constants
// only, so that the tools, their dialogs and cvnsyn read one description.
#pragma once

#include <cstdint>

// How the field is set in the dialog.
enum class FieldControl : uint8_t {
    Number,   // an edit whose text is a number of `unit`; the record holds it times `scale`
    Text,     // an edit whose text the record keeps as it is
    Fader,    // the amplitude fader, tenths of a dB
    List,     // a combo box: the record holds the chosen entry's index
    Radio,    // radio buttons: the record holds the checked button's id
    Check,    // a check box: the record holds 1 when checked
    Trackbar, // a trackbar of whole steps
    Envelope, // an envelope editor's points
    Operator, // a group of fields set together (the FM tool's operators)
};

struct FieldChoice {
    const char* word;  // as given on the command line: "absolute-sine"
    const char* entry; // the combo box entry (List): "Absolute Sine"
    int control;       // the radio button (Radio)
};

struct ToolField {
    const char* option;    // cvnsyn's option, "--frequency"
    const char* valueName; // what the option takes, in the help: "HZ" ("" for none)
    uint32_t field;        // the place in the record's field format
    FieldControl control;
    int controlId;   // the control that sets it (0 for radio buttons)
    int32_t scale;   // record units per unit the user gives (1000 for ms as s)
    int64_t minimum; // the range, in record units
    int64_t maximum;
    const char* unit;     // the user's unit in messages: "s", "Hz", "dB"
    uint32_t typedLength; // Number, Text: the characters the dialog reads
    const FieldChoice* choices;
    uint32_t choiceCount;
    const char* offOption; // Check: the option that clears it, "--no-fade"
    // cvnsyn's help of the option, its lines "\n" between them; {name} is
    // filled in by cvnsyn: {range}, {minimum}, {levels} (a fader's) and
    // {choices} of the field itself, {length} (typedLength), or a tool's
    // constant ({triangle-frames}).
    const char* help;
    // What the option takes as the help names it, where that differs from
    // valueName ("N" for "1-13"); null where it does not.
    const char* helpValue;
};

// WaveShape in order: the Simple and FM dialogs list these entries.
inline constexpr FieldChoice kShapeChoices[] = {
    {"sine", "Sine", 0},         {"square", "Square", 0}, {"saw", "Saw", 0},
    {"triangle", "Triangle", 0}, {"noise", "Noise", 0},   {"absolute-sine", "Absolute Sine", 0},
};
inline constexpr uint32_t kShapeChoiceCount = sizeof kShapeChoices / sizeof kShapeChoices[0];
// The entries that cvnsyn and the dialogs name, as the records store them.
inline constexpr uint32_t kSineShapeChoice = 0;
inline constexpr uint32_t kSquareShapeChoice = 1;
inline constexpr uint32_t kSawShapeChoice = 2;
inline constexpr uint32_t kTriangleShapeChoice = 3;
inline constexpr uint32_t kAbsoluteSineShapeChoice = 5;

// InsertPosition in order: cvnsyn's --at words and the entries of the
// insert-position combo box of every dialog.
inline constexpr FieldChoice kInsertChoices[] = {
    {"start", "Start of file", 0}, {"end", "End of file", 0}, {"cursor", "Cursor", 0}};
inline constexpr uint32_t kInsertChoiceCount = sizeof kInsertChoices / sizeof kInsertChoices[0];
