/*
 * Defines the one library object that the forwarded sf_* calls share.
 */
#include "audiofile/sndfile_library.h"

namespace audiofile {

loader::SharedLibrary SndfileLibrary = {"libsndfile.so.1", "libsndfile1"};

} // namespace audiofile
