/*
 * Turns a bit mask into one Toggle or Flash radio box per row and reads the boxes back into a new
 * mask.
 */
#include "SwitchModeDlg.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/translation.h>

namespace {
// The values are positions in the modes list, so both must keep the same order.
enum SwitchMode { kToggle, kFlash };
} // namespace

dxSwitchModeDlg::dxSwitchModeDlg(std::uint32_t bits, int count) {
    CreateRowDialog(this, _("Flash/Toggle Mode"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_rowCount = RowCount(count);
    wxArrayString modes;
    modes.Add(_("Toggle"));
    modes.Add(_("Flash"));
    m_panel = CreateRowPanel(this);
    for (int row = 0; row < m_rowCount; ++row) {
        // With bits equal to 5, rows 0 and 2 start on Flash and the others on Toggle.
        int mode = (bits >> row) & 1u ? kFlash : kToggle;
        m_radioBoxes[row] = AddButtonRow(m_panel, row, modes, mode);
    }
    FinishRowDialog(this, top, m_panel);
}

dxSwitchModeDlg::~dxSwitchModeDlg() = default;

std::uint32_t dxSwitchModeDlg::GetSwitchModeBits() const {
    std::uint32_t bits = 0;
    for (int row = 0; row < m_rowCount; ++row)
        if (m_radioBoxes[row]->GetSelection() == kFlash)
            bits |= 1u << row;
    return bits;
}
