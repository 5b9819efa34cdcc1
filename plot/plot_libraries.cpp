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

void* PlotLibrarySymbol(loader::SharedLibrary* library, const char* name) {
    std::string reason;
    void* symbol = loader::SharedLibrarySymbol(library, name, &reason);
    if (symbol == nullptr) {
        throw PlotError{std::string("cannot call ") + name + ": " + reason};
    }
    return symbol;
}

} // namespace plot
