// The dial string as frames: its length, and the renderer that writes its
// tones, breaks and pauses as 16-bit samples. A key is a tone of toneLength
// followed by a break of breakLength; the pause character is a silence of
// pauseLength; any other character is skipped.
#pragma once

#include "host/document_context.h"
#include "tools/dtmf/tone_key_table.h"
#include "tools/dtmf/tone_params.h"

#include <cstdint>

// Frames in `milliseconds` at `sampleRate` frames per second: a signed 64-bit
// product, truncated toward zero. Each of tone, break and pause is converted
// on its own.
int32_t ToneFrames(uint32_t milliseconds, int32_t sampleRate);

// Frames the dial string renders to with this table: tone + break frames per
// key, pause frames per pause character (a key test first, so a pause
// character that is also a key counts as a key).
int32_t ToneSequenceLength(const ToneParams* params, int32_t sampleRate, const ToneKeyTable* table);

// Writes the sequence from startFrame on, always replacing what is there, and
// reports progress once per dial-string character. 0: finished; -1: the user
// cancelled (what was written stays).
int32_t RenderToneSequence(DocumentContext* document, const ToneParams* params, int32_t startFrame,
                           const ToneKeyTable* table);
