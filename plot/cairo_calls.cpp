// The cairo and fontconfig functions that drawing calls, forwarded to the
// libraries opened when a picture is first drawn (plot/plot_libraries.h).
#include "loader/forwarded_call.h"
#include "plot/plot_error.h"
#include "plot/plot_libraries.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

// Fills in PlotError and CairoLibrary, so that an entry below gives just its result type, name,
// parameters and arguments; the last two are parenthesised to keep their commas from splitting the
// macro's arguments. FcFini, the last entry, goes to CVN_FORWARDED_CALL directly, because it
// belongs to fontconfig and has to name FontconfigLibrary instead.
#define CVN_CAIRO(result, name, parameters, arguments)                                             \
    CVN_FORWARDED_CALL(plot::PlotError, &plot::CairoLibrary, result, name, parameters, arguments)

// The signatures repeat those of cairo's headers. The two stream functions hand the write callback
// and its closure on unchanged, which is how WriteBytes in plot/plot_draw.cpp gets its Writer
// back. Ownership stays as cairo has it: what cairo_create and the surface creators return is the
// caller's to release, while the pointer from cairo_image_surface_get_data belongs to the surface.
// The two entries that end the list, cairo_debug_reset_static_data and FcFini, are there for the
// FontCaches destructor, which calls them in that order.
CVN_CAIRO(cairo_surface_t*, cairo_image_surface_create,
          (cairo_format_t format, int width, int height), (format, width, height))
CVN_CAIRO(cairo_surface_t*, cairo_svg_surface_create_for_stream,
          (cairo_write_func_t write, void* closure, double width, double height),
          (write, closure, width, height))
CVN_CAIRO(cairo_status_t, cairo_surface_write_to_png_stream,
          (cairo_surface_t * surface, cairo_write_func_t write, void* closure),
          (surface, write, closure))
CVN_CAIRO(cairo_status_t, cairo_surface_status, (cairo_surface_t * surface), (surface))
CVN_CAIRO(void, cairo_surface_mark_dirty, (cairo_surface_t * surface), (surface))
CVN_CAIRO(void, cairo_surface_flush, (cairo_surface_t * surface), (surface))
CVN_CAIRO(void, cairo_surface_finish, (cairo_surface_t * surface), (surface))
CVN_CAIRO(void, cairo_surface_destroy, (cairo_surface_t * surface), (surface))
CVN_CAIRO(int, cairo_image_surface_get_stride, (cairo_surface_t * surface), (surface))
CVN_CAIRO(unsigned char*, cairo_image_surface_get_data, (cairo_surface_t * surface), (surface))
CVN_CAIRO(const char*, cairo_status_to_string, (cairo_status_t status), (status))
CVN_CAIRO(cairo_t*, cairo_create, (cairo_surface_t * target), (target))
CVN_CAIRO(void, cairo_destroy, (cairo_t * cr), (cr))
CVN_CAIRO(void, cairo_set_source_rgb, (cairo_t * cr, double red, double green, double blue),
          (cr, red, green, blue))
CVN_CAIRO(void, cairo_set_source_surface,
          (cairo_t * cr, cairo_surface_t* surface, double x, double y), (cr, surface, x, y))
CVN_CAIRO(void, cairo_set_antialias, (cairo_t * cr, cairo_antialias_t antialias), (cr, antialias))
CVN_CAIRO(void, cairo_set_line_width, (cairo_t * cr, double width), (cr, width))
CVN_CAIRO(void, cairo_move_to, (cairo_t * cr, double x, double y), (cr, x, y))
CVN_CAIRO(void, cairo_line_to, (cairo_t * cr, double x, double y), (cr, x, y))
CVN_CAIRO(void, cairo_rectangle, (cairo_t * cr, double x, double y, double width, double height),
          (cr, x, y, width, height))
CVN_CAIRO(void, cairo_arc,
          (cairo_t * cr, double xc, double yc, double radius, double angle1, double angle2),
          (cr, xc, yc, radius, angle1, angle2))
CVN_CAIRO(void, cairo_paint, (cairo_t * cr), (cr))
CVN_CAIRO(void, cairo_fill, (cairo_t * cr), (cr))
CVN_CAIRO(void, cairo_stroke, (cairo_t * cr), (cr))
CVN_CAIRO(void, cairo_select_font_face,
          (cairo_t * cr, const char* family, cairo_font_slant_t slant, cairo_font_weight_t weight),
          (cr, family, slant, weight))
CVN_CAIRO(void, cairo_set_font_size, (cairo_t * cr, double size), (cr, size))
CVN_CAIRO(void, cairo_show_text, (cairo_t * cr, const char* text), (cr, text))
CVN_CAIRO(void, cairo_text_extents, (cairo_t * cr, const char* text, cairo_text_extents_t* extents),
          (cr, text, extents))
CVN_CAIRO(void, cairo_debug_reset_static_data, (void), ())

CVN_FORWARDED_CALL(plot::PlotError, &plot::FontconfigLibrary, void, FcFini, (void), ())
