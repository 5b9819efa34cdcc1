# Writes the preset rows of the render hash table (every tool's built-in
# presets at each rate, mono and stereo) as a C++ header, so that the DLL's
# test under wine checks the very table the native build checks
# (tests/render_hashes/render_hashes.txt):
#   cmake -DTABLE=render_hashes.txt -DOUTPUT=preset_render_hashes.h -P preset_render_hashes.cmake
set(row_pattern "^([0-9a-f]+)  (simple|fm|dtmf) row ([0-9]+) .* ([0-9]+) Hz (mono|stereo)$")
file(STRINGS "${TABLE}" lines REGEX "^[0-9a-f]+  (simple|fm|dtmf) row ")
set(rows "")
set(count 0)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "${row_pattern}")
        message(FATAL_ERROR "${TABLE}: cannot read '${line}'")
    endif()
    string(LENGTH "${CMAKE_MATCH_1}" digits)
    if(NOT digits EQUAL 64)
        message(FATAL_ERROR "${TABLE}: '${line}' does not hold a SHA-256")
    endif()
    # The tool's row of the tool table.
    if(CMAKE_MATCH_2 STREQUAL "simple")
        set(tool 0)
    elseif(CMAKE_MATCH_2 STREQUAL "fm")
        set(tool 1)
    else()
        set(tool 2)
    endif()
    if(CMAKE_MATCH_5 STREQUAL "mono")
        set(channels 1)
    else()
        set(channels 2)
    endif()
    string(APPEND rows
        "    {${tool}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}, ${channels}, \"${CMAKE_MATCH_1}\"},\n")
    math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "${TABLE}: no preset rows")
endif()
set(text "// Generated at build time from tests/render_hashes/render_hashes.txt by
// tests/windows/preset_render_hashes.cmake: the rows of the tools' presets.
#pragma once

namespace preset_render_hashes {

struct PresetHash {
    int tool;      // row of the tool table
    int preset;    // row of the tool's built-in presets
    int rate;      // of the new document, in hertz
    int channels;  // 1 or 2
    const char* sha256; // of the little-endian 16-bit samples, frame by frame
};

inline constexpr int kPresetHashCount = ${count};
inline constexpr PresetHash kPresetHashes[] = {
${rows}};

} // namespace preset_render_hashes
")
# Rewritten only when it changes, so that an unchanged table rebuilds nothing.
set(old "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
