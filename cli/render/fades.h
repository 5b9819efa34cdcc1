// --fade-in and --fade-out: raised-cosine ramps that cvnsyn lays over the
// range a tool inserted, once the tool has rendered it (the plug-in renders
// as it always does): the first frame of a fade-in and the last of a
// fade-out are silent, and the ramp reaches full level where the fade ends.
#pragma once

#include "cli/options/command_line.h"
#include "standin/kernel/documents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// Frames of the fades a line asks for at `sampleRate` (0: none); throws
// CliError for a value that is not a number of seconds of 0 or more.
struct FadeFrames {
    int64_t in = 0;
    int64_t out = 0;
};
FadeFrames ReadFades(const CommandLine& line, uint32_t sampleRate);

// The gain of a ramp of `frames` frames at frame `index` from its silent end:
// 0.5 - 0.5 cos(pi index / frames); 1 from `frames` on.
double RampGain(int64_t index, int64_t frames);

// Lays the fades over frames first..first+count-1 of every channel of the
// document; a fade longer than the range covers all of it, said in
// `warnings`. Throws CliError when the storage fails.
void ApplyFades(const FadeFrames& fades, int32_t first, int32_t count, standin::Document* document,
                std::vector<std::string>* warnings);

} // namespace cli
