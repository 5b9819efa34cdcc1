// Why an audio file cannot be read: one message naming the file and the
// reason, as a program shows it to its user.
#pragma once

#include <string>

namespace audiofile {

struct FileError {
    std::string message;
};

} // namespace audiofile
