// The cue sheet's printout drawn the way a print preview drives it: into a
// memory DC standing in for a page at 72 dots per inch, one dot a point.

#include "CueSheetPrintout.h"

#include "GuiTestSupport.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

CueSheet TwoPages() {
    CueSheet sheet;
    sheet.width = 300;
    sheet.height = 200;
    SheetPage first;
    first.texts.push_back({20, 30, SheetStyle::Title, "show.rvz"});
    first.texts.push_back({20, 60, SheetStyle::Body, "1 1.5s 4.0s 0s GO"});
    first.rules.push_back({20, 280, 100});
    sheet.pages = {first, SheetPage{}};
    return sheet;
}

// Dark pixels in box of a page drawn on white.
int DarkPixels(const wxImage& image, const wxRect& box) {
    int count = 0;
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
        for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
            count += image.GetRed(x, y) < 128;
    return count;
}

wxImage PrintPage(dxCueSheetPrintout& printout, int page, wxSize paper, bool& printed) {
    wxBitmap bitmap(paper, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout.SetDC(&dc);
        printout.SetPPIScreen(72, 72);
        printout.SetPPIPrinter(72, 72);
        printout.SetPageSizePixels(paper.x, paper.y);
        printout.SetPaperRectPixels(wxRect(paper));
        printed = printout.OnPrintPage(page);
        printout.SetDC(nullptr);
    }
    return bitmap.ConvertToImage();
}

} // namespace

// Texts stand on their baselines, rules on their line, and a paper twice
// the page's size gets the page at twice the scale.
TEST(CueSheetPrintout, DrawsTheSheetsTextsAndRulesAtTheirPlacesScaledToThePaper) {
    dxCueSheetPrintout printout(TwoPages(), "show.rvz");
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ((std::vector<int>{minPage, maxPage, from, to}), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_TRUE(printout.HasPage(2));
    EXPECT_FALSE(printout.HasPage(3));

    for (int scale : {1, 2}) {
        bool printed = false;
        wxImage page = PrintPage(printout, 1, wxSize(300 * scale, 200 * scale), printed);
        ASSERT_TRUE(printed);
        auto at = [scale](int x, int y, int w, int h) {
            return wxRect(x * scale, y * scale, w * scale, h * scale);
        };
        EXPECT_GT(DarkPixels(page, at(20, 18, 80, 12)), 10 * scale) << "title above its baseline";
        EXPECT_GT(DarkPixels(page, at(20, 50, 120, 10)), 10 * scale) << "step line";
        EXPECT_EQ(DarkPixels(page, at(20, 62, 200, 30)), 0) << "nothing below the step line";
        EXPECT_GE(DarkPixels(page, at(20, 99, 260, 3)), 250 * scale) << "the rule";
        EXPECT_EQ(DarkPixels(page, at(0, 0, 15, 200)), 0) << "the left margin";
    }
    bool printed = false;
    wxImage empty = PrintPage(printout, 2, wxSize(300, 200), printed);
    EXPECT_TRUE(printed);
    EXPECT_EQ(DarkPixels(empty, wxRect(0, 0, 300, 200)), 0);
    PrintPage(printout, 3, wxSize(300, 200), printed);
    EXPECT_FALSE(printed);
}
