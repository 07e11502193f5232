/*
 * Offers the journals that earlier sessions left behind and recovers at most one of them.
 * OfferLeftJournals walks the list and Offer settles each journal: recovered into the document,
 * discarded, unreadable, or passed over because its lock could not be had. Discarding a journal
 * with edits moves it to the backup folder, where the oldest beyond a limit are deleted.
 * Unreadable journals stay where they are and are named in one message at the end.
 */
#include "JournalRecovery.h"

#include "JournalLock.h"
#include "ShowJournal.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <wx/datetime.h>
#include <wx/filename.h>

namespace fs = std::filesystem;

namespace {

const char kCaption[] = "Recovery";
const char kUntitled[] = "Untitled";
const char kJournalExtension[] = ".journal";

wxString Quoted(const wxString& text) {
    return wxString(wxUniChar(0x201C)) + text + wxUniChar(0x201D);
}

// An edit of today reads as a time alone, such as at 14:05; one of another day gets its date
// before the time.
wxString WhenLastEdited(JournalTime time) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch());
    wxDateTime when(static_cast<time_t>(seconds.count()));
    if (when.IsSameDate(wxDateTime::Now()))
        return "at " + when.Format("%H:%M");
    return "on " + when.Format("%Y-%m-%d") + " at " + when.Format("%H:%M");
}

// Journals are named after the moment they were made, so the names sort
// oldest first.
void KeepNewestJournals(const std::string& folder, std::size_t kept) {
    std::vector<fs::path> journals;
    std::error_code ec;
    // With ec, a folder that cannot be opened yields no entries instead of an exception. Files
    // with another extension are neither counted nor deleted.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == kJournalExtension)
            journals.push_back(entry.path());
    std::sort(journals.begin(), journals.end());
    // Written as a sum because the sizes are unsigned: with 3 journals and 5 to keep, 3 - 5 would
    // wrap round to a huge number. With 7 journals and 5 to keep, numbers 0 and 1 go.
    for (std::size_t i = 0; i + kept < journals.size(); ++i)
        fs::remove(journals[i], ec);
}

// Across file systems a rename cannot move the file; a copy can.
bool MoveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec)
        return true;
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec))
        return false;
    // The copy is complete by now, so a source that cannot be deleted does not count as a failure.
    fs::remove(from, ec);
    return true;
}

} // namespace

wxString RecoveryQuestionText(const JournalSummary& summary) {
    wxString name = summary.fileName.empty()
                        ? wxString(kUntitled)
                        : wxFileName(wxString::FromUTF8(summary.fileName)).GetFullName();
    wxString edits =
        summary.edits == 1 ? wxString("1 edit") : wxString::Format("%d edits", summary.edits);
    return "The editor was not closed properly. Recover the unsaved changes to " + Quoted(name) +
           " (" + edits + ", last " + WhenLastEdited(summary.lastEdit) + ")?";
}

dxJournalRecovery::dxJournalRecovery(dxPrompter& prompter, dxShowDocument& document,
                                     std::string folder, std::string backupFolder)
    : m_prompter(prompter), m_document(document), m_folder(std::move(folder)),
      m_backupFolder(std::move(backupFolder)) {}

bool dxJournalRecovery::OfferLeftJournals() {
    std::vector<OrphanJournal> orphans = ListOrphanJournals(m_folder);
    std::vector<OrphanJournal> unreadable;
    bool recovered = false;
    // Goes from the back of the list and stops once a journal is recovered; those before it are
    // left unasked where they are.
    for (auto orphan = orphans.rbegin(); orphan != orphans.rend() && !recovered; ++orphan) {
        switch (Offer(*orphan)) {
        case Answer::kRecovered:
            recovered = true;
            break;
        case Answer::kUnreadable:
            unreadable.push_back(*orphan);
            break;
        case Answer::kDiscarded:
        case Answer::kTaken:
            break;
        }
    }
    if (!unreadable.empty())
        TellUnreadable(unreadable);
    return recovered;
}

// The journal that replaces the recovered one holds all of it on the disk
// before the recovered one goes: a second crash loses nothing either.
dxJournalRecovery::Answer dxJournalRecovery::Offer(OrphanJournal& orphan) {
    JournalLock lock;
    std::string error;
    // Passed over without a question or a message. The lock is a local, so once acquired it lasts
    // through the question and the recovery.
    if (!lock.Acquire(JournalLockPath(orphan.path), error))
        return Answer::kTaken;
    // Checked before the edit count, so that a journal which could not be read is kept even if its
    // summary counts no edits.
    if (!orphan.error.empty())
        return Answer::kUnreadable;
    if (orphan.summary.edits == 0) {
        RemoveJournal(orphan.path);
        return Answer::kDiscarded;
    }
    dxQuestion question{RecoveryQuestionText(orphan.summary), kCaption,
                        wxYES_NO | wxYES_DEFAULT | wxICON_QUESTION};
    question.yes.emplace("&Recover");
    question.no.emplace("&Discard");
    if (m_prompter.Ask(question) != wxID_YES) {
        Discard(orphan.path);
        return Answer::kDiscarded;
    }
    JournalState state;
    // The whole state is read after the user said yes. A failure here keeps the file and leaves
    // its reason in orphan.error for TellUnreadable.
    if (!ReadJournalFile(orphan.path, state, orphan.error))
        return Answer::kUnreadable;
    m_document.Recover(std::move(state));
    if (ShowJournal* journal = m_document.Journal())
        journal->Flush();
    RemoveJournal(orphan.path);
    return Answer::kRecovered;
}

void dxJournalRecovery::Discard(const std::string& path) {
    std::error_code ec;
    // An error here is not looked at: without the folder the move fails too, and the user is then
    // told where the journal stays.
    fs::create_directories(m_backupFolder, ec);
    fs::path kept = fs::path(m_backupFolder) / fs::path(path).filename();
    if (!MoveFile(path, kept)) {
        m_prompter.Tell("The unsaved changes were not recovered; their journal stays in\n" +
                            wxString::FromUTF8(path),
                        kCaption);
        return;
    }
    RemoveJournal(path);
    KeepNewestJournals(m_backupFolder, kKeptJournals);
    m_prompter.Tell("The unsaved changes were not recovered; their journal was moved to\n" +
                        wxString::FromUTF8(kept.string()),
                    kCaption);
}

void dxJournalRecovery::TellUnreadable(const std::vector<OrphanJournal>& unreadable) {
    wxString text = unreadable.size() == 1
                        ? "The unsaved changes of an earlier session cannot be read. The file "
                          "was kept:\n"
                        : "The unsaved changes of earlier sessions cannot be read. The files "
                          "were kept:\n";
    // Path and reason take a line each; the heading ends with a line break, so a blank line comes
    // before the first path.
    for (const OrphanJournal& orphan : unreadable)
        text += "\n" + wxString::FromUTF8(orphan.path) + "\n" + wxString::FromUTF8(orphan.error);
    m_prompter.Tell(text, kCaption);
}
