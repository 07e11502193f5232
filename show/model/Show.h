// The whole show: device settings, the 30 cuelists and the three special
// level sets (preheat, mask, 16-bit mask), with the rules that accept or
// refuse a special set.
#pragma once

#include "CueSlots.h"
#include "DeviceSettings.h"
#include "ShowTypes.h"

#include <array>

class Show {
public:
    Show();

    // Back to the New defaults. m_mask keeps its levels: without
    // maskPresent they are not part of the show.
    void Reset();

    // Taken unless every level is 255.
    bool LoadPreheat(const DmxLevels& levels);
    // The preheat when any level is non-zero, else nullptr.
    const DmxLevels* GetPreheat() const;
    void ClearPreheat() { m_preheat.fill(0); }

    // Taken when some level is 192 or more; otherwise the mask is cleared.
    bool LoadMask(const DmxLevels* levels);
    void ClearMask();

    // Taken when some byte is non-zero; otherwise the table is cleared.
    void LoadMask16(const Mask16Table* table);
    const Mask16Table* GetMask16() const;

    DeviceSettings m_settings;
    std::array<CueSlots, kCueListCount> m_cueLists;
    DmxLevels m_preheat;
    DmxLevels m_mask;
    Mask16Table m_mask16;
};
