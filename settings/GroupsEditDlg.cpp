#include "GroupsEditDlg.h"

#include <algorithm>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/translation.h>

namespace {

wxArrayString GroupNumbers(int count) {
    wxArrayString numbers;
    for (int group = 1; group <= count; ++group)
        numbers.Add(wxString::Format("%d", group));
    return numbers;
}

// A radio box cannot show a group it has no choice for; a show file can
// still carry one, so such a button shows the nearest group there is.
int InitialGroup(const std::int32_t* values, int row, int count) {
    if (!values)
        return row;
    return std::clamp<std::int32_t>(values[row], 0, count - 1);
}

} // namespace

dxGroupsEditDlg::dxGroupsEditDlg(const std::int32_t* values, int count) {
    CreateRowDialog(this, _("Swap Groups"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_rowCount = RowCount(count);
    wxArrayString groups = GroupNumbers(m_rowCount);
    m_panel = CreateRowPanel(this);
    for (int row = 0; row < m_rowCount; ++row)
        m_radioBoxes[row] =
            AddButtonRow(m_panel, row, groups, InitialGroup(values, row, m_rowCount));
    FinishRowDialog(this, top, m_panel);
}

dxGroupsEditDlg::~dxGroupsEditDlg() = default;

void dxGroupsEditDlg::GetGroups(std::int32_t* values) const {
    if (!values)
        return;
    for (int row = 0; row < m_rowCount; ++row)
        values[row] = m_radioBoxes[row]->GetSelection();
}
