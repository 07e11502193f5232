/*
 * Collects slot and parts changes as before and after values, leaving out those that change
 * nothing, and writes either side back into a show. Apply and Revert share Put, which differs only
 * in the side it takes.
 */
#include "ShowEdit.h"

#include <algorithm>
#include <cstring>

namespace {

bool SameStep(const CueStep& a, const CueStep& b) {
    return a.fade == b.fade && a.duration == b.duration && a.levels == b.levels;
}

bool SameSettings(const DeviceSettings& a, const DeviceSettings& b) {
    // Sixteen bytes, then 32-bit fields: the struct has no padding.
    return std::memcmp(&a, &b, sizeof(DeviceSettings)) == 0;
}

bool SameParts(const ShowParts& a, const ShowParts& b) {
    return SameSettings(a.settings, b.settings) && a.preheat == b.preheat && a.mask == b.mask &&
           a.mask16 == b.mask16;
}

// A free step has to go through DeleteStep; this is how reverting a step recorded into a free slot
// empties that slot again.
void PutStep(CueSlots& slots, int slot, const CueStep& step) {
    if (CueSlots::IsFreeStep(step))
        slots.DeleteStep(slot);
    else
        slots.PutStep(slot, step.fade, step.duration, step.levels);
}

void PutParts(Show& show, const ShowParts& parts) {
    show.m_settings = parts.settings;
    show.m_preheat = parts.preheat;
    show.m_mask = parts.mask;
    show.m_mask16 = parts.mask16;
}

} // namespace

ShowParts ShowParts::Of(const Show& show) {
    return {show.m_settings, show.m_preheat, show.m_mask, show.m_mask16};
}

CueStep ShowEdit::FreeStep() {
    CueStep step{kNoTime, kNoTime, {}};
    step.levels.fill(255);
    return step;
}

// Reads the before value from show, so it must be called while show still holds the old step.
// Places out of range are ignored.
void ShowEdit::ChangeSlot(const Show& show, int cueList, int slot, const CueStep& after) {
    if (cueList < 0 || cueList >= kCueListCount || !CueSlots::InRange(slot))
        return;
    ChangeSlot(cueList, slot, show.m_cueLists[cueList].Step(slot), after);
}

void ShowEdit::ChangeSlot(int cueList, int slot, const CueStep& before, const CueStep& after) {
    if (cueList < 0 || cueList >= kCueListCount || !CueSlots::InRange(slot))
        return;
    if (!SameStep(before, after))
        m_slots.push_back({cueList, slot, before, after});
}

// Equal parts leave an earlier recorded change as it is; differing ones replace it.
void ShowEdit::ChangeParts(const ShowParts& before, const ShowParts& after) {
    if (!SameParts(before, after))
        m_parts = std::make_unique<PartsChange>(PartsChange{before, after});
}

// Compares every slot of every cuelist; ChangeSlot and ChangeParts drop what is equal, so two
// equal shows give an empty edit.
ShowEdit ShowEdit::Between(const Show& before, const Show& after) {
    ShowEdit edit;
    for (int c = 0; c < kCueListCount; ++c)
        for (int slot = 0; slot < kSlotCount; ++slot)
            edit.ChangeSlot(before, c, slot, after.m_cueLists[c].Step(slot));
    edit.ChangeParts(ShowParts::Of(before), ShowParts::Of(after));
    return edit;
}

void ShowEdit::Put(Show& show, bool forward) const {
    if (m_parts)
        PutParts(show, forward ? m_parts->after : m_parts->before);
    for (const SlotChange& change : m_slots)
        PutStep(show.m_cueLists[change.cueList], change.slot,
                forward ? change.after : change.before);
}

void ShowEdit::Apply(Show& show) const {
    Put(show, true);
}

void ShowEdit::Revert(Show& show) const {
    Put(show, false);
}

std::vector<int> ShowEdit::CueLists() const {
    std::vector<int> lists;
    for (const SlotChange& change : m_slots)
        lists.push_back(change.cueList);
    // unique drops only neighbouring duplicates, hence the sort: 3, 1, 3 becomes 1, 3.
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    return lists;
}

// Recorded parts alone prove nothing here, as a change of mask or preheat records the settings
// too.
bool ShowEdit::ChangesSettings() const {
    return m_parts && !SameSettings(m_parts->before.settings, m_parts->after.settings);
}

// Counts the vector's capacity, not its size, since the spare room is held as well.
std::size_t ShowEdit::Bytes() const {
    return sizeof(*this) + m_slots.capacity() * sizeof(SlotChange) +
           (m_parts ? sizeof(PartsChange) : 0);
}
