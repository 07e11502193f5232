/*
 * Turns the start point and the records after it into frame bodies and back. Each reader takes the
 * fields in the order its writer put them, so the two must change together, and a new order would
 * no longer read journals already on disk. A delta record holds both sides of a change: the before
 * side is coded against blank tables and the after side against the before side, so before has to
 * be rebuilt first. Bodies carry no checksum of their own; the framing gives their size, and a
 * body with bytes left over is refused.
 */
#include "JournalRecords.h"

#include "LevelRuns.h"
#include "ShowImage.h"
#include "ShowJson.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace {

// More slot changes than a show has slots cannot be a real edit.
constexpr std::size_t kMostSlotChanges = std::size_t{kCueListCount} * kSlotCount;

// Anything finer than a millisecond is dropped, so a time read back can differ slightly from the
// one written.
std::int64_t Milliseconds(JournalTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// About 139 years either side of 1970: well inside what the clock holds,
// so that a garbled time is refused rather than overflowing it.
constexpr std::int64_t kMostMilliseconds = std::int64_t{1} << 42;

bool ReadTime(ByteReader& in, JournalTime& time) {
    // A read that runs short gives 0, which passes the range test; the Ok at the end is what
    // refuses it.
    std::int64_t milliseconds = in.I64();
    if (milliseconds > kMostMilliseconds || milliseconds < -kMostMilliseconds)
        return false;
    time = JournalTime(std::chrono::duration_cast<JournalClock::duration>(
        std::chrono::milliseconds(milliseconds)));
    return in.Ok();
}

// The head shared by the records after the start point: a type byte and eight bytes of time. For
// an undo or a redo these 9 bytes are the whole body.
std::vector<std::uint8_t> TimedBody(RecordType type, JournalTime time) {
    std::vector<std::uint8_t> body;
    ByteWriter out(body);
    out.U8(static_cast<std::uint8_t>(type));
    out.I64(Milliseconds(time));
    return body;
}

// The order of this list is the layout in the file, and ReadSettings must name the same fields in
// the same order. A swap of two byte fields in one of them would still read without an error, but
// into the wrong settings.
void WriteSettings(ByteWriter& out, const DeviceSettings& s) {
    for (std::uint8_t byte :
         {s.mergeMode, s.storeDisable, s.startup, s.operationMode, s.fadeTable, s.operatingMode,
          s.reserved6, s.intensityMasterMode, s.upDownPlayback, s.maskPresent, s.masterEnable,
          s.offKey, s.upKey, s.downKey, s.storeKey, s.flashButtonsEnabled})
        out.U8(byte);
    for (std::int32_t group : s.groups)
        out.I32(group);
    for (std::int32_t time : s.switchTimes)
        out.I32(time);
    out.U32(s.switchModeBits);
}

// Returns no result: when the bytes run out the fields become 0 and the reader stays failed, which
// ReadSlots notices at the latest.
void ReadSettings(ByteReader& in, DeviceSettings& s) {
    for (std::uint8_t* byte :
         {&s.mergeMode, &s.storeDisable, &s.startup, &s.operationMode, &s.fadeTable,
          &s.operatingMode, &s.reserved6, &s.intensityMasterMode, &s.upDownPlayback, &s.maskPresent,
          &s.masterEnable, &s.offKey, &s.upKey, &s.downKey, &s.storeKey, &s.flashButtonsEnabled})
        *byte = in.U8();
    for (std::int32_t& group : s.groups)
        group = in.I32();
    for (std::int32_t& time : s.switchTimes)
        time = in.I32();
    s.switchModeBits = in.U32();
}

// The tables of after are coded against those of before: a settings change
// then costs a few bytes for each table it leaves alone.
void WriteParts(ByteWriter& out, const ShowParts& before, const ShowParts& after) {
    WriteSettings(out, before.settings);
    WriteSettings(out, after.settings);
    static const DmxLevels kNone{};
    static const Mask16Table kNoTable{};
    WriteLevelRuns(out, before.preheat, kNone);
    WriteLevelRuns(out, before.mask, kNone);
    WriteLevelRuns(out, before.mask16, kNoTable);
    WriteLevelRuns(out, after.preheat, before.preheat);
    WriteLevelRuns(out, after.mask, before.mask);
    WriteLevelRuns(out, after.mask16, before.mask16);
}

bool ReadParts(ByteReader& in, ShowParts& before, ShowParts& after) {
    ReadSettings(in, before.settings);
    ReadSettings(in, after.settings);
    static const DmxLevels kNone{};
    static const Mask16Table kNoTable{};
    // The order of these calls matters: each table of after needs its before table complete as the
    // base. The && also stops at the first table that fails.
    return ReadLevelRuns(in, kNone, before.preheat) && ReadLevelRuns(in, kNone, before.mask) &&
           ReadLevelRuns(in, kNoTable, before.mask16) &&
           ReadLevelRuns(in, before.preheat, after.preheat) &&
           ReadLevelRuns(in, before.mask, after.mask) &&
           ReadLevelRuns(in, before.mask16, after.mask16);
}

void WriteStep(ByteWriter& out, const CueStep& step, const DmxLevels& base) {
    out.I32(step.fade);
    out.I32(step.duration);
    // A free step is marked by its fade alone and has no levels in the file, so it takes 8 bytes.
    if (step.fade != kNoTime)
        WriteLevelRuns(out, step.levels, base);
}

bool ReadStep(ByteReader& in, const DmxLevels& base, CueStep& step) {
    StepTime fade = in.I32();
    StepTime duration = in.I32();
    if (!in.Ok())
        return false;
    // No levels follow a free step, so reading them here would eat into the next field. The
    // duration read above is dropped in favour of the one FreeStep gives.
    if (fade == kNoTime) {
        step = ShowEdit::FreeStep();
        return true;
    }
    step.fade = fade;
    step.duration = duration;
    return ReadLevelRuns(in, base, step.levels);
}

void WriteSlots(ByteWriter& out, const std::vector<ShowEdit::SlotChange>& slots) {
    out.U16(static_cast<std::uint16_t>(slots.size()));
    static const DmxLevels kNone{};
    for (const ShowEdit::SlotChange& change : slots) {
        out.U8(static_cast<std::uint8_t>(change.cueList));
        out.U8(static_cast<std::uint8_t>(change.slot));
        WriteStep(out, change.before, kNone);
        // When before is free, the reader uses the levels of FreeStep as the base, so a free step
        // written here must hold those same levels.
        WriteStep(out, change.after, change.before.levels);
    }
}

bool ReadSlots(ByteReader& in, ShowEdit& edit) {
    std::size_t count = in.U16();
    // Without the Ok test, a count that could not be read would come back as 0 and pass for an
    // edit with no slot changes.
    if (!in.Ok() || count > kMostSlotChanges)
        return false;
    static const DmxLevels kNone{};
    for (std::size_t i = 0; i < count; ++i) {
        int cueList = in.U8();
        int slot = in.U8();
        CueStep before;
        CueStep after;
        if (!ReadStep(in, kNone, before) || !ReadStep(in, before.levels, after))
            return false;
        // Both indexes come from the file, so they are checked before ChangeSlot gets them. As
        // they are read as unsigned bytes, cueList needs only the upper bound.
        if (cueList >= kCueListCount || !CueSlots::InRange(slot))
            return false;
        edit.ChangeSlot(cueList, slot, before, after);
    }
    return true;
}

// As the editor opens a show file: the placeholder an image keeps for an
// empty cuelist is no step of the show.
void ParseStartImage(Show& show, const std::uint8_t* image) {
    ParseImage(show, image);
    DropEmptyPlaceholders(show);
}

// Parses the image back and compares the result with the show; an empty edit between the two means
// that the image lost nothing ShowEdit can see.
bool ImageBringsBack(const Show& show, const ShowImage& image) {
    auto parsed = std::make_unique<Show>();
    ParseStartImage(*parsed, image.data());
    return ShowEdit::Between(show, *parsed).Empty();
}

std::vector<std::uint8_t> DeltaBody(RecordType type, JournalTime time, const std::string& name,
                                    const ShowEdit& edit) {
    std::vector<std::uint8_t> body = TimedBody(type, time);
    ByteWriter out(body);
    // Revert and Reapply pass an empty name, which still takes its two length bytes, so that
    // ReadRecordBody can read the three delta types alike.
    out.String(name);
    // This byte says whether the settings and tables follow; a change to slots alone leaves them
    // out.
    out.U8(edit.PartsBefore() ? 1 : 0);
    if (edit.PartsBefore())
        WriteParts(out, *edit.PartsBefore(), *edit.PartsAfter());
    WriteSlots(out, edit.Slots());
    return body;
}

} // namespace

