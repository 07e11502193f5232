// What a journal file reads back as: records and their codes, the start
// point's two forms, and the journals a crash leaves: cut at any byte, or
// with bytes garbled.

#include "Crc32.h"
#include "JournalFrames.h"
#include "JournalReader.h"
#include "JournalTestSupport.h"
#include "LevelRuns.h"
#include "LittleEndian.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Binary mode keeps each byte as written. A file that cannot be opened gives an empty vector, not
// an error, so a missing journal shows up in the checks that use the bytes.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Where each frame ends, the start point's first.
std::vector<std::size_t> FrameEnds(const std::vector<std::uint8_t>& bytes) {
    // The scan's frames point into the given bytes, so a body's offset is its pointer less the
    // start of the buffer, and adding the body's size gives the end. The frame after the one that
    // ends at ends[i] starts at ends[i], which the garbling test relies on.
    FrameScan scan = ScanFrames(bytes.data(), bytes.size());
    std::vector<std::size_t> ends;
    for (const JournalFrame& frame : scan.frames)
        ends.push_back(static_cast<std::size_t>(frame.body - bytes.data()) + frame.size);
    return ends;
}

// A journal as the writer leaves it, of every kind of record, with the
// session that made it.
class WrittenJournal : public ::testing::Test {
protected:
    // Named after the running test, so that each test of this fixture writes in a folder of its
    // own.
    std::filesystem::path folder =
        FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<ShowJournal> journal = std::make_unique<ShowJournal>(folder.string());
    // The session gets a plain pointer to the journal, which the fixture owns. Members are
    // destroyed in reverse order, so the session goes first; keep the two declared in this order.
    std::unique_ptr<EditorSession> session = std::make_unique<EditorSession>(journal.get());
    std::vector<std::uint8_t> bytes;

    // Writes eight records after the start point: five edits (two steps, the mask, a deletion,
    // another step), two undos and a redo. The redo brings back only the second step, so the mask
    // change is still undone when the deletion is recorded. Tests that count edits or frames
    // depend on this sequence.
    void Write() {
        session->Begin("Club.rvz");
        session->RecordStep(0, 0, 1);
        session->RecordStep(0, 1, 2);
        session->ChangeMask(230);
        session->Undo();
        session->Undo();
        session->Redo();
        session->DeleteStep(0, 0);
        session->RecordStep(4, 0, 3);
        // The flush comes before the read, so that the bytes compared with the session hold all
        // its records.
        journal->Flush();
        bytes = ReadBytes(journal->Path());
    }
};

TEST(JournalCodeTest, Crc32IsTheCommonOne) {
    // The customary check input for a CRC: nine ASCII digits, with the length given as 9 to leave
    // out the string's terminating zero.
    const char* check = "123456789";
    EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>(check), 9), 0xCBF43926u);
}

TEST(JournalCodeTest, LevelRunsBringBackEveryPatternAgainstAnyBase) {
    // A fixed seed gives the same pattern on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<DmxLevels> patterns(6);
    patterns[0].fill(0);
    patterns[1].fill(255);
    for (int i = 0; i < kChannelCount; ++i) {
        patterns[2][i] = static_cast<std::uint8_t>(random());
        patterns[3][i] = static_cast<std::uint8_t>(i / 2);           // runs of two
        patterns[4][i] = static_cast<std::uint8_t>(i < 129 ? 9 : i); // a run past 128
        // Three channels in every 130 hold their own number, the rest zero: channels 130 to 132
        // hold 130 to 132, and 260 to 262 hold 4 to 6 after the cast. Short changes thus stand
        // between long stretches of equal levels.
        patterns[5][i] = static_cast<std::uint8_t>(i % 130 < 3 ? i : 0);
    }
    // Each pattern is also paired with itself, so the case where nothing differs from the base
    // goes through the same round trip.
    for (const DmxLevels& base : patterns)
        for (const DmxLevels& levels : patterns) {
            std::vector<std::uint8_t> bytes;
            ByteWriter out(bytes);
            WriteLevelRuns(out, levels, base);
            ByteReader in(bytes.data(), bytes.size());
            DmxLevels back{};
            ASSERT_TRUE(ReadLevelRuns(in, base, back));
            EXPECT_EQ(back, levels);
            // The reader must use up exactly what the writer made, neither leaving bytes nor
            // needing more; with the last byte missing it must fail.
            EXPECT_EQ(in.Left(), 0u);
            EXPECT_LE(bytes.size(), kChannelCount + 5u);
            ByteReader shortIn(bytes.data(), bytes.size() - 1);
            EXPECT_FALSE(ReadLevelRuns(shortIn, base, back));
        }
    std::vector<std::uint8_t> sameAsBase;
    ByteWriter out(sameAsBase);
    WriteLevelRuns(out, patterns[2], patterns[2]);
    EXPECT_EQ(sameAsBase.size(), 8u); // four runs of 128 unchanged channels
}

