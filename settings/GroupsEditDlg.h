// Puts each button of the controller into one of the swap groups: one row
// per button, one choice per group number.
#pragma once

#include "RowDialog.h"

#include <array>
#include <cstdint>

class wxRadioBox;

class dxGroupsEditDlg : public wxDialog {
public:
    // Row i starts on group values[i] (0-based), or on group i without
    // values. count is 1 to 32.
    dxGroupsEditDlg(const std::int32_t* values, int count);
    ~dxGroupsEditDlg() override;

    // Writes the 0-based group of each row into values[row]; entries beyond
    // the rows keep what they hold.
    void GetGroups(std::int32_t* values) const;

private:
    wxScrolledWindow* m_panel = nullptr;
    std::array<wxRadioBox*, kMaxRows> m_radioBoxes{};
    int m_rowCount = 0;
};