StartPoint MakeStartPoint(const Show& show, const std::string& fileName, JournalTime written) {
    StartPoint start;
    start.fileName = fileName;
    start.written = written;
    auto image = std::make_unique<ShowImage>();
    // The image is used only if it can be built and brings the same show back; otherwise the show
    // is kept as JSON text. The compacted edits and their time are not set here and keep
    // StartPoint's initial values.
    if (BuildImage(show, image->data()) && ImageBringsBack(show, *image)) {
        start.form = StartForm::Image;
        start.show.assign(image->begin(), image->end());
        return start;
    }
    start.form = StartForm::Json;
    std::string text = ShowJsonText(show);
    start.show.assign(text.begin(), text.end());
    return start;
}

bool ReadStartShow(const StartPoint& start, Show& show, std::string& error) {
    if (start.form == StartForm::Image) {
        // ParseStartImage gets a bare pointer and no size, so the length has to be checked before
        // it.
        if (start.show.size() != kImageSize) {
            error = "the show image at the start is " + std::to_string(start.show.size()) +
                    " bytes, not " + std::to_string(kImageSize);
            return false;
        }
        ParseStartImage(show, start.show.data());
        return true;
    }
    // The false turns exceptions off: text that does not parse gives a discarded value, tested
    // below.
    nlohmann::json document =
        nlohmann::json::parse(start.show.begin(), start.show.end(), nullptr, false);
    if (document.is_discarded()) {
        error = "the show at the start is not JSON";
        return false;
    }
    // Comes after the parse, so text that is not JSON leaves show as it was.
    show.Reset();
    return ApplyShowJson(document, show, error);
}

