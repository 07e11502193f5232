#include "StepNotesFollow.h"

#include "StepRearrange.h"

#include <map>

namespace {

// Each used step tagged with its slot by its crossfade: rearranged as the
// steps are, the tags tell where every step went.
CueSlots Tags(const CueSlots& steps) {
    CueSlots tags;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (steps.IsUsed(slot))
            tags.PutStep(slot, slot, 0, DmxLevels{});
    return tags;
}

// Tags from kSlotCount on are the inserted steps, in order.
void FollowTags(ShowLabels& labels, int cueList, const CueSlots& tags,
                const std::vector<std::string>& inserted) {
    // A copy, because SetStepNote erases from the map that StepNotes refers to, and because the
    // old notes are still needed once the slots are cleared.
    std::map<int, std::string> old = labels.StepNotes(cueList);
    for (const auto& entry : old)
        labels.SetStepNote(cueList, entry.first, "");
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!tags.IsUsed(slot))
            continue;
        int tag = tags.GetFade(slot);
        std::size_t added = static_cast<std::size_t>(tag - kSlotCount);
        // A tag of 7 takes the note slot 7 had, while kSlotCount + 1 takes inserted[1]. A step
        // that had no note yields an empty string, which stores nothing.
        const std::string& note = tag < kSlotCount          ? old[tag]
                                  : added < inserted.size() ? inserted[added]
                                                            : std::string();
        labels.SetStepNote(cueList, slot, note);
    }
}

} // namespace

void InsertStepNotes(ShowLabels& labels, int cueList, const CueSlots& before, int at,
                     const std::vector<std::string>& notes) {
    CueSlots tags = Tags(before);
    std::vector<CueStep> added;
    // Tags of inserted steps start at kSlotCount, so they cannot be mistaken for the slot of an
    // existing step.
    for (std::size_t i = 0; i < notes.size(); ++i)
        added.push_back({static_cast<StepTime>(kSlotCount + i), 0, DmxLevels{}});
    if (InsertSteps(tags, at, added) == RearrangeResult::Done)
        FollowTags(labels, cueList, tags, notes);
}

void RemoveStepNotes(ShowLabels& labels, int cueList, const CueSlots& before,
                     const std::vector<int>& slots) {
    CueSlots tags = Tags(before);
    if (RemoveSteps(tags, slots) == RearrangeResult::Done)
        FollowTags(labels, cueList, tags, {});
}

void MoveStepNotes(ShowLabels& labels, int cueList, const CueSlots& before, std::vector<int> slots,
                   int by) {
    CueSlots tags = Tags(before);
    if (MoveSteps(tags, slots, by) == RearrangeResult::Done)
        FollowTags(labels, cueList, tags, {});
}
