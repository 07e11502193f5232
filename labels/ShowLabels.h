// The programmer's words for a show: the patch, a name for each cuelist and
// a note for each step. They live beside the show and never in its image:
// the controller stores nothing of them.
#pragma once

#include "Patch.h"
#include "ShowTypes.h"

#include <array>
#include <map>
#include <string>

class ShowLabels {
public:
    bool Empty() const;

    // Empty for none; cueList is 0..29, slot 0..99.
    const std::string& CueListName(int cueList) const { return m_cueListNames.at(cueList); }
    void SetCueListName(int cueList, const std::string& name) { m_cueListNames.at(cueList) = name; }
    const std::string& StepNote(int cueList, int slot) const;
    // An empty note removes the slot's note.
    void SetStepNote(int cueList, int slot, const std::string& note);
    // The slots with a note, in order.
    const std::map<int, std::string>& StepNotes(int cueList) const { return m_notes.at(cueList); }

    bool operator==(const ShowLabels& other) const {
        return m_patch == other.m_patch && m_cueListNames == other.m_cueListNames &&
               m_notes == other.m_notes;
    }
    bool operator!=(const ShowLabels& other) const { return !(*this == other); }

    Patch m_patch;

private:
    std::array<std::string, kCueListCount> m_cueListNames;
    std::array<std::map<int, std::string>, kCueListCount> m_notes;
};

// A control's caption with the cuelist's name after it, "Button 3 · Walk-in";
// the caption alone when the cuelist has no name.
std::string NamedCaption(const std::string& caption, const std::string& name);
