/*
 * Turns a show into pages of positioned text, one section for each cuelist that has steps.
 * AddCueList builds a block for each used step and hands it to SheetBuilder, which keeps a
 * vertical position on the current page and opens a new page when a block does not fit. Positions
 * come from character counts times a fixed advance, so columns, wrapping and right alignment need
 * no measuring of text. The footers come last, in Finish, once the number of pages is known.
 */
#include "CueSheetLayout.h"

#include "CueTimeline.h"
#include "ShowImage.h"
#include "StepTimeText.h"

#include <cmath>

namespace {

constexpr double kMargin = 42;
constexpr double kLineGap = 1.35; // line height over font size
// Columns of a step's line, in characters of the body face.
constexpr int kStepColumn = 0, kFadeColumn = 6, kDurationColumn = 15, kStartColumn = 25,
              kNoteColumn = 35;
constexpr double kSectionGap = 10;

double LineHeight(SheetStyle style) {
    return CueSheetFonts::Size(style) * kLineGap;
}

double CharWidth(SheetStyle style) {
    return CueSheetFonts::Size(style) * CueSheetFonts::kAdvance;
}

// Counts the bytes that do not continue a UTF-8 sequence, so a two-byte letter such as an accented
// e counts as one character.
std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

// Cuts text into lines of at most width characters, at spaces where it can.
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
    // width must be at least 1. The result has at least one line, an empty one for empty text, so
    // callers may take the first without asking. Spaces in a row collapse into one, while each
    // newline ends a line, even an empty one.
    std::vector<std::string> lines;
    std::string line, word;
    auto flushWord = [&] {
        // A word longer than a whole line is cut into pieces, after the line begun before it is
        // closed. At width 5 a word of 12 characters gives two lines of 5, and the last 2 go on as
        // an ordinary word.
        while (CodePoints(word) > width) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            std::size_t cut = 0, count = 0;
            while (cut < word.size() && count < width) {
                ++cut;
                // Takes the continuation bytes along with their lead byte, so that a cut never
                // splits a character.
                while (cut < word.size() && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
                    ++cut;
                ++count;
            }
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        if (word.empty())
            return;
        // The 1 is the space between them: at width 10, a line of 6 and a word of 4 make 11, so
        // the word starts a new line.
        if (!line.empty() && CodePoints(line) + 1 + CodePoints(word) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t') {
            flushWord();
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            }
        } else {
            word += c;
        }
    }
    flushWord();
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

int Percent(double value, double full) {
    return static_cast<int>(std::lround(value * 100 / full));
}

// A level that is not off never reads as 0%.
std::string PercentText(double value, double full) {
    // Of 255, level 1 is 0.39% and rounds to 0, so it reads "<1%"; level 2 is 0.78% and reads
    // "1%"; 254 rounds up to "100%".
    int percent = Percent(value, full);
    return percent == 0 && value > 0 ? "<1%" : std::to_string(percent) + "%";
}

// A run of unpatched channels at one level, "ch 17-20 30%".
struct ChannelRun {
    // Channels count from 1, so a first of 0 means that no run is open.
    int first = 0, last = 0, level = 0;
    std::string Text() const {
        return "ch " + std::to_string(first) +
               (last > first ? "-" + std::to_string(last) : std::string()) + " " +
               PercentText(level, 255);
    }
};

// A block of lines that stays on one page.
struct Block {
    std::vector<SheetText> texts; // y from the block's top
    double height = 0;
};

// Stacks blocks down the page. m_y is where the next block's top goes, measured from the top of
// the page. Put and Rule write to the last page, so one must exist before they are called; Place
// sees to that.
class SheetBuilder {
public:
    SheetBuilder(const std::string& title, SheetPaper paper) : m_title(title) {
        // Sizes are in points, 72 to the inch: 612 by 792 is 8.5 by 11 inches, used for any paper
        // other than A4.
        m_sheet.width = paper == SheetPaper::A4 ? 595.28 : 612;
        m_sheet.height = paper == SheetPaper::A4 ? 841.89 : 792;
    }

    double Width() const { return m_sheet.width - 2 * kMargin; }
    std::size_t Characters(SheetStyle style) const {
        return static_cast<std::size_t>(Width() / CharWidth(style));
    }

    // heading is repeated on top of a new page the block moves to.
    void Place(const Block& block, const Block* heading) {
        if (m_sheet.pages.empty() || m_y + block.height > Bottom()) {
            NewPage();
            // The second test keeps a heading that is itself the block from being put twice.
            if (heading && heading != &block)
                Put(*heading);
        }
        Put(block);
    }

