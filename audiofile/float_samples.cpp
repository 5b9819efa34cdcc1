/*
 * Tells floating-point files by the subformat bits alone, whatever container holds them.
 */
#include "audiofile/float_samples.h"

#include <sndfile.h>

namespace audiofile {

bool IsFloatingPoint(int format) {
    const int subformat = format & SF_FORMAT_SUBMASK;
    return subformat == SF_FORMAT_FLOAT || subformat == SF_FORMAT_DOUBLE;
}

} // namespace audiofile
