#include "EditorApp.h"

#include "DesktopLanguage.h"
#include "EditorFrame.h"
#include "UserConfig.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

namespace {

// The editor's texts and the toolkit's own ("wxstd") in the language the
// desktop asks for (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG). The C locale
// stays, so that numbers read and write the same in every language. The
// catalogues are looked for beside the program first: share/locale of the
// installed tree, or the locale folder of the build tree; then in the
// system's folders.
void LoadTranslations() {
    wxFileName folder(wxStandardPaths::Get().GetExecutablePath());
    folder.RemoveLastDir();
    wxFileName installed = folder;
    installed.AppendDir("share");
    installed.AppendDir("locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(installed.GetPath());
    folder.AppendDir("locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder.GetPath());

    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->AddStdCatalog();
    translations->AddCatalog("rv860ze-editor", wxLANGUAGE_ENGLISH_US);
}

} // namespace

bool dxEditorApp::OnInit() {
    // The window's remembered place and layout go to the desktop's usual
    // place, ~/.config/rv860ze-editor.conf.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    wxConfigBase::Set(new dxUserConfig(GetAppName()));
    // The texts are written in English: on an English desktop there is no
    // catalogue to look for, and looking lists every language installed.
    if (!DesktopAsksForSourceLanguage())
        LoadTranslations();
    auto* frame = new dxEditorFrame(nullptr, wxID_ANY, _("RV860ZE editor"));
    SetTopWindow(frame);
    frame->Show();
    frame->KeepJournal();
    // A show named on the command line (a double-clicked .rvz) opens as
    // File > Open would open it, after asking to save a recovered show; a bad
    // path is reported the same way, over the window once it stands where it
    // stays.
    if (argc > 1) {
        wxString path = argv[1];
        m_openNamedShow = std::make_unique<dxWhenWindowSettles>(
            *frame, [frame, path] { frame->Files().OpenShowFile(path); });
    }
    return true;
}

wxIMPLEMENT_APP(dxEditorApp);
