// A text as the control functions give it: as much as `size` bytes hold,
// NUL-terminated, copied into buffer (nothing when size is 0 or less), and
// its whole length returned.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

inline int32_t CopyControlText(const std::string& text, char* buffer, int32_t size) {
    if (size > 0) {
        const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, text.data(), length);
        buffer[length] = '\0';
    }
    return static_cast<int32_t>(text.size());
}
