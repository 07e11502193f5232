// The menu bar in each language the editor ships: its labels come from that
// language's catalogue, and within each menu every item keeps a letter of its
// own, so that the keyboard still reaches every item.

#include "CommandIds.h"
#include "GuiTestSupport.h"

#include <map>
#include <wx/menu.h>
#include <wx/translation.h>

namespace {

struct Language {
    const char* code;
    const char* fileMenu; // UTF-8
    const char* settings; // UTF-8
};

const Language kLanguages[] = {
    {"de", "&Datei", "&Einstellungen"},
    {"fr", "&Fichier", "&Param\xC3\xA8tres"},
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

INSTANTIATE_TEST_SUITE_P(Catalogues, TranslatedMenusTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });
