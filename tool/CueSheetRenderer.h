// Draws cue sheet pages as the bytes of a PDF file. The code behind it
// (CueSheetPdf.cpp, with cairo) lives in the drawing module that plot loads
// too, so that only the commands that draw map cairo.
#pragma once

#include "CueSheetPages.h"
#include "TimelineRenderer.h"

#include <string>

class CueSheetRenderer {
public:
    virtual ~CueSheetRenderer() = default;
    // Every page of sheet, in order, as one PDF file handed to sink piece by
    // piece. False, with the reason, when drawing or the sink failed.
    virtual bool Render(const CueSheet& sheet, const std::string& title, const PlotSink& sink,
                        std::string& error) = 0;
};

// The module's entry point for cue sheets, looked up by name.
extern "C" CueSheetRenderer* rv860ze_NewCueSheetRenderer();
constexpr const char* kCueSheetRendererFactory = "rv860ze_NewCueSheetRenderer";
