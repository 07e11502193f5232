/*
 * Applies the rules by which a show takes or refuses its special level sets. Whether a preheat or
 * 16-bit mask exists is worked out from its contents at each query, while the mask depends on a
 * flag that LoadMask and ClearMask change together with the levels.
 */
#include "Show.h"

#include <algorithm>

Show::Show() : m_settings(DefaultDeviceSettings()) {
    m_preheat.fill(0);
    m_mask.fill(0);
    m_mask16.fill(0);
}

void Show::Reset() {
    m_settings = DefaultDeviceSettings();
    for (CueSlots& cueList : m_cueLists)
        cueList.ClearSteps();
    m_preheat.fill(0);
    m_mask16.fill(0);
}

// A refused set leaves the earlier preheat in place. An all-zero set is taken, but GetPreheat then
// reports none.
bool Show::LoadPreheat(const DmxLevels& levels) {
    if (std::all_of(levels.begin(), levels.end(), [](std::uint8_t l) { return l == 255; }))
        return false;
    m_preheat = levels;
    return true;
}

const DmxLevels* Show::GetPreheat() const {
    bool any = std::any_of(m_preheat.begin(), m_preheat.end(), [](std::uint8_t l) { return l; });
    return any ? &m_preheat : nullptr;
}

// Null, or a set that peaks at 191, removes the earlier mask.
bool Show::LoadMask(const DmxLevels* levels) {
    if (levels &&
        std::any_of(levels->begin(), levels->end(), [](std::uint8_t l) { return l >= 192; })) {
        m_mask = *levels;
        m_settings.maskPresent = 1;
        return true;
    }
    ClearMask();
    return false;
}

void Show::ClearMask() {
    m_mask.fill(0);
    m_settings.maskPresent = 0;
}

void Show::LoadMask16(const Mask16Table* table) {
    if (table && std::any_of(table->begin(), table->end(), [](std::int8_t b) { return b; }))
        m_mask16 = *table;
    else
        m_mask16.fill(0);
}

const Mask16Table* Show::GetMask16() const {
    bool any = std::any_of(m_mask16.begin(), m_mask16.end(), [](std::int8_t b) { return b; });
    return any ? &m_mask16 : nullptr;
}
