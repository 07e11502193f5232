// The bodies of the journal's records. The first is the start point: the
// show as it was opened, saved or compacted, with the file name it had.
// Every later one is an edit as the undo history holds it (its name, when it
// was made, the show's delta), an undo or a redo.
//
// Body layouts (integers little-endian; a string is a 16-bit length and
// UTF-8 bytes; a time is 64-bit milliseconds since 1970 UTC):
//   start: type 1, form (1 show image, 2 JSON), time written, edits folded
//          into it by a compaction (32-bit), time of the last of them, file
//          name, 32-bit length and the show's bytes in that form
//   edit:  type 2, time, undo name, parts flag (0 or 1) [settings before
//          and after, then preheat, mask and fine-channel table as level
//          runs: before, then after coded against before], 16-bit count of
//          slot changes, each cuelist (8 bits), slot (8 bits), step before,
//          step after
//   undo:  type 3, time;  redo: type 4, time
//   revert, reapply: type 5 or 6, then as an edit with an empty name: an
//          undo or a redo of an entry the journal no longer holds, because
//          a compaction folded it into the start point
// A step is its fade and duration (32-bit, signed); a free step ends there,
// any other is followed by its levels as runs, after coded against before.
#pragma once

#include "ShowEdit.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using JournalClock = std::chrono::system_clock;
using JournalTime = JournalClock::time_point;

enum class RecordType : std::uint8_t {
    Start = 1,
    Edit = 2,
    Undo = 3,
    Redo = 4,
    Revert = 5,
    Reapply = 6,
};
enum class StartForm : std::uint8_t { Image = 1, Json = 2 };

struct StartPoint {
    std::string fileName; // empty for a show that was never saved
    StartForm form = StartForm::Image;
    std::vector<std::uint8_t> show;
    JournalTime written{};
    // Edits a compaction folded into this start point, and when the last of
    // them was made: the show is then unsaved work already.
    int compactedEdits = 0;
    JournalTime lastCompactedEdit{};
};

// The show image when it brings back exactly this show (64 KB, whatever the
// show holds), the JSON form otherwise: for steps behind a gap, or more
// steps than an image takes.
StartPoint MakeStartPoint(const Show& show, const std::string& fileName, JournalTime written);
// show is reset first. False with the reason when the bytes are not a show.
bool ReadStartShow(const StartPoint& start, Show& show, std::string& error);

std::vector<std::uint8_t> StartBody(const StartPoint& start);
std::vector<std::uint8_t> EditBody(JournalTime time, const std::string& name, const ShowEdit& edit);
std::vector<std::uint8_t> UndoBody(JournalTime time);
std::vector<std::uint8_t> RedoBody(JournalTime time);
std::vector<std::uint8_t> RevertBody(JournalTime time, const ShowEdit& edit);
std::vector<std::uint8_t> ReapplyBody(JournalTime time, const ShowEdit& edit);

// Any record after the start point; edit for an edit, a revert and a
// reapply, name for an edit.
struct JournalRecord {
    RecordType type = RecordType::Edit;
    JournalTime time{};
    std::string name;
    ShowEdit edit;
};

// False when the body is not a whole record of its type.
bool ReadStartBody(const std::uint8_t* body, std::size_t size, StartPoint& start);
bool ReadRecordBody(const std::uint8_t* body, std::size_t size, JournalRecord& record);
