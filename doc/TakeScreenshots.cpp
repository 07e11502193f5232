// Takes the README's pictures of the editor: the main window with a show
// and its labels loaded and a step in the Editor pane, its Timeline pane
// with a paused preview's playhead, then the Store Step and Settings
// dialogs as the r and s keys open them, and the cue sheet in Print Preview. Each is read back as
// the X server shows it and saved as a PNG into the folder named on the command line.
//   rv860ze-screenshots OUT_DIR    (scripts/screenshots.sh runs it under Xvfb)

#include "ChannelEditor.h"
#include "CommandIds.h"
#include "EditorFrame.h"
#include "LabelsSidecar.h"
#include "SettingsFile.h"
#include "ShowImage.h"
#include "ShowJson.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/memconf.h>
#include <wx/print.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace {

// A small show: a wash that builds, a chase-like sequence of pairs and a
// blackout, so that the Editor pane has something to show.
nlohmann::json SampleShow() {
    auto step = [](int fade, nlohmann::json duration, const std::function<int(int)>& level) {
        nlohmann::json levels = nlohmann::json::array();
        for (int channel = 0; channel < 512; ++channel)
            levels.push_back(level(channel));
        return nlohmann::json{{"fade", fade}, {"duration", duration}, {"levels", levels}};
    };
    nlohmann::json cuelists = nlohmann::json::array();
    for (int c = 0; c < 30; ++c)
        cuelists.push_back(nlohmann::json::array());
    cuelists[0] = {
        step(3000, 5000, [](int c) { return c < 12 ? 140 : 0; }),
        step(2000, 8000, [](int c) { return c < 12   ? 255 - 12 * c
                                            : c < 24 ? 12 * (c - 12)
                                                     : 0; }),
        step(500, 1500, [](int c) { return c < 24 && c % 4 < 2 ? 230
                                           : c < 48            ? 40
                                                               : 0; }),
        step(500, 1500, [](int c) { return c < 24 && c % 4 >= 2 ? 230
                                           : c < 48             ? 40
                                                                : 0; }),
        step(4000, "STOP", [](int) { return 0; }),
    };
    cuelists[1] = {step(0, "STOP", [](int c) { return c < 48 ? 255 : 0; })};
    cuelists[2] = {step(1000, 2000, [](int c) { return c % 3 == 0 && c < 36 ? 200 : 0; }),
                   step(1000, 2000, [](int c) { return c % 3 == 1 && c < 36 ? 200 : 0; })};
    // Twelve pars on the first 48 channels, and the programmer's words.
    nlohmann::json fixtures = nlohmann::json::array();
    for (int par = 0; par < 12; ++par)
        fixtures.push_back(
            {{"name", "Par " + std::to_string(par + 1)}, {"start", 1 + 4 * par}, {"type", "RGBW"}});
    nlohmann::json labels = {
        {"fixtures", fixtures},
        {"cuelists",
         {{{"cuelist", 1},
           {"name", "Walk-in"},
           {"notes",
            {{{"step", 1}, {"note", "House to half on the stage manager's call"}},
             {{"step", 3}, {"note", "GO on the actor's exit"}},
             {{"step", 5}, {"note", "Hold for the applause, then GO to blackout"}}}}},
          {{"cuelist", 2}, {"name", "Flash"}},
          {{"cuelist", 3}, {"name", "Chase"}}}}};
    return nlohmann::json{{"cuelists", cuelists}, {"labels", labels}};
}

// A settings file with its labels file beside it, as the editor saves one.
bool WriteSampleShow(const wxString& path) {
    auto show = std::make_unique<Show>();
    auto image = std::make_unique<ShowImage>();
    ShowLabels labels;
    std::string error;
    if (!ApplyShowJson(SampleShow(), *show, labels, error) || !BuildImage(*show, image->data()) ||
        !WriteSettingsFile(std::string(path.fn_str()), *image, error) ||
        !WriteLabelsSidecar(std::string(path.fn_str()), labels, error)) {
        std::fprintf(stderr, "cannot write the sample show: %s\n", error.c_str());
        return false;
    }
    return true;
}

void Pump(int ms) {
    wxStopWatch watch;
    while (watch.Time() < ms) {
        wxYield();
        wxMilliSleep(5);
    }
}

// A frame is read off the screen, since its menu and status bars lie outside
// the window a DC draws on; a dialog or a pane from its own window, since a
// modal dialog is not in the screen's pixels on GTK 3 (and is all client
// area), and a pane is all client area too.
bool SaveWindow(wxWindow* window, const wxString& path) {
    wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.GetSize(), 24);
    {
        wxMemoryDC memory(bitmap);
        if (dynamic_cast<wxDialog*>(window) || !window->IsTopLevel()) {
            wxWindowDC source(window);
            memory.Blit(0, 0, rect.width, rect.height, &source, 0, 0);
        } else {
            wxScreenDC source;
            memory.Blit(0, 0, rect.width, rect.height, &source, rect.x, rect.y);
        }
    }
    wxImage image = bitmap.ConvertToImage();
    image.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 9);
    bool saved = image.SaveFile(path, wxBITMAP_TYPE_PNG);
    std::printf("%s %s\n", saved ? "wrote" : "cannot write",
                static_cast<const char*>(path.utf8_str()));
    return saved;
}

