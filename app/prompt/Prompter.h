// Every question the editor asks the user and everything it tells them
// goes through one dxPrompter, so that a test can answer in place of a
// person and the commands that ask need no window of their own.
#pragma once

#include "FileRequest.h"

#include <optional>
#include <wx/msgdlg.h>
#include <wx/string.h>

// A question as a message box asks it: style holds its buttons (wxYES_NO,
// wxOK | wxCANCEL, ...), the labels given (with emplace: a label cannot
// be assigned) replace the toolkit's own.
struct dxQuestion {
    using Label = wxMessageDialogBase::ButtonLabel;

    dxQuestion(const wxString& text, const wxString& title, long buttons)
        : message(text), caption(title), style(buttons) {}

    wxString message;
    wxString caption;
    long style;
    // A second line under the message, for a message too short to make the
    // box as wide as its caption.
    wxString extendedMessage;
    std::optional<Label> yes;
    std::optional<Label> no;
    std::optional<Label> ok;
    std::optional<Label> cancel;
};

class dxPrompter {
public:
    virtual ~dxPrompter() = default;

    // True with the chosen path, false when the user cancelled.
    virtual bool AskPath(const dxFileRequest& request, wxString& path) = 0;
    // The id of the button the user chose: wxID_YES, wxID_NO, wxID_OK or
    // wxID_CANCEL.
    virtual int Ask(const dxQuestion& question) = 0;
    // A message with an OK button.
    virtual void Tell(const wxString& message, const wxString& caption) = 0;
};

// Asks with the toolkit's dialogs over parent; the path is asked through
// asker, which a test may replace.
class dxDialogPrompter : public dxPrompter {
public:
    dxDialogPrompter(wxWindow* parent, dxPathAsker asker)
        : m_parent(parent), m_askPath(std::move(asker)) {}

    void SetPathAsker(dxPathAsker asker) { m_askPath = std::move(asker); }

    bool AskPath(const dxFileRequest& request, wxString& path) override {
        return m_askPath(request, path);
    }
    int Ask(const dxQuestion& question) override;
    void Tell(const wxString& message, const wxString& caption) override;

private:
    wxWindow* m_parent;
    dxPathAsker m_askPath;
};

// Asks with a file dialog over parent. A name typed into a save dialog
// without any extension gets the one of the file type chosen in the dialog,
// so that choosing the JSON form and typing "show" writes show.json.
bool AskPathWithDialog(wxWindow* parent, const dxFileRequest& request, wxString& path);

// Adding the extension can name a file that the dialog did not warn about;
// asks before that file is replaced. True when the path may be written.
bool MayWriteCompletedPath(dxPrompter& prompter, const wxString& typed, const wxString& completed);