TEST(JournalCodeTest, AnEditReadsBackAsTheSameDelta) {
    auto before = std::make_unique<Show>();
    before->m_cueLists[2].PutStep(0, 100, kStopTime, DmxLevels{});
    auto after = std::make_unique<Show>(*before);
    after->m_cueLists[2].DeleteStep(0);
    after->m_cueLists[29].PutStep(99, kOffTime, 0, DmxLevels{{1, 2, 3}});
    after->m_settings.groups[5] = -7;
    // Sets the highest and the lowest bit, so a field stored too narrow would lose one of them.
    after->m_settings.switchModeBits = 0x80000001u;
    DmxLevels mask;
    mask.fill(200);
    after->LoadMask(&mask);
    Mask16Table fine{};
    fine[0] = 1;
    fine[1] = kFineMarker;
    after->LoadMask16(&fine);
    ShowEdit edit = ShowEdit::Between(*before, *after);

    std::vector<std::uint8_t> body =
        EditBody(JournalTime(std::chrono::milliseconds(1234)), "Über-edit", edit);
    JournalRecord record;
    ASSERT_TRUE(ReadRecordBody(body.data(), body.size(), record));
    EXPECT_EQ(record.type, RecordType::Edit);
    EXPECT_EQ(record.name, "Über-edit");
    EXPECT_EQ(record.time, JournalTime(std::chrono::milliseconds(1234)));
    // The delta is applied to a copy of the earlier show, then reverted on that same copy: both
    // directions must survive the trip through bytes.
    auto show = std::make_unique<Show>(*before);
    record.edit.Apply(*show);
    EXPECT_TRUE(SameShow(*show, *after));
    record.edit.Revert(*show);
    EXPECT_TRUE(SameShow(*show, *before));
    for (std::size_t size : {std::size_t{0}, std::size_t{9}, body.size() - 1})
        EXPECT_FALSE(ReadRecordBody(body.data(), size, record)) << size;
    // One byte too many is refused as well: a body has to end exactly where its record does.
    body.push_back(0);
    EXPECT_FALSE(ReadRecordBody(body.data(), body.size(), record));
}

// An image cannot hold a step behind a gap: that start point is kept as JSON.
TEST(JournalCodeTest, TheStartPointKeepsTheWholeShowInEitherForm) {
    auto plain = std::make_unique<Show>();
    plain->m_cueLists[0].PutStep(0, 0, 1000, DmxLevels{{255}});
    // Steps in slots 0 and 5 with nothing in 1 to 4 make the gap.
    auto gapped = std::make_unique<Show>(*plain);
    gapped->m_cueLists[0].PutStep(5, 0, 1000, DmxLevels{{7}});
    struct Case {
        const Show* show;
        StartForm form;
    };
    for (const Case& c :
         {Case{plain.get(), StartForm::Image}, Case{gapped.get(), StartForm::Json}}) {
        StartPoint start = MakeStartPoint(*c.show, "a.rvz", JournalClock::now());
        EXPECT_EQ(start.form, c.form);
        std::vector<std::uint8_t> body = StartBody(start);
        StartPoint back;
        // Reading back takes two stages: the body gives the start point with its form and file
        // name, and ReadStartShow then turns either form into a show.
        ASSERT_TRUE(ReadStartBody(body.data(), body.size(), back));
        EXPECT_EQ(back.fileName, "a.rvz");
        auto show = std::make_unique<Show>();
        std::string error;
        ASSERT_TRUE(ReadStartShow(back, *show, error)) << error;
        EXPECT_TRUE(SameShow(*show, *c.show));
    }
}

TEST_F(WrittenJournal, ReadsBackAsTheSessionLeftIt) {
    Write();
    JournalState state;
    std::string error;
    ASSERT_TRUE(ReadJournal(bytes.data(), bytes.size(), state, error)) << error;
    EXPECT_EQ(state.fileName, "Club.rvz");
    EXPECT_TRUE(SameShow(*state.show, session->CurrentShow()));
    ASSERT_EQ(state.history.size(), session->Entries());
    EXPECT_EQ(state.done, session->Done());
    for (std::size_t i = 0; i < state.history.size(); ++i)
        EXPECT_EQ(state.history[i].name, session->NameOf(i));
    // Counts each edit recorded, the undone mask change among them; the two undos and the redo do
    // not count.
    EXPECT_EQ(state.edits, 5);
    EXPECT_EQ(state.cutBytes, 0u);
    EXPECT_TRUE(state.Unsaved());
}

