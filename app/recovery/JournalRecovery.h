// What the editor does at start with the journals that editors which no
// longer run left behind (a crash, a kill, a power cut): it offers each one
// back, and a show recovered takes the place of the new, empty one. The
// journal being asked about is locked meanwhile, so that a second editor
// starting at the same time does not offer it too.
#pragma once

#include "JournalFolder.h"
#include "Prompter.h"
#include "ShowDocument.h"

#include <string>
#include <vector>

class dxJournalRecovery {
public:
    // Journals left behind are looked for in folder; a discarded one goes to
    // backupFolder, which keeps the newest kKeptJournals of them.
    static constexpr int kKeptJournals = 20;

    dxJournalRecovery(dxPrompter& prompter, dxShowDocument& document, std::string folder,
                      std::string backupFolder);

    // Asks about each journal with edits in it, newest first, until one is
    // recovered; those without edits go, those that cannot be read stay and
    // are named in one message. True when the document holds a recovered
    // show.
    bool OfferLeftJournals();

private:
    enum class Answer { kRecovered, kDiscarded, kUnreadable, kTaken };
    Answer Offer(OrphanJournal& orphan);
    void Discard(const std::string& path);
    void TellUnreadable(const std::vector<OrphanJournal>& unreadable);

    dxPrompter& m_prompter;
    dxShowDocument& m_document;
    const std::string m_folder;
    const std::string m_backupFolder;
};

// The question that offers a journal back, as the user reads it.
wxString RecoveryQuestionText(const JournalSummary& summary);
