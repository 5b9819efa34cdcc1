// What a preview rendered for each character of the record's text, as the
// host sees it: a tool that renders a text character by character (the DTMF/MF
// tool and its dial string) reports its progress before each character and
// asks for a level (CvGetPercentFromdB) for each tone; a character that got
// neither a tone nor any frames was skipped. Internal to the stand-in UI.
#pragma once

#include "standin/host_log.h"
#include "standin/presets/record_fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// The characters skipped, each once, in their order, from the host calls of a
// preview (`calls`, from its first call on): the render is what follows the
// last ProgressInitEx with the caption `title`, and its progress reports are
// matched with the characters of the one text field of the record whose
// length equals their count (none, or more than one: nothing is said).
// Spaces, dashes, parentheses and full stops, written between the digits of a
// number, are not named. "" when nothing was skipped; else, for example,
// "No tone for K, P, S and T."
std::string SkippedCharactersNote(const std::vector<HostCall>& calls, const char* title,
                                  const std::vector<RecordField>& fields, const void* record,
                                  int64_t renderedFrames);

} // namespace standin
