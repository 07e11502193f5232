// An editor's side of a journal, without the editor: a show and its undo
// history that take edits, undos and redos the way the window's command
// history does, tell the journal about each, and keep the show after every
// step so that a test can say where any prefix of the journal must lead.
#pragma once

#include "ShowEdit.h"
#include "ShowJournal.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

inline bool SameShow(const Show& a, const Show& b) {
    return ShowEdit::Between(a, b).Empty();
}

// A test's own folder under the temporary directory, empty at the start.
inline std::filesystem::path FreshFolder(const std::string& name) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("journal_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

class EditorSession {
public:
    explicit EditorSession(ShowJournal* journal) : m_journal(journal) {
        m_shows.push_back(std::make_unique<Show>(m_show));
    }

    Show& CurrentShow() { return m_show; }
    std::size_t Done() const { return m_done; }
    std::size_t Entries() const { return m_history.size(); }
    const std::string& NameOf(std::size_t entry) const { return m_names[entry]; }
    // The show after the first n steps (0: the start point).
    const Show& ShowAfter(std::size_t n) const { return *m_shows[n]; }
    std::size_t Steps() const { return m_shows.size() - 1; }

    void Begin(const std::string& fileName) {
        m_history.clear();
        m_names.clear();
        m_done = 0;
        m_shows.clear();
        m_shows.push_back(std::make_unique<Show>(m_show));
        m_journal->Begin(m_show, fileName);
    }

    // Stores a step of random levels (a run of zeros, then random ones, as a
    // recorded look has) in the slot.
    void RecordStep(int cueList, int slot, std::uint32_t seed) {
        std::mt19937 random(seed);
        DmxLevels levels{};
        for (int i = static_cast<int>(random() % 200); i < kChannelCount; i += 3)
            levels[i] = static_cast<std::uint8_t>(random());
        ShowEdit edit;
        edit.ChangeSlot(m_show, cueList, slot, CueStep{100, 2000, levels});
        Submit("Record step " + std::to_string(slot + 1), std::move(edit));
    }

    void DeleteStep(int cueList, int slot) {
        ShowEdit edit;
        edit.ChangeSlot(m_show, cueList, slot, ShowEdit::FreeStep());
        Submit("Delete step", std::move(edit));
    }

    void ChangeMask(std::uint8_t level) {
        ShowParts before = ShowParts::Of(m_show);
        DmxLevels mask;
        mask.fill(level);
        m_show.LoadMask(&mask);
        ShowEdit edit;
        edit.ChangeParts(before, ShowParts::Of(m_show));
        edit.Revert(m_show);
        Submit("Mask", std::move(edit));
    }

    void Undo() {
        ShowEdit& edit = m_history[--m_done];
        edit.Revert(m_show);
        m_journal->RecordUndo(edit);
        Snapshot();
    }

    void Redo() {
        ShowEdit& edit = m_history[m_done++];
        edit.Apply(m_show);
        m_journal->RecordRedo(edit);
        Snapshot();
    }

private:
    void Submit(const std::string& name, ShowEdit edit) {
        m_history.resize(m_done);
        m_names.resize(m_done);
        edit.Apply(m_show);
        m_journal->RecordEdit(name, edit);
        m_history.push_back(std::move(edit));
        m_names.push_back(name);
        m_done = m_history.size();
        Snapshot();
    }

    void Snapshot() { m_shows.push_back(std::make_unique<Show>(m_show)); }

    ShowJournal* m_journal;
    Show m_show;
    std::vector<ShowEdit> m_history;
    std::vector<std::string> m_names;
    std::size_t m_done = 0;
    std::vector<std::unique_ptr<Show>> m_shows;
};
