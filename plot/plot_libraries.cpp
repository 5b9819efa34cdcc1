/*
 * Keeps one shared-library record each for cairo, fontconfig and FFTW, and turns a failed open
 * into a PlotError that joins the caller's task to the loader's reason.
 */
#include "plot/plot_libraries.h"

#include "plot/plot_error.h"

namespace plot {

loader::SharedLibrary CairoLibrary = {"libcairo.so.2", "libcairo2"};
loader::SharedLibrary FontconfigLibrary = {"libfontconfig.so.1", "libfontconfig1"};
loader::SharedLibrary FftwLibrary = {"libfftw3.so.3", "libfftw3-double3"};

void RequirePlotLibrary(loader::SharedLibrary* library, const std::string& what) {
    std::string reason;
    if (!loader::OpenSharedLibrary(library, &reason)) {
        throw PlotError{"cannot " + what + ": " + reason};
    }
}

} // namespace plot
