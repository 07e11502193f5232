// A frame whose panes the pane manager lays out through the frame's Layout.
// What is given as the step before each layout runs first, with the least
// sizes of what is shown already known and before the toolkit places the
// panes: the window's memory grows the window there until the panes fit.
#pragma once

#include <functional>
#include <wx/frame.h>

class dxLayoutFrame : public wxFrame {
public:
    using wxFrame::wxFrame;

    void SetBeforeLayout(std::function<void()> beforeLayout) {
        m_beforeLayout = std::move(beforeLayout);
    }
    bool Layout() override;

private:
    std::function<void()> m_beforeLayout;
};
