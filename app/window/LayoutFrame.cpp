/*
 * Runs the step set beforehand, if any, then the frame's own layout.
 */
#include "LayoutFrame.h"

bool dxLayoutFrame::Layout() {
    if (m_beforeLayout)
        m_beforeLayout();
    return wxFrame::Layout();
}
