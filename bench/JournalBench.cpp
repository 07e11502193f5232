// The journal of an open show: what an edit costs the thread that makes it
// (encoding and queueing the record; the disk is the writer thread's), how
// long until a record is on the disk, the journal's bytes per 1,000
// single-step edits, and the time to rebuild the show and its history from
// a journal of 1,000 edits.
//
// usage: journal_bench [FOLDER]   (default: a folder under the temporary one)

#include "JournalReader.h"
#include "ShowJournal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kEdits = 1000;

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

struct Spread {
    double median;
    double p99;
    double most;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values[values.size() * 99 / 100], values.back()};
}

void PrintSpread(const char* what, const Spread& s, const char* unit) {
    std::printf("%-44s median %8.2f  99th %8.2f  max %8.2f %s\n", what, s.median, s.p99, s.most,
                unit);
}

// A recorded look: 192 channels (a rig's worth) at random levels, the rest off.
DmxLevels RecordedLook(std::mt19937& random) {
    DmxLevels levels{};
    for (int i = 0; i < 192; ++i)
        levels[i] = static_cast<std::uint8_t>(random());
    return levels;
}

// One edit of one step each: a look recorded into a slot, or (changed) a
// few channels of a step already there set in the Editor pane.
ShowEdit SingleStepEdit(Show& show, int i, bool changed, std::mt19937& random) {
    int cueList = i / kSlotCount % kCueListCount;
    int slot = i % kSlotCount;
    CueStep after{100, 3000, RecordedLook(random)};
    if (changed) {
        after = show.m_cueLists[cueList].Step(slot);
        for (int c = 0; c < 8; ++c)
            after.levels[random() % 192] = static_cast<std::uint8_t>(random());
    }
    ShowEdit edit;
    edit.ChangeSlot(show, cueList, slot, after);
    edit.Apply(show);
    return edit;
}

struct Run {
    std::vector<double> queueMicros; // the journal's call alone
    std::vector<double> editMicros;  // making and applying the edit, and that call
    double beginMicros = 0;          // Begin, which copies the show for the writer
    std::uintmax_t startBytes = 0;
    std::uintmax_t bytes = 0;
    std::string path;
};

// The show holds a look in every slot the edits touch when changed is set,
// so that a change is a change of a step and not a new one.
Run JournalEdits(const fs::path& folder, bool changed, bool journalOn = true) {
    std::mt19937 random(860);
    auto show = std::make_unique<Show>();
    if (changed)
        for (int i = 0; i < kEdits; ++i)
            SingleStepEdit(*show, i, false, random);
    Run run;
    auto journal = std::make_unique<ShowJournal>(folder.string());
    run.path = journal->Path();
    Clock::time_point begin = Clock::now();
    journal->Begin(*show, "/shows/Bench.rvz");
    run.beginMicros = Microseconds(Clock::now() - begin);
    journal->Flush();
    run.startBytes = fs::file_size(run.path);
    for (int i = 0; i < kEdits; ++i) {
        Clock::time_point start = Clock::now();
        ShowEdit edit = SingleStepEdit(*show, i, changed, random);
        Clock::time_point before = Clock::now();
        if (journalOn)
            journal->RecordEdit("Record step", edit);
        Clock::time_point after = Clock::now();
        run.queueMicros.push_back(Microseconds(after - before));
        run.editMicros.push_back(Microseconds(after - start));
    }
    journal->Flush();
    run.bytes = fs::file_size(run.path);
    journal.reset(); // without End: the journal stays, as after a crash
    return run;
}

// From the queueing of one record to its place on the disk, one at a time.
std::vector<double> DurableMillis(const fs::path& folder) {
    std::mt19937 random(1);
    auto show = std::make_unique<Show>();
    ShowJournal journal(folder.string());
    journal.Begin(*show, "");
    journal.Flush();
    std::vector<double> millis;
    for (int i = 0; i < 100; ++i) {
        ShowEdit edit = SingleStepEdit(*show, i, false, random);
        Clock::time_point before = Clock::now();
        journal.RecordEdit("Record step", edit);
        journal.Flush();
        millis.push_back(Microseconds(Clock::now() - before) / 1000);
    }
    journal.End();
    return millis;
}

std::vector<double> UndoRedoMicros(const fs::path& folder) {
    std::mt19937 random(2);
    auto show = std::make_unique<Show>();
    ShowJournal journal(folder.string());
    journal.Begin(*show, "");
    std::vector<ShowEdit> edits;
    for (int i = 0; i < 100; ++i) {
        edits.push_back(SingleStepEdit(*show, i, false, random));
        journal.RecordEdit("Record step", edits.back());
    }
    std::vector<double> micros;
    for (int i = 99; i >= 0; --i) {
        Clock::time_point before = Clock::now();
        journal.RecordUndo(edits[i]);
        micros.push_back(Microseconds(Clock::now() - before));
    }
    for (int i = 0; i < 100; ++i) {
        Clock::time_point before = Clock::now();
        journal.RecordRedo(edits[i]);
        micros.push_back(Microseconds(Clock::now() - before));
    }
    journal.End();
    return micros;
}

std::vector<double> RebuildMillis(const std::string& path, JournalState& state) {
    std::vector<double> millis;
    for (int i = 0; i < 20; ++i) {
        std::string error;
        Clock::time_point before = Clock::now();
        if (!ReadJournalFile(path, state, error)) {
            std::fprintf(stderr, "journal_bench: %s\n", error.c_str());
            return millis;
        }
        millis.push_back(Microseconds(Clock::now() - before) / 1000);
    }
    return millis;
}

} // namespace

int main(int argc, char** argv) {
    fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "journal_bench";
    fs::remove_all(folder);
    fs::create_directories(folder);

    Run off = JournalEdits(folder, false, false);
    Run recorded = JournalEdits(folder, false);
    Run changed = JournalEdits(folder, true);
    std::printf("caller's thread per queued record (target: at most 1000 us)\n");
    PrintSpread("  edit: a look recorded into a free slot", SpreadOf(recorded.queueMicros), "us");
    PrintSpread("  edit: 8 channels of a step changed", SpreadOf(changed.queueMicros), "us");
    PrintSpread("  undo or redo", SpreadOf(UndoRedoMicros(folder)), "us");
    std::printf("  Begin, a show of %d steps                   %8.2f us\n", kEdits,
                changed.beginMicros);
    std::printf("caller's thread per edit: make the delta, apply it, queue the record\n");
    PrintSpread("  journal off", SpreadOf(off.editMicros), "us");
    PrintSpread("  journal on", SpreadOf(recorded.editMicros), "us");
    PrintSpread("queued until on the disk (target: 500 ms)", SpreadOf(DurableMillis(folder)), "ms");

    std::printf("journal bytes per %d single-step edits (start point %ju bytes apart)\n", kEdits,
                recorded.startBytes);
    std::printf("  a look recorded into a free slot            %9ju bytes\n",
                recorded.bytes - recorded.startBytes);
    std::printf("  8 channels of a step changed                %9ju bytes\n",
                changed.bytes - changed.startBytes);

    JournalState state;
    std::vector<double> rebuild = RebuildMillis(recorded.path, state);
    if (rebuild.empty())
        return 1;
    PrintSpread("rebuild from 1,000 edits (target: 200 ms)", SpreadOf(rebuild), "ms");
    std::printf("  rebuilt: %d edits, %zu history entries\n", state.edits, state.history.size());
    fs::remove_all(folder);
    return 0;
}
