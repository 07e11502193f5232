/*
 * At takes over a show already read; Apply then changes that show in place and moves done along
 * the history, so records must arrive in the order they were written. Undo and Redo use the deltas
 * that earlier edits stored, while Revert and Reapply bring their own and leave the history alone.
 */
#include "JournalState.h"

JournalState JournalState::At(const StartPoint& start, std::unique_ptr<Show> show) {
    JournalState state;
    state.fileName = start.fileName;
    state.show = std::move(show);
    state.edits = start.compactedEdits;
    state.lastEdit = start.lastCompactedEdit;
    state.compacted = start.compactedEdits > 0;
    return state;
}

void JournalState::Apply(JournalRecord record) {
    switch (record.type) {
    case RecordType::Edit:
        history.erase(history.begin() + static_cast<std::ptrdiff_t>(done), history.end());
        record.edit.Apply(*show);
        history.push_back({std::move(record.name), record.time, std::move(record.edit)});
        done = history.size();
        ++edits;
        lastEdit = record.time;
        // Entries undone from before the compaction can no longer be redone after a new edit, so
        // none wait any more.
        undoneBefore = 0;
        break;
    case RecordType::Undo:
        // done is lowered before indexing: with 3 entries in effect, entry 2 is reverted. Redo
        // indexes first, then raises it.
        if (HoldsUndo())
            history[--done].edit.Revert(*show);
        break;
    case RecordType::Redo:
        if (HoldsRedo())
            history[done++].edit.Apply(*show);
        break;
    case RecordType::Revert:
        record.edit.Revert(*show);
        ++undoneBefore;
        --stepsOutside;
        break;
    // Either an entry undone since the compaction, or one that could be
    // redone when it came and that the compaction dropped.
    case RecordType::Reapply:
        record.edit.Apply(*show);
        if (undoneBefore > 0)
            --undoneBefore;
        ++stepsOutside;
        break;
    case RecordType::Start:
        break;
    }
}
