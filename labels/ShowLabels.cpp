/*
 * Stores names and notes so that an unset one and an empty one are the same.
 */
#include "ShowLabels.h"

#include "CueSlots.h"

bool ShowLabels::Empty() const {
    if (!m_patch.Empty())
        return false;
    for (int c = 0; c < kCueListCount; ++c)
        if (!m_cueListNames[c].empty() || !m_notes[c].empty())
            return false;
    return true;
}

const std::string& ShowLabels::StepNote(int cueList, int slot) const {
    // Static, so that the returned reference outlives the call.
    static const std::string kNone;
    const auto& notes = m_notes.at(cueList);
    auto found = notes.find(slot);
    return found == notes.end() ? kNone : found->second;
}

void ShowLabels::SetStepNote(int cueList, int slot, const std::string& note) {
    if (!CueSlots::InRange(slot))
        return;
    // Erasing instead of storing an empty string keeps Empty and the comparison true to what the
    // user sees.
    if (note.empty())
        m_notes.at(cueList).erase(slot);
    else
        m_notes.at(cueList)[slot] = note;
}

std::string NamedCaption(const std::string& caption, const std::string& name) {
    return name.empty() ? caption : caption + " \u00b7 " + name;
}
