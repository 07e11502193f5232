// What the views must show after one step of the preview, as the preview
// controller works it out and the Preview pane applies it. A part left
// empty stays as the views show it.
#pragma once

#include "ShowTypes.h"

#include <optional>
#include <wx/string.h>

// The row of the step playing in a cuelist's view; slot -1 marks none.
struct dxPlayingRow {
    int cueList = -1;
    int slot = -1;

    bool operator==(const dxPlayingRow& other) const {
        return cueList == other.cueList && slot == other.slot;
    }
};

struct dxPreviewShown {
    // The pane is made when first shown, so it is shown before the levels
    // are.
    bool showPane = false;
    std::optional<DmxLevels> levels;
    std::optional<dxPlayingRow> playingRow;
    std::optional<wxString> status;
    // Ticks every so many ms (a timer already ticking at that period goes
    // on); 0 stops them.
    std::optional<int> timerPeriodMs;
};
