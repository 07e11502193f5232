// Paints a timeline picture with cairo, for files: the same shapes the
// editor's Timeline pane paints with wx.
#pragma once

#include "TimelinePicture.h"

#include <cairo.h>

void PaintTimeline(cairo_t* cr, const TimelinePicture& picture);
