// The journal as the editor's window thread meets it: what one edit costs
// through the show's document (the delta made, put into the undo history,
// applied, and its record queued) with the journal kept and without, what
// an undo and a redo cost, the journal's bytes per 1,000 single-step edits,
// and the time from a 1,000-edit journal left behind to the show and its
// undo history rebuilt in the document. No window: the view keeper keeps
// nothing.
//
// usage: document_journal_bench [FOLDER]   (default: a folder under the temporary one)

#include "JournalReader.h"
#include "ShowDocument.h"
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
constexpr int kUndoLevels = 1000;

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void PrintSpread(const char* what, std::vector<double> values, const char* unit) {
    std::sort(values.begin(), values.end());
    std::printf("%-40s median %8.2f  99th %8.2f  max %8.2f %s\n", what, values[values.size() / 2],
                values[values.size() * 99 / 100], values.back(), unit);
}

class NoView : public dxViewKeeper {
public:
    dxViewState CaptureView() const override { return {}; }
    std::vector<int> RowSlotsOf(int) const override { return {}; }
    void RestoreView(const dxViewState&) override {}
    void FollowEdit(const ShowEdit&) override {}
};

// A look of 192 channels (a rig's worth) recorded into the next slot.
void RecordLook(dxShowDocument& document, int i, std::mt19937& random) {
    DmxLevels levels{};
    for (int c = 0; c < 192; ++c)
        levels[c] = static_cast<std::uint8_t>(random());
    ShowEdit edit;
    edit.ChangeSlot(document.Show(), i / kSlotCount % kCueListCount, i % kSlotCount,
                    CueStep{100, 3000, levels});
    document.SubmitEdit("Record Step", std::move(edit), {});
}

struct Session {
    std::vector<double> editMicros;
    std::vector<double> undoRedoMicros;
    std::uintmax_t bytes = 0;
    std::string path;
};

Session Edit(const fs::path& folder, bool journalOn) {
    NoView view;
    auto owned = std::make_unique<dxShowDocument>(view, kUndoLevels);
    dxShowDocument& document = *owned;
    if (journalOn)
        document.KeepJournal(std::make_unique<ShowJournal>(folder.string()));
    std::mt19937 random(860);
    Session session;
    for (int i = 0; i < kEdits; ++i) {
        Clock::time_point before = Clock::now();
        RecordLook(document, i, random);
        session.editMicros.push_back(Microseconds(Clock::now() - before));
    }
    for (int i = 0; i < 100; ++i) {
        Clock::time_point before = Clock::now();
        document.Undo();
        session.undoRedoMicros.push_back(Microseconds(Clock::now() - before));
    }
    for (int i = 0; i < 100; ++i) {
        Clock::time_point before = Clock::now();
        document.Redo();
        session.undoRedoMicros.push_back(Microseconds(Clock::now() - before));
    }
    if (ShowJournal* journal = document.Journal()) {
        journal->Flush();
        session.path = journal->Path();
        session.bytes = fs::file_size(session.path);
        // What a crash leaves behind is what recovery reads: a copy.
        fs::copy_file(session.path, folder / "left.journal", fs::copy_options::overwrite_existing);
        session.path = (folder / "left.journal").string();
    }
    return session;
}

std::vector<double> RecoverMillis(const std::string& path) {
    std::vector<double> millis;
    for (int i = 0; i < 20; ++i) {
        NoView view;
        auto document = std::make_unique<dxShowDocument>(view, kUndoLevels);
        Clock::time_point before = Clock::now();
        JournalState state;
        std::string error;
        if (!ReadJournalFile(path, state, error)) {
            std::fprintf(stderr, "document_journal_bench: %s\n", error.c_str());
            return {};
        }
        document->Recover(std::move(state));
        millis.push_back(Microseconds(Clock::now() - before) / 1000);
    }
    return millis;
}

} // namespace

int main(int argc, char** argv) {
    fs::path folder =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "document_journal_bench";
    fs::remove_all(folder);
    fs::create_directories(folder);

    Session off = Edit(folder / "off", false);
    Session on = Edit(folder / "on", true);
    std::printf("window thread per edit through the document (target: at most 1 ms more)\n");
    PrintSpread("  journal off", off.editMicros, "us");
    PrintSpread("  journal on", on.editMicros, "us");
    std::printf("window thread per undo or redo\n");
    PrintSpread("  journal off", off.undoRedoMicros, "us");
    PrintSpread("  journal on", on.undoRedoMicros, "us");
    std::printf("journal bytes after %d edits, 100 undos and 100 redos  %9ju bytes\n", kEdits,
                on.bytes);
    std::vector<double> recover = RecoverMillis(on.path);
    if (recover.empty())
        return 1;
    PrintSpread("recover 1,000 edits into the document (target: 200 ms)", recover, "ms");
    fs::remove_all(folder);
    return 0;
}
