// What the GUI tests share: a fresh editor frame per test, bounded event
// pumping, a scratch directory, and answers to the frame's questions.
#pragma once

#include "CueList.h"
#include "EditorFrame.h"
#include "ShowImage.h"
#include "TestLevels.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/testing.h>

void PrintTo(const wxString& text, std::ostream* out);

// Pumps events until done() or the deadline; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);
// Pumps events for a while, for effects that have nothing to wait for.
void Pump(int ms = 50);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Answers a message box with OK and keeps its caption and text.
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ExpectMessageBox> {
public:
    ExpectMessageBox(wxString* caption, wxString* message)
        : m_caption(caption), m_message(message) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        *m_caption = dialog->GetCaption();
        *m_message = dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString* m_caption;
    wxString* m_message;
};

// The progress dialog of a device transfer or a SceneBank export, which
// comes as the work starts, before the message that ends it; it closes by
// itself. Answering wxID_CANCEL cancels the work at once, as its Cancel
// button would.
class ExpectTransferProgress
    : public wxExpectModalBase<wxGenericProgressDialog, ExpectTransferProgress> {
public:
    explicit ExpectTransferProgress(int answer = wxID_OK) : m_answer(answer) {}

protected:
    int OnInvoked(wxGenericProgressDialog*) const override { return m_answer; }

private:
    int m_answer;
};

// While it lives, every modal dialog ends at once with Cancel, unseen: for
// tests that send commands for what reaches a handler, not for what the
// handler asks.
class CancelEveryDialog : public wxModalDialogHook {
public:
    CancelEveryDialog() { Register(); }
    ~CancelEveryDialog() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

class EditorFrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sends a menu command as the menu or an accelerator would; true when a
    // handler took it.
    bool Command(int id);

    // The list window of a cuelist; the frame makes it if it has none yet.
    dxCueList* CueList(int index) const;
    // A cuelist's steps in the show, which its list follows.
    CueSlots& Slots(int index) const;
    // The slot of the row the preview marks as playing, -1 for none.
    int PlayingSlot(int index) const;
    std::vector<wxString> PageCaptions() const;
    // Index of the cuelist on each page, in page order.
    std::vector<int> PageLists() const;
    wxAuiNotebook* Notebook() const;
    void SelectPage(int page);
    // Adds the row to the list's selection, as a Ctrl+click does.
    void SelectRow(int list, long row);
    // The row alone, as a plain click selects it.
    void SelectOnlyRow(int list, long row);
    // Without a window manager, keys go to the frame only after a click.
    void ClickIntoTheEditorPane();

    // The next file name the frame asks for is path; an empty path cancels.
    void AnswerPath(const wxString& path) { m_answers.push_back(path); }
    std::filesystem::path TempPath(const std::string& name) const { return m_dir / name; }
    wxString TempFile(const std::string& name) const { return TempPath(name).string(); }

    // A file as rv860ze-tool build writes it for the given JSON show.
    void WriteToolShow(const std::string& json, const std::filesystem::path& path);

    dxEditorFrame* m_frame = nullptr;
    std::vector<dxFileRequest> m_requests;
    std::vector<wxString> m_answers;
    std::filesystem::path m_dir;
};
