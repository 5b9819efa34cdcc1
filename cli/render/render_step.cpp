#include "cli/render/render_step.h"

#include "audiofile/audio_input.h"
#include "audiofile/file_error.h"
#include "audiofile/format_limits.h"
#include "audiofile/label_table.h"
#include "cli/cli_error.h"
#include "cli/dialogs/accepted_record.h"
#include "cli/dialogs/dialog_answers.h"
#include "cli/dialogs/dialog_changes.h"
#include "cli/host/audio_output.h"
#include "cli/host/document_stream.h"
#include "cli/host/locked_input.h"
#include "cli/host/plugin_host.h"
#include "cli/options/command_line.h"
#include "cli/options/common_options.h"
#include "cli/options/typed_values.h"
#include "cli/render/fades.h"
#include "cli/render/labels.h"
#include "cli/render/result_options.h"
#include "standin/host_log.h"
#include "standin/kernel/documents.h"
#include "standin/kernel/undo_step.h"
#include "standin/presets/preset_store.h"
#include "standin/progress/progress_display.h"
#include "win32/native.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace cli {

namespace {

// The window over the document: large enough that the renders run through it
// in memory with few moves, small enough to stay in the processor's cache.
constexpr int32_t kWindowBytes = 1 << 20;

// Tests only: the n-th progress report answers "cancel", as Ctrl-C does; the
// stand-in's temporary space is limited to that many bytes.
constexpr char kCancelAtUpdateVariable[] = "CVNSYN_TEST_CANCEL_AT_UPDATE";
constexpr char kTempSpaceVariable[] = "CVNSYN_TEST_TEMP_SPACE_BYTES";

// An --into file of other samples than 16-bit PCM becomes 16-bit: said in a
// warning when the result goes elsewhere, refused in place unless --convert.
void CheckPrecision(const CommandLine& line, const std::string& into, int format,
                    const OutputFile& output) {
    const std::string precision = audiofile::PrecisionOtherThan16Bit(format);
    if (precision.empty() || Given(line, "--convert")) {
        return;
    }
    if (!output.ToStandardOutput() && outfile::SameFile(output.Target(), into)) {
        throw CliError{into + " holds " + precision +
                       " samples; rendered in place it would become 16-bit PCM: give --convert "
                       "to accept that, or -o another file"};
    }
    std::fprintf(stderr, "cvnsyn: warning: %s holds %s samples; the result is 16-bit PCM\n",
                 into.c_str(), precision.c_str());
}

// The built-in preset by row or name, else the saved one by name, that the
// lookup found for `wanted`.
PresetChoice ResolvePreset(const PresetLookup& lookup, const std::string& wanted) {
    const PresetListing& listing = lookup.listing;
    if (!listing.dialogRan) {
        return {}; // the run itself reports the tool as not available
    }
    if (lookup.choice.kind != PresetChoice::None) {
        return lookup.choice;
    }
    if (!listing.storeError.empty()) {
        throw CliError{"--preset: " + listing.storeError}; // a saved one may have the name
    }
    if (IsRowNumber(wanted) && !listing.presets.empty()) {
        throw CliError{"--preset: there is no built-in preset in row " + wanted + " (rows 0 to " +
                       std::to_string(listing.presets.back().row) + ")"};
    }
    const std::string nearest = NearestPresetName(listing, wanted);
    throw CliError{"--preset: no built-in or saved preset named \"" + wanted + "\"" +
                   (nearest.empty() ? "" : "; did you mean \"" + nearest + "\"?") +
                   " (see cvnsyn presets)"};
}

// A saved preset of a name that a built-in one answers to could never be
// loaded: --preset finds the built-in one first.
void CheckSaveName(const ToolCommand& tool, const PresetListing& listing, const std::string& name) {
    const int row = BuiltInRowAnswering(listing, name);
    if (row >= 0) {
        throw CliError{"--save-preset: \"" + name + "\" already names the built-in preset in row " +
                       std::to_string(row) + " of cvnsyn " + tool.command +
                       " (see cvnsyn presets); choose another name"};
    }
}

// What the plug-in showed the user, or the reason the run came to nothing or
// to less than it should (the tool's renderProblem hook).
void CheckRun(const ToolCommand& command, const ToolRun& run, const standin::Document& document) {
    if (!run.dialogShown) {
        throw CliError{"the tool \"" + command.itemText + "\" is not available yet"};
    }
    if (!run.outcome.error.empty()) {
        throw CliError{run.outcome.error};
    }
    if (document.refusedPastLimit) {
        // The plug-in reports this as a lack of temporary space.
        throw CliError{"the result would pass 2147483647 samples (4 GiB of 16-bit audio), the "
                       "most a document holds; nothing written"};
    }
    const std::vector<std::string>& messages = standin::MessageBoxTexts();
    // A refusal after the dialog was accepted is said in the plug-in's words
    // where it gave any (the triangle's); a cancelled dialog is named below.
    if (!messages.empty() && (run.status >= 0 || run.outcome.accepted)) {
        std::string text;
        for (const std::string& message : messages) {
            text += (text.empty() ? "" : " ") + message;
        }
        throw CliError{text};
    }
    if (run.status < 0 && !run.outcome.accepted) {
        throw CliError{"the dialog was cancelled"};
    }
    const std::string problem =
        command.hooks.renderProblem != nullptr
            ? command.hooks.renderProblem(RecordView(run.outcome.record, command.fieldFormat),
                                          document.context.sampleRate)
            : "";
    if (run.status < 0) {
        throw CliError{problem.empty() ? "the tool rendered nothing with these values at " +
                                             std::to_string(document.context.sampleRate) + " Hz"
                                       : problem};
    }
    // The tool completes even when an operator could not render.
    if (!problem.empty()) {
        throw CliError{problem + "; nothing written"};
    }
}

bool Cancelled(int32_t cancelAt) {
    return standin::ProgressInterrupted() ||
           (cancelAt > 0 && standin::ProgressUpdateCount() >= cancelAt);
}

// --seed fixes the tick count that seeds the noise; without it the count runs
// on (an earlier step's seed is not this one's).
void SeedNoise(const CommandLine& line) {
    if (const std::string* seed = LastValue(line, "--seed")) {
        Win32FixTickCount(static_cast<DWORD>(
            ParseWholeNumber("--seed", *seed, 0, std::numeric_limits<uint32_t>::max())));
    } else {
        Win32ReleaseTickCount();
    }
}

// The progress display of a run started; the update that cancels it (tests
// only, 0: none).
int32_t StartProgress(bool quiet) {
    int32_t cancelAt = 0;
    if (const char* text = std::getenv(kCancelAtUpdateVariable)) {
        cancelAt = std::atoi(text);
    }
    if (const char* text = std::getenv(kTempSpaceVariable)) {
        standin::Faults().tempSpaceBytes = std::atoll(text);
    }
    standin::ClearMessageBoxTexts();
    standin::PrintMessageBoxes(false);
    standin::DrawProgressOnTerminal(!quiet);
    standin::CancelProgressOnInterrupt();
    standin::CancelProgressAtUpdate(cancelAt);
    return cancelAt;
}

// Each warning after `prefix`; none with kNoWarnings.
void Warn(const std::vector<std::string>& warnings, const std::string& prefix) {
    if (prefix == kNoWarnings) {
        return;
    }
    for (const std::string& warning : warnings) {
        std::fprintf(stderr, "cvnsyn: warning: %s%s\n", prefix.c_str(), warning.c_str());
    }
}

// The record the user's values came to: refused when it renders nothing,
// and what the dialog changed of them said in warnings.
void CheckAccepted(const PreparedStep& step, const AcceptedRecord& accepted, uint32_t sampleRate,
                   const std::string& warningPrefix) {
    const ToolCommand& tool = *step.tool;
    const std::string nothing = NothingToRender(tool, accepted.group, accepted.validated);
    if (!nothing.empty()) {
        throw CliError{nothing + "; nothing written"};
    }
    std::vector<std::string> changes =
        DialogChanges(tool, step.request, accepted.group, accepted.validated);
    if (tool.hooks.addPlayedFrequencies != nullptr &&
        accepted.validated.size() == accepted.group.recordSize) {
        tool.hooks.addPlayedFrequencies(RecordView(accepted.validated, accepted.group.fieldFormat),
                                        sampleRate, &changes);
    }
    Warn(changes, warningPrefix);
}

// --save-preset's name and record, checked before anything is written.
void CheckPresetSave(const CommandLine& line, const AcceptedRecord& accepted) {
    if (const std::string* saveName = LastValue(line, "--save-preset")) {
        const std::string error =
            accepted.read
                ? standin::CheckPresetSave(accepted.group, *saveName, accepted.controls.data())
                : "the dialog's values could not be read";
        if (!error.empty()) {
            throw CliError{"--save-preset: " + error + "; nothing written"};
        }
    }
}

// The labels of a step that inserted: its line over all it inserted (less
// the options that say where the result goes and what goes with it), then
// the tool's own (the dial characters).
std::vector<Label> StepLabels(const ToolCommand& tool, const CommandLine& line,
                              const RenderedStep& rendered, uint32_t sampleRate) {
    std::vector<std::string> words;
    for (const OptionUse& use : line.options) {
        const CommonOption* common = FindCommonOption(use.name);
        if (common != nullptr && (common->uses & kLabelWord) == 0) {
            continue;
        }
        const ToolOption* own = common == nullptr ? FindToolOption(tool, use.name) : nullptr;
        words.push_back(use.name);
        if ((common != nullptr && common->valueName[0] != '\0') ||
            (own != nullptr && own->field->valueName[0] != '\0')) {
            words.push_back(use.value);
        }
    }
    words.insert(words.end(), line.positional.begin(), line.positional.end());
    std::vector<Label> labels = {{rendered.insertStart,
                                  int64_t{rendered.insertStart} + rendered.insertCount - 1,
                                  StepText(tool.command, words)}};
    const AcceptedRecord& accepted = rendered.accepted;
    if (tool.hooks.addLabels != nullptr && accepted.read) {
        tool.hooks.addLabels(RecordView(accepted.validated, accepted.group.fieldFormat), sampleRate,
                             rendered.insertStart, rendered.insertCount, &labels);
    }
    return labels;
}

} // namespace

