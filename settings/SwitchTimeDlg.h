// The delay of each switch of the controller's Up/Down operating modes, in
// steps of 100 ms.
#pragma once

#include "RowDialog.h"

#include <array>
#include <cstdint>

class wxSpinCtrl;

class dxSwitchTimeDlg : public wxDialog {
public:
    // Row i's spin control has kFirstSpinId + i.
    static constexpr int kFirstSpinId = kFirstRowId;

    // Row i starts on values[i]; values must hold count entries, count is
    // 1 to 32.
    dxSwitchTimeDlg(const std::int32_t* values, int count);
    ~dxSwitchTimeDlg() override;

    // Writes the delay of each row into values[row]; entries beyond the rows
    // keep what they hold.
    void GetSwitchTimes(std::int32_t* values) const;

private:
    void AddSwitchRow(int row, std::int32_t delay);

    std::array<wxSpinCtrl*, kMaxRows> m_spinCtrls{};
    int m_rowCount = 0;
    wxScrolledWindow* m_panel = nullptr;
};
