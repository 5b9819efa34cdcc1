# Writes the FM rows of the render hash table at 8000 Hz mono as a C++ header,
# so that the DLL's test under wine checks the very table the native build
# checks (tests/render_hashes/render_hashes.txt):
#   cmake -DTABLE=render_hashes.txt -DOUTPUT=fm_preset_hashes.h -P fm_preset_hashes.cmake
file(STRINGS "${TABLE}" lines REGEX "^[0-9a-f]+  fm row [0-9]+ .* 8000 Hz mono$")
set(rows "")
set(count 0)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([0-9a-f]+)  fm row ([0-9]+) (.*) 8000 Hz mono$")
        message(FATAL_ERROR "${TABLE}: cannot read '${line}'")
    endif()
    string(LENGTH "${CMAKE_MATCH_1}" digits)
    if(NOT digits EQUAL 64)
        message(FATAL_ERROR "${TABLE}: '${line}' does not hold a SHA-256")
    endif()
    string(APPEND rows "    {${CMAKE_MATCH_2}, \"${CMAKE_MATCH_1}\"},\n")
    math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "${TABLE}: no FM rows at 8000 Hz mono")
endif()
set(text "// Generated at build time from tests/render_hashes/render_hashes.txt by
// tests/windows/fm_preset_hashes.cmake: the FM rows at 8000 Hz mono.
#pragma once

namespace fm_preset_hashes {

struct PresetHash {
    int row;
    const char* sha256; // of the little-endian 16-bit samples
};

inline constexpr int kPresetHashRate = 8000;
inline constexpr PresetHash kPresetHashes[] = {
${rows}};

} // namespace fm_preset_hashes
")
# Rewritten only when it changes, so that an unchanged table rebuilds nothing.
set(old "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
