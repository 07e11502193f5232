// A cairo image as PNG bytes, written with libpng for speed: cairo's own
// PNG writer filters every row and compresses at zlib's default level, which
// took most of a plot's time; a flat-coloured chart needs neither.
#pragma once

#include "TimelineRenderer.h"

#include <cairo.h>

// surface: a CAIRO_FORMAT_RGB24 image surface. False, with the reason, when
// libpng or the sink failed.
bool WritePng(cairo_surface_t* surface, const PlotSink& sink, std::string& error);
