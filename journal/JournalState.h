// Where a journal's records lead: the show, and the undo history as the
// editor held it, rebuilt from the start point by replaying every record as
// the history did (an edit drops what could be redone, then applies; an undo
// reverts the entry before the position; a redo applies the one after; a
// revert or a reapply changes the show alone, for an entry the journal's
// history no longer holds).
// Recovery and the journal's own writer, which compacts from it, share it.
#pragma once

#include "JournalRecords.h"
#include "Show.h"
#include "ShowEdit.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct JournalEntry {
    std::string name; // the Undo menu's name for it
    JournalTime time;
    ShowEdit edit;
};

struct JournalState {
    std::string fileName;              // the show's file; empty for one never saved
    std::unique_ptr<Show> show;        // after every record
    std::vector<JournalEntry> history; // oldest first
    std::size_t done = 0;              // the entries in effect; those after can be redone
    int edits = 0;                     // edit records, those a compaction folded in too
    JournalTime lastEdit{};            // when the last of them was made
    bool compacted = false;            // the start point holds unsaved edits itself
    // Entries from before a compaction that were undone since, less those
    // redone: while any are, the history's own entries wait behind them.
    std::size_t undoneBefore = 0;
    // Reapplies less reverts: undos and redos of entries the journal does
    // not hold (they came before the start point) move the show away from
    // it as much as edits do.
    int stepsOutside = 0;
    std::size_t cutBytes = 0; // a torn or garbled tail left out on reading

    // The show differs from the file it came from (as far as the journal
    // knows: undoing back to the start point is the saved show again).
    bool Unsaved() const { return compacted || done > 0 || stepsOutside != 0; }

    // Whether the next undo or redo takes an entry of this history, or one
    // that a compaction folded into the start point.
    bool HoldsUndo() const { return undoneBefore == 0 && done > 0; }
    bool HoldsRedo() const { return undoneBefore == 0 && done < history.size(); }

    // The state at a start point whose show was read already.
    static JournalState At(const StartPoint& start, std::unique_ptr<Show> show);
    // An undo with nothing to undo, or a redo with nothing to redo, changes
    // nothing: the history it came from had the same limits.
    void Apply(JournalRecord record);
};
