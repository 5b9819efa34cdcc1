// The FFTW functions that the spectrogram calls, forwarded to the library
// opened when a picture is first drawn (plot/plot_libraries.h).
#include "loader/forwarded_call.h"
#include "plot/plot_error.h"
#include "plot/plot_libraries.h"

#include <fftw3.h>

#define CVN_FFTW(result, name, parameters, arguments)                                              \
    CVN_FORWARDED_CALL(plot::PlotError, &plot::FftwLibrary, result, name, parameters, arguments)

CVN_FFTW(void*, fftw_malloc, (size_t bytes), (bytes))
CVN_FFTW(void, fftw_free, (void* memory), (memory))
CVN_FFTW(fftw_plan, fftw_plan_dft_r2c_1d, (int n, double* in, fftw_complex* out, unsigned flags),
         (n, in, out, flags))
CVN_FFTW(void, fftw_execute, (const fftw_plan plan), (plan))
CVN_FFTW(void, fftw_destroy_plan, (fftw_plan plan), (plan))
