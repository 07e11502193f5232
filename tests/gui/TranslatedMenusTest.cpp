// The window in each language the editor ships: the menu bar's labels, the
// status bar, the panes' captions and a message box come from that language's
// catalogue, and within each menu every item keeps a letter of its own, so
// that the keyboard still reaches every item.

#include "CommandIds.h"
#include "DesktopLanguage.h"
#include "GuiTestSupport.h"

#include <map>
#include <wx/aui/aui.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/translation.h>

namespace {

// Every text in UTF-8.
struct Language {
    const char* code;
    const char* fileMenu;
    const char* settings;
    const char* noDeviceFound; // the status bar's device field at the start
    const char* devicePane;
    const char* firstPage;
    const char* importError; // Import without a controller
    const char* notConnected;
};

const Language kLanguages[] = {
    {"de", "&Datei", "&Einstellungen", "Kein Ger\xC3\xA4t gefunden", "Ger\xC3\xA4te-DMX", "Taste 1",
     "Importfehler", "Ger\xC3\xA4t nicht verbunden"},
    {"fr", "&Fichier", "&Param\xC3\xA8tres", "Aucun appareil trouv\xC3\xA9", "DMX de l'appareil",
     "Bouton 1", "Erreur d'import", "Appareil non connect\xC3\xA9"},
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.code;
}

class TranslatedMenusTest : public EditorFrameTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(RV_LOCALE_DIR);
        auto* translations = new wxTranslations;
        translations->SetLanguage(GetParam().code);
        wxTranslations::Set(translations);
        translations->AddStdCatalog();
        ASSERT_TRUE(translations->AddCatalog("rv860ze-editor", wxLANGUAGE_ENGLISH_US));
        EditorFrameTest::SetUp();
    }
    void TearDown() override {
        EditorFrameTest::TearDown();
        wxTranslations::Set(nullptr);
    }
};

// The letter after "&", or 0; what a key shown after a tab says is no label.
wxChar Mnemonic(const wxString& label) {
    const wxString text = label.BeforeFirst('\t');
    const int at = text.Find('&');
    return at == wxNOT_FOUND || at + 1 >= int(text.length()) ? wxChar(0)
                                                             : wxChar(wxTolower(text[at + 1]));
}

// Each item's label, keyed by the letter it shares with an earlier item.
void ExpectOwnLetters(const wxString& where, const std::vector<wxString>& labels) {
    std::map<wxChar, wxString> taken;
    for (const wxString& label : labels) {
        const wxChar letter = Mnemonic(label);
        EXPECT_NE(letter, 0) << where << ": " << label << " has no letter";
        auto [found, fresh] = taken.emplace(letter, label);
        EXPECT_TRUE(fresh || letter == 0)
            << where << ": " << label << " and " << found->second << " share a letter";
    }
}

void ExpectOwnLetters(const wxString& where, const wxMenu* menu) {
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        labels.push_back(item->GetItemLabel());
        if (item->IsSubMenu())
            ExpectOwnLetters(where + " > " + item->GetItemLabel(), item->GetSubMenu());
    }
    ExpectOwnLetters(where, labels);
}

} // namespace

TEST_P(TranslatedMenusTest, LabelsComeFromTheCatalogueAndEachMenuKeepsItsLettersApart) {
    const wxMenuBar* bar = m_frame->GetMenuBar();
    EXPECT_EQ(bar->GetMenuLabel(0), wxString::FromUTF8(GetParam().fileMenu));
    EXPECT_EQ(bar->FindItem(kIdSettings)->GetItemLabel(), wxString::FromUTF8(GetParam().settings));

    std::vector<wxString> titles;
    for (size_t menu = 0; menu < bar->GetMenuCount(); ++menu) {
        titles.push_back(bar->GetMenuLabel(menu));
        ExpectOwnLetters(bar->GetMenuLabel(menu), bar->GetMenu(menu));
    }
    ExpectOwnLetters("menu bar", titles);
}

// The field and the captions are written by code apart from the menus', and
// the message's words are handed to the message box as they are.
TEST_P(TranslatedMenusTest, StatusBarPanesAndMessagesComeFromTheCatalogue) {
    const Language& language = GetParam();
    wxStatusBar* bar = m_frame->GetStatusBar();
    EXPECT_EQ(bar->GetStatusText(1), wxString::FromUTF8(language.noDeviceFound));
    // Longer words than the English ones still fit their field.
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(1, field));
    EXPECT_GT(field.width, bar->GetTextExtent(bar->GetStatusText(1)).x + 10);
    wxAuiManager* panes = wxAuiManager::GetManager(m_frame);
    ASSERT_NE(panes, nullptr);
    EXPECT_EQ(panes->GetPane("Device DMX").caption, wxString::FromUTF8(language.devicePane));
    EXPECT_EQ(PageCaptions().front(), wxString::FromUTF8(language.firstPage));

    wxString caption, message;
    wxTEST_DIALOG(ASSERT_TRUE(Command(kIdImport)), ExpectMessageBox(&caption, &message));
    EXPECT_EQ(caption, wxString::FromUTF8(language.importError));
    EXPECT_EQ(message, wxString::FromUTF8(language.notConnected));
}

INSTANTIATE_TEST_SUITE_P(Catalogues, TranslatedMenusTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

// Which language the desktop asks for decides whether catalogues are looked
// for at all; a language missed here would start the editor in English.
TEST(DesktopLanguage, IsReadAsGettextReadsItAndOnlyEnglishNeedsNoCatalogue) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* first;
        bool english;
    };
    const Case cases[] = {
        {{}, "", true},
        {{{"LANG", "C.UTF-8"}}, "C.UTF-8", true},
        {{{"LANG", "POSIX"}}, "POSIX", true},
        {{{"LANG", "en_GB.UTF-8@euro"}}, "en_GB.UTF-8@euro", true},
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8", false},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, "de", false},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en:de"}}, "en", true},
        {{{"LANGUAGE", "fr_CA:en"}}, "fr_CA", false},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr_FR.UTF-8", false},
        {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "de_AT"}}, "de_AT", false},
        {{{"LANG", "eo"}}, "eo", false},
        {{{"LANG", "ens"}}, "ens", false},
    };
    for (const Case& c : cases) {
        std::string first = FirstDesktopLanguage([&](const char* name) {
            auto found = c.environment.find(name);
            return found == c.environment.end() ? std::string() : found->second;
        });
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(IsSourceLanguage(first), c.english) << first;
    }
}