const char kNoWarnings[] = "\n";

std::vector<OptionName> RenderOptions(const ToolCommand& tool) {
    std::vector<OptionName> known = CommonOptionNames(kRenderUse);
    for (const ToolOption& option : tool.options) {
        known.push_back({option.name, option.field->valueName[0] != '\0'});
    }
    return known;
}

void CheckStepLine(const ToolCommand& tool, const CommandLine& line) {
    if (tool.positional == nullptr && !line.positional.empty()) {
        throw CliError{"unexpected " + QuotedWord(line.positional.front()) + " (see --help)"};
    }
    if (line.positional.size() > 1) {
        throw CliError{"one " + std::string(tool.positional->valueName) +
                       " only; quote it if it holds blanks"};
    }
    if (const std::string* name = LastValue(line, "--save-preset")) {
        const std::string error = standin::CheckPresetName(*name);
        if (!error.empty()) {
            throw CliError{"--save-preset: " + error};
        }
    }
    if (const std::string* at = LastValue(line, "--at")) {
        InsertPositionEntry(*at); // checked before any work
    }
    ReadFades(line, 1);
}

const ToolEntry& FindToolEntry(const ToolCommand& tool) {
    const PlugIn& plugIn = LoadPlugIn();
    const ToolEntry* entry = FindTool(plugIn, tool.itemText);
    if (entry == nullptr) {
        throw CliError{"the plug-in has no tool \"" + tool.itemText + "\""};
    }
    return *entry;
}