// Every cut reads as the records wholly before it; a cut inside the start
// point leaves nothing to read.
TEST_F(WrittenJournal, ATornTailAtEveryByteReadsAsTheRecordsBeforeIt) {
    Write();
    std::vector<std::size_t> ends = FrameEnds(bytes);
    // One frame for the start point and one for each step of the session, which is why the show
    // after frame n is ShowAfter(n) when frames are counted from 0.
    ASSERT_EQ(ends.size(), 1 + session->Steps());
    ASSERT_EQ(ends.back(), bytes.size());
    std::size_t whole = 0;
    // Runs up to and including the full size, so the uncut journal is checked too.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        // The count carries over from one cut to the next, as cuts only grow. A cut exactly at
        // ends[0] gives whole = 1, the show after 0 steps and no cut bytes; one byte further the
        // show is the same, with 1 byte cut.
        while (whole < ends.size() && ends[whole] <= cut)
            ++whole;
        JournalState state;
        std::string error;
        bool read = ReadJournal(bytes.data(), cut, state, error);
        ASSERT_EQ(read, whole > 0) << "cut at " << cut;
        if (!read)
            continue;
        ASSERT_TRUE(SameShow(*state.show, session->ShowAfter(whole - 1))) << "cut at " << cut;
        ASSERT_EQ(state.cutBytes, cut - ends[whole - 1]) << "cut at " << cut;
    }
}

TEST_F(WrittenJournal, AGarbledRecordEndsTheJournalBeforeIt) {
    Write();
    std::vector<std::size_t> ends = FrameEnds(bytes);
    // Starts at 1 because damage to frame 0, the start point, makes reading fail altogether; the
    // second loop covers that.
    for (std::size_t frame = 1; frame < ends.size(); ++frame) {
        std::size_t start = ends[frame - 1];
        // The length, the checksum, the record's type, its last byte.
        for (std::size_t offset : {start + 1, start + 5, start + 8, ends[frame] - 1}) {
            std::vector<std::uint8_t> garbled = bytes;
            // Flipping a bit changes the byte whatever it held, which writing a fixed value would
            // not ensure.
            garbled[offset] ^= 0x40;
            JournalState state;
            std::string error;
            ASSERT_TRUE(ReadJournal(garbled.data(), garbled.size(), state, error));
            EXPECT_TRUE(SameShow(*state.show, session->ShowAfter(frame - 1)))
                << "frame " << frame << ", byte " << offset;
            // Everything from the garbled frame on counts as cut, including the intact records
            // behind it: each record builds on the show the earlier ones left.
            EXPECT_EQ(state.cutBytes, bytes.size() - start);
        }
    }
    // With the mark or the start point damaged there is no show to build on, so reading fails with
    // a message instead of giving a shorter journal.
    for (std::size_t offset : {std::size_t{0}, kJournalMarkSize + 2, kJournalMarkSize + 20}) {
        std::vector<std::uint8_t> garbled = bytes;
        garbled[offset] ^= 0x01;
        JournalState state;
        std::string error;
        EXPECT_FALSE(ReadJournal(garbled.data(), garbled.size(), state, error)) << offset;
        EXPECT_FALSE(error.empty());
    }
}

// A whole frame whose body is no record (written by a later layout, say)
// is where reading stops, as for a garbled one.
TEST_F(WrittenJournal, AWholeFrameThatIsNoRecordEndsTheJournal) {
    Write();
    std::vector<std::uint8_t> longer = bytes;
    AppendFrame(longer, {9, 1, 2, 3});
    // A valid undo behind the unknown body shows that reading stops there and does not skip ahead:
    // had it been read, the last recorded step would be gone and fewer bytes would count as cut.
    AppendFrame(longer, UndoBody(JournalClock::now()));
    JournalState state;
    std::string error;
    ASSERT_TRUE(ReadJournal(longer.data(), longer.size(), state, error));
    EXPECT_TRUE(SameShow(*state.show, session->CurrentShow()));
    EXPECT_EQ(state.cutBytes, longer.size() - bytes.size());
}

TEST(JournalReadTest, FilesThatAreNoJournalAreRefusedWithTheReason) {
    std::filesystem::path folder = FreshFolder("refused");
    std::string empty = (folder / "empty.journal").string();
    std::ofstream(empty).close();
    std::string text = (folder / "text.journal").string();
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // loop reads it.
    std::ofstream(text) << "{\"cuelists\": []}";
    struct Case {
        std::string path;
        const char* reason;
    };
    // The first path is never created; the other two files exist but hold no journal. The message
    // must name both the reason and the path.
    for (const Case& c : {Case{(folder / "none.journal").string(), "Cannot open"},
                          Case{empty, "not a journal"}, Case{text, "not a journal"}}) {
        JournalState state;
        std::string error;
        EXPECT_FALSE(ReadJournalFile(c.path, state, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
}

} // namespace