std::vector<std::uint8_t> StartBody(const StartPoint& start) {
    std::vector<std::uint8_t> body;
    ByteWriter out(body);
    out.U8(static_cast<std::uint8_t>(RecordType::Start));
    out.U8(static_cast<std::uint8_t>(start.form));
    out.I64(Milliseconds(start.written));
    out.U32(static_cast<std::uint32_t>(start.compactedEdits));
    out.I64(Milliseconds(start.lastCompactedEdit));
    out.String(start.fileName);
    // The show has a 32-bit length rather than going through String, which would cut it at 65,535
    // bytes.
    out.U32(static_cast<std::uint32_t>(start.show.size()));
    out.Bytes(start.show.data(), start.show.size());
    return body;
}

std::vector<std::uint8_t> EditBody(JournalTime time, const std::string& name,
                                   const ShowEdit& edit) {
    return DeltaBody(RecordType::Edit, time, name, edit);
}

std::vector<std::uint8_t> RevertBody(JournalTime time, const ShowEdit& edit) {
    return DeltaBody(RecordType::Revert, time, {}, edit);
}

std::vector<std::uint8_t> ReapplyBody(JournalTime time, const ShowEdit& edit) {
    return DeltaBody(RecordType::Reapply, time, {}, edit);
}

std::vector<std::uint8_t> UndoBody(JournalTime time) {
    return TimedBody(RecordType::Undo, time);
}

std::vector<std::uint8_t> RedoBody(JournalTime time) {
    return TimedBody(RecordType::Redo, time);
}

bool ReadStartBody(const std::uint8_t* body, std::size_t size, StartPoint& start) {
    ByteReader in(body, size);
    if (in.U8() != static_cast<std::uint8_t>(RecordType::Start))
        return false;
    std::uint8_t form = in.U8();
    if (form != static_cast<std::uint8_t>(StartForm::Image) &&
        form != static_cast<std::uint8_t>(StartForm::Json))
        return false;
    start.form = static_cast<StartForm>(form);
    if (!ReadTime(in, start.written))
        return false;
    start.compactedEdits = static_cast<int>(in.U32());
    if (!ReadTime(in, start.lastCompactedEdit))
        return false;
    start.fileName = in.String();
    std::uint32_t showSize = in.U32();
    const std::uint8_t* show = in.Bytes(showSize);
    // One null test covers the name and the size too, because a failed read makes the later ones
    // fail. An empty show still gives a pointer and passes. A stored count of 0xFFFFFFFF turns
    // into -1 and is refused.
    if (!show || start.compactedEdits < 0 || in.Left() != 0)
        return false;
    start.show.assign(show, show + showSize);
    return true;
}

bool ReadRecordBody(const std::uint8_t* body, std::size_t size, JournalRecord& record) {
    ByteReader in(body, size);
    std::uint8_t type = in.U8();
    // The time is read before the type is judged, as the types accepted here share that head. An
    // empty body fails at this point.
    if (!ReadTime(in, record.time))
        return false;
    if (type == static_cast<std::uint8_t>(RecordType::Undo) ||
        type == static_cast<std::uint8_t>(RecordType::Redo)) {
        record.type = static_cast<RecordType>(type);
        // The name and edit of record are left alone for these two types.
        return in.Left() == 0;
    }
    if (type != static_cast<std::uint8_t>(RecordType::Edit) &&
        type != static_cast<std::uint8_t>(RecordType::Revert) &&
        type != static_cast<std::uint8_t>(RecordType::Reapply))
        return false;
    record.type = static_cast<RecordType>(type);
    record.name = in.String();
    std::uint8_t hasParts = in.U8();
    // A value above 1 can only come from a garbled body, so it is refused rather than taken as
    // yes.
    if (!in.Ok() || hasParts > 1)
        return false;
    record.edit = ShowEdit();
    if (hasParts) {
        ShowParts before;
        ShowParts after;
        if (!ReadParts(in, before, after))
            return false;
        record.edit.ChangeParts(before, after);
    }
    // Bytes left after the last slot mean that the body was not laid out as read, so the record is
    // refused even though its fields made sense.
    return ReadSlots(in, record.edit) && in.Left() == 0;
}