    void Gap(double height) { m_y += height; }
    void Rule() {
        // The rule is drawn 3 points above the current position, inside the line gap of the text
        // before it.
        m_sheet.pages.back().rules.push_back({kMargin, m_sheet.width - kMargin, m_y - 3});
        m_y += 3;
    }

    CueSheet Finish() {
        // A show without steps still gets one page, with the title and a footer.
        if (m_sheet.pages.empty())
            NewPage();
        int count = static_cast<int>(m_sheet.pages.size());
        for (int i = 0; i < count; ++i) {
            std::string text = "Page " + std::to_string(i + 1) + " of " + std::to_string(count);
            // Right-aligned: the text's width is its character count times the advance. The footer
            // lies in the bottom margin, below where Bottom lets blocks end.
            double x = m_sheet.width - kMargin - CodePoints(text) * CharWidth(SheetStyle::Footer);
            m_sheet.pages[i].texts.push_back(
                {x, m_sheet.height - kMargin / 2, SheetStyle::Footer, text});
        }
        // The sheet is moved out, so the builder must not be used after this.
        return std::move(m_sheet);
    }

private:
    double Bottom() const { return m_sheet.height - kMargin; }

    void NewPage() {
        m_sheet.pages.emplace_back();
        m_y = kMargin;
        Block title;
        AddLine(title, 0, SheetStyle::Title, m_title);
        // Put rather than Place, which could call NewPage again.
        Put(title);
        Rule();
        m_y += kSectionGap / 2;
    }

    void Put(const Block& block) {
        // Each text is copied, because a heading block is put again on later pages with its own
        // offsets unchanged.
        for (SheetText text : block.texts) {
            text.y += m_y;
            m_sheet.pages.back().texts.push_back(std::move(text));
        }
        m_y += block.height;
    }

public:
    // A line of texts at character columns of style, below what block holds.
    static void AddLine(Block& block, int column, SheetStyle style, const std::string& text) {
        AddColumns(block, style, {{column, text}});
    }
    static void AddColumns(Block& block, SheetStyle style,
                           std::initializer_list<std::pair<int, std::string>> columns) {
        // A baseline lies one font size below the line's top, and the block then grows by the full
        // line height. At size 10, two lines have baselines at 10 and 23.5, and the block is 27
        // high. Empty texts are left out, but the line keeps its height.
        double baseline = block.height + CueSheetFonts::Size(style);
        for (const auto& [column, text] : columns)
            if (!text.empty())
                block.texts.push_back({kMargin + column * CharWidth(style), baseline, style, text});
        block.height += LineHeight(style);
    }

private:
    std::string m_title;
    CueSheet m_sheet;
    double m_y = 0;
};

// The start is that of the first band for the slot; a step that has no band in the timeline reads
// "not run".
std::string StartText(const CueTimeline& timeline, int slot) {
    for (const TimelineBand& band : timeline.bands)
        if (band.slot == slot)
            return TimeToText(static_cast<StepTime>(band.start));
    return "not run";
}

// Lays out one step: a line of columns, the rest of its note under the note column, then its
// levels. The slot must have levels, since they are dereferenced; AddCueList passes used slots
// alone.
Block StepBlock(const SheetBuilder& builder, const Show& show, const ShowLabels& labels,
                const CueTimeline& timeline, int cueList, int slot) {
    const CueSlots& steps = show.m_cueLists[cueList];
    Block block;
    // The note may fill what is left of the line to the right of its column.
    std::vector<std::string> note =
        Wrap(labels.StepNote(cueList, slot), builder.Characters(SheetStyle::Body) - kNoteColumn);
    SheetBuilder::AddColumns(block, SheetStyle::Body,
                             {{kStepColumn, std::to_string(slot + 1)},
                              {kFadeColumn, TimeToText(steps.GetFade(slot))},
                              {kDurationColumn, TimeToText(steps.GetDuration(slot))},
                              {kStartColumn, StartText(timeline, slot)},
                              {kNoteColumn, note[0]}});
    for (std::size_t i = 1; i < note.size(); ++i)
        SheetBuilder::AddLine(block, kNoteColumn, SheetStyle::Body, note[i]);
    // Counted in characters of the levels face, so the same 4 is taken off the wrapping width and
    // used as the column.
    int indent = 4;
    std::string levels = StepLevelsText(*steps.GetLevels(slot), labels.m_patch);
    for (const std::string& line : Wrap(levels.empty() ? "all channels at 0" : levels,
                                        builder.Characters(SheetStyle::Levels) - indent))
        SheetBuilder::AddLine(block, indent, SheetStyle::Levels, line);
    block.height += 3;
    return block;
}

void AddCueList(SheetBuilder& builder, const Show& show, const ShowLabels& labels, int cueList) {
    const CueSlots& steps = show.m_cueLists[cueList];
    CueTimeline timeline = BuildCueTimeline(steps);
    Block heading;
    SheetBuilder::AddLine(
        heading, 0, SheetStyle::Heading,
        NamedCaption("Cuelist " + std::to_string(cueList + 1), labels.CueListName(cueList)));
    SheetBuilder::AddColumns(heading, SheetStyle::Columns,
                             {{kStepColumn, "Step"},
                              {kFadeColumn, "Fade"},
                              {kDurationColumn, "Duration"},
                              {kStartColumn, "Starts at"},
                              {kNoteColumn, "Note"}});
    // The heading stays with the first step.
    Block first = heading;
    bool headingPlaced = false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!steps.IsUsed(slot))
            continue;
        Block step = StepBlock(builder, show, labels, timeline, cueList, slot);
        if (!headingPlaced) {
            // The step's texts count from its own top, so they move down by the heading's height.
            // first.height may grow only after the loop, or later texts would shift too far.
            for (SheetText text : step.texts) {
                text.y += first.height;
                first.texts.push_back(std::move(text));
            }
            first.height += step.height;
            // No heading is passed, as this block holds it already; later steps pass it for the
            // case that they open a page.
            builder.Place(first, nullptr);
            headingPlaced = true;
        } else {
            builder.Place(step, &heading);
        }
    }
    Block total;
    SheetBuilder::AddLine(total, 0, SheetStyle::Body,
                          "Running time " + TimeToText(static_cast<StepTime>(timeline.total)));
    builder.Place(total, &heading);
    builder.Gap(kSectionGap);
}

