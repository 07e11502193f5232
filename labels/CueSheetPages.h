// The pages of a printed cue sheet as texts and lines at their places,
// for whatever draws them: rv860ze-tool sheet with cairo into a PDF file,
// the editor's printout on its printer. Plain data, so that a drawing
// module needs nothing else of the core.
#pragma once

#include <string>
#include <vector>

enum class SheetPaper { A4, Letter };

enum class SheetStyle {
    Title,   // bold, the show's name on top of every page
    Heading, // bold, a cuelist's number and name
    Columns, // bold, the names of the step columns
    Body,    // a step's line and its note
    Levels,  // the levels a step sets
    Footer,  // the page number
};

// Every text is drawn in a monospaced face at its style's size, its left
// end at x and its baseline at y; points from the page's top left corner.
struct SheetText {
    double x, y;
    SheetStyle style;
    std::string text; // UTF-8
};

// A thin line from (x0, y) to (x1, y).
struct SheetRule {
    double x0, x1, y;
};

struct SheetPage {
    std::vector<SheetText> texts;
    std::vector<SheetRule> rules;
};

struct CueSheet {
    double width = 0, height = 0; // of every page, in points
    std::vector<SheetPage> pages;
};

namespace CueSheetFonts {
// A monospaced face's advance is 0.6 of its size: the layout wraps by it.
constexpr double kAdvance = 0.6;

constexpr double Size(SheetStyle style) {
    switch (style) {
    case SheetStyle::Title:
        return 14;
    case SheetStyle::Heading:
        return 12;
    case SheetStyle::Levels:
    case SheetStyle::Footer:
        return 8;
    default:
        return 9;
    }
}

constexpr bool Bold(SheetStyle style) {
    return style == SheetStyle::Title || style == SheetStyle::Heading ||
           style == SheetStyle::Columns;
}
} // namespace CueSheetFonts