// Saves the modal dialog that a command opens once it has been painted, then
// cancels it, so that the command returns.
class DialogGrabber : public wxTimer {
public:
    explicit DialogGrabber(const wxString& path) : m_path(path) { Start(100); }
    bool Saved() const { return m_saved; }

protected:
    void Notify() override {
        wxDialog* dialog = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* modal = dynamic_cast<wxDialog*>(window); modal && modal->IsModal())
                dialog = modal;
        if (!dialog || ++m_ticks < 5)
            return;
        Stop();
        m_saved = SaveWindow(dialog, m_path);
        dialog->EndModal(wxID_CANCEL);
    }

private:
    wxString m_path;
    int m_ticks = 0;
    bool m_saved = false;
};

class ScreenshotApp : public wxApp {
public:
    bool OnInit() override {
        if (argc != 2) {
            std::fprintf(stderr, "usage: rv860ze-screenshots OUT_DIR\n");
            return false;
        }
        m_outDir = argv[1];
        wxInitAllImageHandlers();
        // The pictures show a first start, whatever this user's editor remembers.
        wxConfigBase::Set(new wxMemoryConfig);
        wxString show = wxFileName(wxFileName::GetTempDir(), "Spring concert.rvz").GetFullPath();
        if (!WriteSampleShow(show))
            return false;
        m_frame = new dxEditorFrame(nullptr, wxID_ANY, "RV860ZE editor");
        SetTopWindow(m_frame);
        m_frame->Show();
        m_frame->Files().LoadFile(show);
        wxRemoveFile(show);
        wxRemoveFile(wxString::FromUTF8(LabelsSidecarPath(show.utf8_string())));
        CallAfter([this] { TakePictures(); });
        return true;
    }
    int OnRun() override {
        wxApp::OnRun();
        return m_failed ? EXIT_FAILURE : EXIT_SUCCESS;
    }

private:
    wxString Out(const char* name) const { return wxFileName(m_outDir, name).GetFullPath(); }

    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
    }

    void TakePictures() {
        Pump(500);
        // The second step of the first cuelist, its levels in the Editor pane,
        // and a keypad command half typed into the status bar.
        auto* list = dynamic_cast<wxListCtrl*>(wxWindow::FindWindowById(kIdFirstCueList, m_frame));
        list->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        for (int id : {kIdKeypad0 + 1, int{kIdKeypadThru}, kIdKeypad0 + 6, int{kIdKeypadAt}})
            Command(id);
        Pump(500);
        m_failed |= !SaveWindow(m_frame, Out("main-window.png"));

        // The first cuelist's timeline with the curves of four channels, in
        // a pane large enough to read it, and the playhead of a preview
        // paused where step 3 begins (the Preview pane closed again, so that
        // the Timeline pane keeps the window's width).
        Command(kIdPreviewPlayPause);
        Command(kIdPreviewPlayPause);
        Command(kIdPreviewNextStep);
        auto* editor =
            dynamic_cast<dxChannelEditor*>(wxWindow::FindWindowById(kIdChannelEditor, m_frame));
        editor->SelectChannel(1, kToggleAdd);
        editor->SelectChannel(3, kToggleAdd);
        editor->SelectRange(13, 14);
        Command(kIdViewTimeline); // it starts hidden, and is made then
        wxWindow* timeline = wxWindow::FindWindowById(kIdTimeline, m_frame);
        wxAuiPaneInfo& pane = wxAuiManager::GetManager(timeline)->GetPane(timeline);
        wxAuiManager::GetManager(timeline)->GetPane("Preview").Hide();
        wxSize minSize = pane.min_size;
        pane.MinSize(wxSize(-1, 240));
        // Moved to the screen's corner too: the first start centres the
        // window for its own size, and a wider one would reach past the
        // screen's edge, where there are no pixels to read back. The first
        // move after a first start is taken for the window manager's
        // placement and answered by going back to the centred place; the
        // second one stays.
        m_frame->Move(0, 0);
        Pump(100);
        m_frame->SetSize(wxRect(0, 0, 1100, 900));
        wxAuiManager::GetManager(timeline)->Update();
        Pump(500);
        m_failed |= !SaveWindow(timeline, Out("timeline.png"));
        Command(kIdPreviewStop);
        pane.MinSize(minSize);
        m_frame->SetSize(830, 600);
        wxAuiManager::GetManager(timeline)->Update();
        Pump(300);

        for (auto [id, name] : {std::pair{int{kIdRecordStep}, "store-step.png"},
                                std::pair{int{kIdSettings}, "settings.png"}}) {
            DialogGrabber grabber(Out(name));
            Command(id);
            m_failed |= !grabber.Saved();
        }

        // The cue sheet's first page as File > Print Preview shows it, read
        // from the preview's canvas, which is all client area.
        Command(wxID_PREVIEW);
        wxWindow* canvas = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* preview = dynamic_cast<wxPreviewFrame*>(window)) {
                preview->SetSize(wxRect(0, 0, 640, 900));
                for (wxWindow* child : preview->GetChildren())
                    if (dynamic_cast<wxPreviewCanvas*>(child))
                        canvas = child;
            }
        Pump(800);
        m_failed |= !canvas || !SaveWindow(canvas, Out("print-preview.png"));
        if (canvas)
            wxGetTopLevelParent(canvas)->Destroy();
        m_frame->Destroy();
    }

    wxString m_outDir;
    dxEditorFrame* m_frame = nullptr;
    bool m_failed = false;
};

} // namespace

wxIMPLEMENT_APP(ScreenshotApp);
