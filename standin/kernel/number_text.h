// The kernel's own number-text helpers, shared by its formatting calls
// without passing through (and being logged as) the plug-in's calls.
#pragma once

#include <cstddef>

namespace standin {

// Inserts the thousands separator into the leading run of digits (after an
// optional '-') of `digits`, in place; returns the new length.
size_t GroupThousands(char* digits);

} // namespace standin