// The step a settings file holds for an empty cuelist is no step of the show.
bool HasSteps(const CueSlots& steps) {
    if (HoldsOnlyEmptyPlaceholder(steps))
        return false;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (steps.IsUsed(slot))
            return true;
    return false;
}

} // namespace

// Walks the channels in order and builds text such as "Spot: Dimmer 50%; ch 17-20 30%". Channels
// at 0 are left out, so the text can be empty. Parts of one fixture are joined by commas, fixtures
// and runs by semicolons.
std::string StepLevelsText(const DmxLevels& levels, const Patch& patch) {
    std::string text;
    auto append = [&text](const std::string& separator, const std::string& part) {
        text += (text.empty() ? "" : separator) + part;
    };
    std::vector<std::optional<PatchedChannel>> map = patch.ChannelMap();
    // The fixture whose parts are being listed, as an index into the patch; -1 before the first.
    int openFixture = -1;
    ChannelRun run;
    auto flushRun = [&] {
        if (run.first)
            append("; ", run.Text());
        run = ChannelRun{};
    };
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        int level = levels[channel - 1];
        const std::optional<PatchedChannel>& patched = map[channel - 1];
        // A fine channel is not listed by itself: its level is added to its coarse channel's value
        // below.
        if (patched && (patched->details->name.empty() || patched->details->IsFine()))
            continue;
        if (!patched) {
            // The test on run.last matters because skipped channels do not close a run: with 18
            // and 20 at one level and 19 skipped, 20 starts a new run.
            if (level && run.first && run.last == channel - 1 && run.level == level) {
                run.last = channel;
                continue;
            }
            flushRun();
            if (level)
                run = ChannelRun{channel, channel, level};
            continue;
        }
        const Fixture& fixture = patch.Fixtures()[patched->fixture];
        const FixtureType& type = *patch.FindType(fixture.type);
        double value = level, full = 255;
        // Looks for the second byte of this channel; fineOf counts channels from 1, hence the + 1.
        // Coarse 128 with fine 0 becomes 32768 of 65535, or 50%.
        for (int k = 0; k < type.Footprint(); ++k) {
            if (type.channels[k].fineOf == patched->channel + 1 && type.channels[k].byte == 2) {
                value = value * 256 + levels[fixture.start - 1 + k];
                full = 65535;
            }
        }
        // Tested after the fine byte is added: coarse 0 with fine 200 is not off and reads "<1%".
        if (value == 0)
            continue;
        // The open run has lower channels than this one, so it is written first to keep channel
        // order.
        flushRun();
        std::string part = patched->details->name + " " + PercentText(value, full);
        if (openFixture == patched->fixture) {
            text += ", " + part;
        } else {
            append("; ", fixture.name + ": " + part);
            openFixture = patched->fixture;
        }
    }
    // A run that reaches the last channel has nothing after it to close it.
    flushRun();
    return text;
}

CueSheet LayOutCueSheet(const Show& show, const ShowLabels& labels, const std::string& title,
                        SheetPaper paper) {
    SheetBuilder builder(title, paper);
    for (int c = 0; c < kCueListCount; ++c)
        if (HasSteps(show.m_cueLists[c]))
            AddCueList(builder, show, labels, c);
    return builder.Finish();
}
