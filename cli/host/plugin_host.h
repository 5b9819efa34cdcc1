// cvnsyn as the plug-in's host: it loads CVNSYN32.DLL (the linked module),
// asks CorvanePlugIn for the descriptor and tool table, and runs a row's
// process function on a stand-in document with a script of user actions for
// the tool's preset dialog.
#pragma once

#include <windows.h>

#include "host/plugin_descriptor.h"
#include "standin/dialog/preset_dialog_script.h"
#include "standin/kernel/documents.h"
#include "standin/presets/preset_store.h"

#include <memory>
#include <string>
#include <vector>

namespace cli {

struct DocumentCloser {
    void operator()(standin::Document* document) const { standin::DestroyDocument(document); }
};
using DocumentPtr = std::unique_ptr<standin::Document, DocumentCloser>;

struct PlugIn {
    HMODULE module;
    const PlugInDescriptor* descriptor;
};

// Loads the plug-in once; throws CliError when it cannot be loaded.
const PlugIn& LoadPlugIn();
// The row whose menu item is `itemText`; null when the table has none.
const ToolEntry* FindTool(const PlugIn& plugIn, const std::string& itemText);
// A string of the plug-in's string table ("" when missing).
std::string PlugInString(const PlugIn& plugIn, UINT id);

struct ToolRun {
    LONG status = 0;
    bool dialogShown = false; // the tool opened its dialog in this run
    standin::DialogOutcome outcome;
};
// Calls the row's process function on `document`, the dialog answered by `script`.
ToolRun RunTool(const ToolEntry& tool, standin::Document* document, standin::DialogScript script);

struct BuiltInPreset {
    int row;
    std::string name; // empty for a row without a name (the default record)
};
struct PresetListing {
    bool dialogRan = false; // false: the tool shows no dialog (not available)
    std::vector<BuiltInPreset> presets;
    standin::PresetGroup group; // where the tool's saved presets are kept
    std::vector<std::string> storedNames;
    std::string storeError; // why the saved presets could not be read
};
// The tool's built-in presets, asked of its own dialog (message 0x600 with each
// row until the dialog answers 0), and its saved presets, from the group of its
// dialog request; run on `document`, the dialog is then cancelled.
PresetListing ListBuiltInPresets(const ToolEntry& tool, standin::Document* document);

struct PresetChoice {
    enum Kind { None, BuiltIn, Stored } kind = None;
    int row = 0;
    std::string name;
};
struct PresetLookup {
    PresetListing listing;
    PresetChoice choice;               // what `wanted` names: a built-in row, else a saved name
    std::vector<unsigned char> record; // readRecord: the chosen preset's (row 0 without one)
    std::string loadError;             // why the saved preset's record could not be loaded
};
// The listing of ListBuiltInPresets and the preset that `wanted` names (null:
// none), in one run of the tool's dialog; with `readRecord`, also that
// preset's record as the dialog loads it (0x600 with its row, or from the
// store) and validates it (0x602).
PresetLookup LookUpPreset(const ToolEntry& tool, standin::Document* document,
                          const std::string* wanted, bool readRecord);

// True for a text of 1 to 6 decimal digits, which names a row.
bool IsRowNumber(const std::string& text);
// The row of the built-in preset that `wanted` names (a row number, else a
// name), or -1 when no built-in answers to it.
int BuiltInRowAnswering(const PresetListing& listing, const std::string& wanted);
// The built-in or saved preset name nearest to `wanted` (the same in another
// case, else one it begins or one a few edits away), for a suggestion; ""
// when none is near.
std::string NearestPresetName(const PresetListing& listing, const std::string& wanted);

} // namespace cli