DocumentPtr MakeStartDocument(const CommandLine& line, OutputFile* output) {
    const std::string* into = LastValue(line, "--into");
    if (into != nullptr) {
        if (Given(line, "--rate") || Given(line, "--channels")) {
            throw CliError{"--rate and --channels describe a new document; with --into they "
                           "come from the file"};
        }
        LockedInput locked = ReadLockedInput(*into, output);
        audiofile::AudioInput& input = locked.input;
        if (output != nullptr) {
            CheckPrecision(line, *into, input.format, *output);
        }
        DocumentPtr document(standin::CreateDocument(input.sampleRate, input.channels));
        LoadSamples(*into, input, document.get(), std::move(locked.lock), locked.inPlace);
        GiveMarkers(std::move(input.markers), document.get());
        if (output != nullptr) {
            output->Carry(std::move(input.metadata));
        }
        return document;
    }
    uint32_t rate = kDefaultDocumentRate;
    if (const std::string* text = LastValue(line, "--rate")) {
        rate = static_cast<uint32_t>(ParseWholeNumber("--rate", *text, 1, kMaxDocumentRate));
    }
    int32_t channels = 1;
    if (const std::string* text = LastValue(line, "--channels")) {
        channels = static_cast<int32_t>(ParseWholeNumber("--channels", *text, 1, 2));
    }
    return DocumentPtr(standin::CreateDocument(rate, channels));
}

void OpenForRenders(standin::Document* document, OutputFile* output) {
    if (output != nullptr) {
        output->Open(document->context.sampleRate, document->context.channels);
    }
    document->policy.bytes = kWindowBytes;
    document->policy.followAccess = true;
}

