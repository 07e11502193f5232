/*
 * Turns a show's labels into indented text lines: totals first, then fixtures with their channel
 * ranges, then named cuelists. Fixtures and cuelists are stored from 0 but numbered from 1 in the
 * text.
 */
#include "LabelsSummary.h"

namespace {

std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string LabelsSummaryText(const ShowLabels& labels) {
    if (labels.Empty())
        return "";
    const Patch& patch = labels.m_patch;
    std::size_t named = 0, notes = 0;
    for (int c = 0; c < kCueListCount; ++c) {
        // The comparison adds 1 for a name and 0 for none.
        named += !labels.CueListName(c).empty();
        notes += labels.StepNotes(c).size();
    }
    std::string text = "  labels: " + Counted(patch.Fixtures().size(), "fixture", "fixtures") +
                       ", " + Counted(named, "cuelist named", "cuelists named") + ", " +
                       Counted(notes, "step note", "step notes") + "\n";
    for (std::size_t i = 0; i < patch.Fixtures().size(); ++i) {
        const Fixture& fixture = patch.Fixtures()[i];
        // The type must be in the patch, as the result is dereferenced unchecked. Start 10 with
        // footprint 4 gives last 13, "channels 10-13"; footprint 1 gives "channel 10".
        int last = fixture.start + patch.FindType(fixture.type)->Footprint() - 1;
        text += "  fixture " + std::to_string(i + 1) + ": " + fixture.name + " (" + fixture.type +
                ") at " +
                (last > fixture.start
                     ? "channels " + std::to_string(fixture.start) + "-" + std::to_string(last)
                     : "channel " + std::to_string(fixture.start)) +
                "\n";
    }
    for (int c = 0; c < kCueListCount; ++c)
        if (!labels.CueListName(c).empty())
            text += "  cuelist " + std::to_string(c + 1) + " name: " + labels.CueListName(c) + "\n";
    return text;
}
