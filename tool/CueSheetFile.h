// A cue sheet as a PDF file: what `sheet` writes.
#pragma once

#include "CueSheetPages.h"

#include <string>

// Writes sheet to path as a whole or not at all; false, with the reason,
// when the file cannot be written or the drawing module cannot be loaded.
bool WriteCueSheetPdf(const CueSheet& sheet, const std::string& title, const std::string& path,
                      std::string& error);