void SetCursor(const CommandLine& line, standin::Document* document) {
    document->context.cursor = 0;
    if (const std::string* cursor = LastValue(line, "--cursor")) {
        document->context.cursor = static_cast<int32_t>(
            ParseWholeNumber("--cursor", *cursor, std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max()));
        const int32_t frames = standin::FrameCount(document);
        const std::string range = " (" + std::to_string(frames) +
                                  " frames; the cursor goes from 0 to " + std::to_string(frames) +
                                  ")";
        if (document->context.cursor < 0) {
            throw CliError{"--cursor: frame " + *cursor + " is before the start of the document" +
                           range};
        }
        if (document->context.cursor > frames) {
            throw CliError{"--cursor: frame " + *cursor + " is beyond the end of the document" +
                           range};
        }
    }
}

PreparedStep PrepareStep(const ToolCommand& tool, const ToolEntry& entry, const CommandLine& line,
                         standin::Document* document) {
    // The preset, looked up once (with the record the run starts from when
    // the tool's check needs it), then the values, each read once.
    PreparedStep step{&tool, &entry, line, {}, {}};
    const std::string* wanted = LastValue(line, "--preset");
    const std::string* saveName = LastValue(line, "--save-preset");
    const bool needsStart =
        tool.hooks.needsStartRecord != nullptr && tool.hooks.needsStartRecord(line);
    PresetLookup lookup;
    if (wanted != nullptr || saveName != nullptr || needsStart) {
        lookup = LookUpPreset(entry, document, wanted, needsStart);
    }
    if (wanted != nullptr) {
        step.preset = ResolvePreset(lookup, *wanted);
    }
    if (saveName != nullptr && lookup.listing.dialogRan) {
        CheckSaveName(tool, lookup.listing, *saveName);
    }
    if (needsStart && !lookup.loadError.empty()) {
        throw CliError{"presets: " + lookup.loadError};
    }
    step.request =
        ReadToolRequest(tool, line, RecordView(lookup.record, lookup.listing.group.fieldFormat));
    if (tool.hooks.checkStart != nullptr) {
        tool.hooks.checkStart(step.request,
                              RecordView(lookup.record, lookup.listing.group.fieldFormat));
    }
    ThrowRefusedValue(step.request);
    return step;
}

RenderedStep RenderStep(const PreparedStep& step, standin::Document* document, bool quiet,
                        bool withLabels, const std::string& warningPrefix) {
    const ToolCommand& tool = *step.tool;
    SeedNoise(step.line);
    standin::DialogScript script = DialogAnswers(tool, step.request, step.preset);
    RenderedStep rendered;
    AcceptedRecord& accepted = rendered.accepted;
    script.insert(script.end() - 1, ReadAcceptedRecord(&accepted)); // just before OK

    const int32_t cancelAt = StartProgress(quiet);
    const int32_t framesBefore = standin::FrameCount(document);
    if (withLabels) {
        standin::StartHostLog(); // the tool's reports of its progress
    }
    const ToolRun run = RunTool(*step.entry, document, std::move(script));
    if (withLabels) {
        standin::StopHostLog();
    }
    standin::DrawProgressOnTerminal(false);
    if (Cancelled(cancelAt)) {
        throw CliError{"cancelled; nothing written", kExitInterrupted};
    }
    CheckRun(tool, run, *document);
    if (!document->samples.Failure().empty()) {
        throw CliError{document->samples.Failure() + "; nothing written"};
    }
    if (accepted.read) {
        CheckAccepted(step, accepted, document->context.sampleRate, warningPrefix);
    }
    if (standin::FrameCount(document) == framesBefore) {
        throw CliError{"the tool rendered nothing with these values; nothing written"};
    }
    CheckPresetSave(step.line, accepted);
    const standin::UndoStep* undo = standin::CurrentUndoStep(document);
    if (undo != nullptr && undo->hasInsertion) {
        rendered.hasInsertion = true;
        rendered.insertStart = undo->insertStart;
        rendered.insertCount = undo->insertCount;
        std::vector<std::string> fadeWarnings;
        ApplyFades(ReadFades(step.line, document->context.sampleRate), rendered.insertStart,
                   rendered.insertCount, document, &fadeWarnings);
        Warn(fadeWarnings, warningPrefix);
    }
    if (withLabels && rendered.hasInsertion) {
        rendered.labels = StepLabels(tool, step.line, rendered, document->context.sampleRate);
    }
    return rendered;
}

void SaveStepPreset(const CommandLine& line, const AcceptedRecord& accepted,
                    const std::string& written) {
    const std::string* saveName = LastValue(line, "--save-preset");
    if (saveName == nullptr) {
        return;
    }
    const std::string error =
        standin::SaveStoredPreset(accepted.group, *saveName, accepted.controls.data());
    if (!error.empty()) {
        throw CliError{(written.empty() ? "the result was played" : WasWritten(written)) +
                       ", but the preset \"" + *saveName + "\" was not saved: " + error};
    }
}

} // namespace cli
