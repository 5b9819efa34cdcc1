// The libraries drawing calls (cairo, fontconfig, FFTW), opened when a
// picture is first drawn (loader/shared_library.h); plot/cairo_calls.cpp and
// plot/fftw_calls.cpp forward their functions to them, throwing PlotError
// when one cannot be found.
#pragma once

#include "loader/shared_library.h"

#include <string>

namespace plot {

extern loader::SharedLibrary CairoLibrary;      // drawing
extern loader::SharedLibrary FontconfigLibrary; // the fonts cairo draws text with
extern loader::SharedLibrary FftwLibrary;       // the spectrogram's transform

// Opens it, throwing PlotError with "cannot WHAT: " and the reason.
void RequirePlotLibrary(loader::SharedLibrary* library, const std::string& what);

} // namespace plot
