// Sets each button of the controller to toggle its cuelist or to flash it.
#pragma once

#include "RowDialog.h"

#include <array>
#include <cstdint>

class wxRadioBox;

class dxSwitchModeDlg : public wxDialog {
public:
    // Row i starts on "Flash" when bit i of bits is set. count is 1 to 32.
    dxSwitchModeDlg(std::uint32_t bits, int count);
    ~dxSwitchModeDlg() override;

    // Bit i set for each row i on "Flash"; bits beyond the rows are 0.
    std::uint32_t GetSwitchModeBits() const;

private:
    wxScrolledWindow* m_panel = nullptr;
    std::array<wxRadioBox*, kMaxRows> m_radioBoxes{};
    int m_rowCount = 0;
};
