#include "audiofile/sndfile_library.h"

#include "audiofile/file_error.h"

#include <string>

namespace audiofile {

loader::SharedLibrary SndfileLibrary = {"libsndfile.so.1", "libsndfile1"};

void* SndfileSymbol(loader::SharedLibrary* library, const char* name) {
    std::string reason;
    void* symbol = loader::SharedLibrarySymbol(library, name, &reason);
    if (symbol == nullptr) {
        throw FileError{std::string("cannot call ") + name + ": " + reason};
    }
    return symbol;
}

} // namespace audiofile
