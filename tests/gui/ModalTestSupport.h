// Working real modal dialogs from inside their own event loops, and
// answering the message boxes they open along the way.
#pragma once

#include <functional>
#include <vector>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

// The innermost modal dialog, if one is running.
inline wxDialog* ActiveModalDialog() {
    wxDialog* active = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            active = dialog;
    return active;
}

// As a person at the screen would: on each tick the current step looks at
// the running dialog and says whether it is done; then the next one follows.
class ModalScript : public wxTimer {
public:
    using Step = std::function<bool(wxDialog* dialog)>;

    explicit ModalScript(std::vector<Step> steps) : m_steps(std::move(steps)) { Start(20); }
    bool Finished() const { return m_next == m_steps.size(); }

protected:
    void Notify() override {
        wxDialog* dialog = ActiveModalDialog();
        if (dialog && !Finished() && m_steps[m_next](dialog))
            ++m_next;
    }

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
};

// A script's step that presses Enter in the dialog. Keys go to the window
// under the pointer when no window manager runs: Enter is pressed only once
// the pointer is over the dialog where it finally stands (a new dialog first
// reports the screen's corner).
inline ModalScript::Step PressEnterInTheDialog(wxUIActionSimulator& keys) {
    return [&keys](wxDialog* dialog) {
        wxRect place = dialog->GetScreenRect();
        if (!dialog->IsShownOnScreen() || !place.Contains(wxGetMousePosition())) {
            keys.MouseMove(place.GetPosition() + wxPoint(20, 20));
            return false;
        }
        if (!wxWindow::FindFocus())
            return false;
        keys.Char(WXK_RETURN);
        return true;
    };
}

// While it lives, message boxes are answered with answer, unseen, and their
// captions and texts kept; every other dialog runs for real.
class MessageBoxAnswerer : public wxModalDialogHook {
public:
    explicit MessageBoxAnswerer(int answer = wxID_OK) : m_answer(answer) { Register(); }
    ~MessageBoxAnswerer() override { Unregister(); }

    std::vector<wxString> captions;
    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box)
            return wxID_NONE;
        captions.push_back(box->GetCaption());
        messages.push_back(box->GetMessage());
        return m_answer;
    }
    void Exit(wxDialog*) override {}

private:
    int m_answer;
};

// Answers a modal Dialog with result after letting edit work on it, as a
// user would before pressing OK or Cancel.
template <class Dialog>
class AnswerDialog : public wxExpectModalBase<Dialog, AnswerDialog<Dialog>> {
public:
    AnswerDialog(int result, std::function<void(Dialog*)> edit = {})
        : m_result(result), m_edit(std::move(edit)) {}

protected:
    int OnInvoked(Dialog* dialog) const override {
        if (m_edit)
            m_edit(dialog);
        return m_result;
    }

private:
    int m_result;
    std::function<void(Dialog*)> m_edit;
};
