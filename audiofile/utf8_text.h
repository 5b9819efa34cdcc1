// Text for a format that stores UTF-8 only (the Vorbis comments of FLAC and
// Ogg): a WAV's INFO text is bytes of the writer's code page, most often
// Windows-1252 (of which Latin-1 is a part), and libFLAC refuses (or, inside
// libsndfile, crashes on) a comment that is not UTF-8.
#pragma once

#include <string>

namespace audiofile {

bool IsUtf8(const std::string& text);

// `text` itself when it is UTF-8 already, else its bytes read as
// Windows-1252 (a byte that code page leaves undefined becomes U+FFFD).
std::string Utf8FromCodePage(const std::string& text);

} // namespace audiofile
