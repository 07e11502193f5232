// The editor's command vocabulary: the menu bar and the accelerator keys.

#include "MenuBar.h"

#include "CommandIds.h"
#include "MenuKeys.h"

#include <iterator>
#include <set>
#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/translation.h>

namespace {

// Kept out of the translated labels, whose message ids stay plain ASCII.
wxString Ellipsis() {
    // FromUTF8 reads these bytes the same way in every locale; made from a plain char string, a
    // wxString would go through the current locale's conversion and could lose the character.
    return wxString::FromUTF8("\xE2\x80\xA6");
}

// This builder and those below return a new menu that has no owner until it is appended to the bar
// or to a parent menu. Apart from Undo and Redo, the labels name no key; ShowKeysInMenus adds the
// keys later. The ampersand marks the letter that picks an item while its menu is open.
wxMenu* BuildFileMenu() {
    auto* menu = new wxMenu;
    menu->Append(wxID_NEW, _("&New"), wxEmptyString);
    menu->Append(wxID_OPEN, _("&Open"), wxEmptyString);
    menu->Append(wxID_SAVE, _("&Save"), wxEmptyString);
    menu->Append(wxID_SAVEAS, _("Save &As"), wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdExportSceneBank, _("&Export to SceneBank"), wxEmptyString);
    menu->AppendSeparator();
    menu->Append(wxID_PRINT, _("&Print") + Ellipsis(), wxEmptyString);
    menu->Append(wxID_PREVIEW, _("Print Pre&view") + Ellipsis(), wxEmptyString);
    menu->AppendSeparator();
    menu->Append(wxID_EXIT, _("E&xit"), wxEmptyString);
    return menu;
}

wxMenu* BuildDeviceMenu() {
    auto* menu = new wxMenu;
    menu->Append(kIdViewDmx, _("&View DMX"), wxEmptyString);
    menu->AppendCheckItem(kIdMergeDmx, _("&Merge DMX"), wxEmptyString);
    menu->Append(kIdGrabDmx, _("&Grab DMX"), wxEmptyString);
    menu->Append(kIdInputFromOla, _("Input from &OLA") + Ellipsis(), wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdSettings, _("&Settings"), wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdImport, _("&Import"), wxEmptyString);
    menu->Append(kIdExport, _("&Export"), wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdRestoreBackup, _("&Restore Previous Controller Show") + Ellipsis(),
                 wxEmptyString);
    return menu;
}

// Builds the three items that Preheat and Mask have in common; only the ids differ, and by them a
// handler can tell which of the two was meant. The ids are plain ints, so a call that mixes up
// their order still compiles and gives items that send the wrong command.
wxMenu* BuildLevelSetMenu(int editId, int storeId, int clearId) {
    auto* menu = new wxMenu;
    // TRANSLATORS: a verb (edit the levels); the Edit menu's name is a noun in
    // some languages.
    menu->Append(editId, wxGETTEXT_IN_CONTEXT("levels", "&Edit"), wxEmptyString);
    menu->Append(storeId, _("&Store"), wxEmptyString);
    menu->Append(clearId, _("&Clear"), wxEmptyString);
    return menu;
}

wxMenu* BuildEditMenu() {
    // Each submenu is a menu of its own, since a menu can hang under one parent only.
    wxMenu* preheat = BuildLevelSetMenu(kIdPreheatEdit, kIdPreheatStore, kIdPreheatClear);
    wxMenu* mask = BuildLevelSetMenu(kIdMaskEdit, kIdMaskStore, kIdMaskClear);
    // No two items of this menu share a marked letter in English, which is why some marks sit in
    // the middle of a word. A new item should take a letter still free: G, J, K, Q, X or Z.
    auto* menu = new wxMenu;
    // What follows the tab is the key, which the toolkit sets apart from the label. It is added
    // outside _() so that the message id is the bare word. Redo shows Ctrl+Y here, though
    // Ctrl+Shift+Z in the table sends the same command.
    menu->Append(wxID_UNDO, _("&Undo") + "\tCtrl+Z", wxEmptyString);
    menu->Append(wxID_REDO, _("R&edo") + "\tCtrl+Y", wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdRecordStep, _("&Record Step"), wxEmptyString);
    menu->Append(kIdAddStep, _("&Add Step"), wxEmptyString);
    menu->Append(kIdDeleteStep, _("&Delete Step"), wxEmptyString);
    menu->Append(kIdClearEditor, _("&Clear Editor"), wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdClearCuelist, _("C&lear Memory"), wxEmptyString);
    menu->AppendSeparator();
    // From here on the Edit menu owns the submenu and deletes it along with itself.
    menu->AppendSubMenu(preheat, _("Pre&heat"), wxEmptyString);
    menu->AppendSubMenu(mask, _("&Mask"), wxEmptyString);
    menu->Append(kIdFineChannels, _("16 &Bit"), wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdCutSteps, _("Cu&t"), wxEmptyString);
    menu->Append(kIdCopySteps, _("C&opy"), wxEmptyString);
    menu->Append(kIdPasteSteps, _("&Paste"), wxEmptyString);
    menu->Append(kIdInsertStep, _("&Insert Step"), wxEmptyString);
    menu->Append(kIdMoveStepsUp, _("Mo&ve Step Up"), wxEmptyString);
    menu->Append(kIdMoveStepsDown, _("Move Step Dow&n"), wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdCopyCuelist, _("Cop&y Cuelist to") + Ellipsis(), wxEmptyString);
    menu->Append(kIdSwapCuelists, _("&Swap Cuelists") + Ellipsis(), wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdPatch, _("Patch &Fixtures") + Ellipsis(), wxEmptyString);
    menu->Append(kIdNameCuelist, _("Ne&w Cuelist Name") + Ellipsis(), wxEmptyString);
    return menu;
}

// Radio items: the mark shows the current mode, the first one at start.
// The models' names, which no language changes.
wxMenu* BuildViewModeMenu() {
    // Radio items that follow one another form one group, in which marking one clears the others.
    // A separator or another kind of item between them would split the group, and two modes could
    // then be marked at once.
    auto* menu = new wxMenu;
    menu->AppendRadioItem(kIdViewModeB, "RV860ZE&B", wxEmptyString);
    menu->AppendRadioItem(kIdViewModeF, "RV860ZE&F", wxEmptyString);
    menu->AppendRadioItem(kIdViewModeBF, "RV860Z&EBF", wxEmptyString);
    menu->AppendRadioItem(kIdViewModeDin, "RV860ZE&Din", wxEmptyString);
    menu->AppendRadioItem(kIdViewModePartnerMini, "&Partner Mini", wxEmptyString);
    menu->AppendRadioItem(kIdViewModeGripPanel, "&gripPanel 5", wxEmptyString);
    return menu;
}

wxMenu* BuildViewMenu() {
    auto* menu = new wxMenu;
    menu->Append(kIdViewPreview, _("&Preview"), wxEmptyString);
    // dxTimelineController::BindCommands binds both the command and the mark, which follows
    // whether the pane is shown.
    menu->AppendCheckItem(kIdViewTimeline, _("&Timeline"), wxEmptyString);
    return menu;
}

wxMenu* BuildPreviewMenu() {
    auto* menu = new wxMenu;
    menu->Append(kIdPreviewPlayPause, _("&Play/Pause"), wxEmptyString);
    menu->Append(kIdPreviewStop, _("&Stop"), wxEmptyString);
    menu->Append(kIdPreviewNextStep, _("&Next Step"), wxEmptyString);
    menu->AppendCheckItem(kIdPreviewLoop, _("&Loop"), wxEmptyString);
    menu->AppendSeparator();
    menu->AppendCheckItem(kIdOutputToOla, _("&Output to OLA"), wxEmptyString);
    menu->Append(kIdOlaUniverse, _("OLA &Universe") + Ellipsis(), wxEmptyString);
    return menu;
}

wxMenu* BuildHelpMenu() {
    auto* menu = new wxMenu;
    // On macOS the toolkit moves the items with the standard ids for About and Exit into the
    // application's own menu, so these ids should not be swapped for private ones.
    menu->Append(wxID_ABOUT, _("&About"), wxEmptyString);
    return menu;
}

// Letters are their lower-case character codes. The one-key commands take no
// modifier; the keys taken with Ctrl or Alt (Undo and Redo with an upper-case
// code, the step editing keys) leave every plain letter alone.
const wxAcceleratorEntry kAccelerators[] = {
    {wxACCEL_NORMAL, '0', kIdKeypad0 + 0},
    {wxACCEL_NORMAL, WXK_NUMPAD0, kIdKeypad0 + 0},
    {wxACCEL_NORMAL, '1', kIdKeypad0 + 1},
    {wxACCEL_NORMAL, WXK_NUMPAD1, kIdKeypad0 + 1},
    {wxACCEL_NORMAL, '2', kIdKeypad0 + 2},
    {wxACCEL_NORMAL, WXK_NUMPAD2, kIdKeypad0 + 2},
    {wxACCEL_NORMAL, '3', kIdKeypad0 + 3},
    {wxACCEL_NORMAL, WXK_NUMPAD3, kIdKeypad0 + 3},
    {wxACCEL_NORMAL, '4', kIdKeypad0 + 4},
    {wxACCEL_NORMAL, WXK_NUMPAD4, kIdKeypad0 + 4},
    {wxACCEL_NORMAL, '5', kIdKeypad0 + 5},
    {wxACCEL_NORMAL, WXK_NUMPAD5, kIdKeypad0 + 5},
    {wxACCEL_NORMAL, '6', kIdKeypad0 + 6},
    {wxACCEL_NORMAL, WXK_NUMPAD6, kIdKeypad0 + 6},
    {wxACCEL_NORMAL, '7', kIdKeypad0 + 7},
    {wxACCEL_NORMAL, WXK_NUMPAD7, kIdKeypad0 + 7},
    {wxACCEL_NORMAL, '8', kIdKeypad0 + 8},
    {wxACCEL_NORMAL, WXK_NUMPAD8, kIdKeypad0 + 8},
    {wxACCEL_NORMAL, '9', kIdKeypad0 + 9},
    {wxACCEL_NORMAL, WXK_NUMPAD9, kIdKeypad0 + 9},
    {wxACCEL_NORMAL, WXK_ADD, kIdKeypadPlus},
    {wxACCEL_NORMAL, WXK_NUMPAD_ADD, kIdKeypadPlus},
    {wxACCEL_NORMAL, WXK_SUBTRACT, kIdKeypadMinus},
    {wxACCEL_NORMAL, WXK_NUMPAD_SUBTRACT, kIdKeypadMinus},
    {wxACCEL_NORMAL, 't', kIdKeypadThru},
    {wxACCEL_NORMAL, WXK_DIVIDE, kIdKeypadThru},
    {wxACCEL_NORMAL, WXK_NUMPAD_DIVIDE, kIdKeypadThru},
    {wxACCEL_NORMAL, '\'', kIdKeypadAt},
    {wxACCEL_NORMAL, '@', kIdKeypadAt},
    {wxACCEL_NORMAL, WXK_NUMPAD_MULTIPLY, kIdKeypadAt},
    {wxACCEL_NORMAL, 'f', kIdKeypadFull},
    {wxACCEL_NORMAL, WXK_NUMPAD_DECIMAL, kIdKeypadFull},
    {wxACCEL_NORMAL, WXK_RETURN, kIdKeypadEnter},
    {wxACCEL_NORMAL, WXK_NUMPAD_ENTER, kIdKeypadEnter},
    {wxACCEL_NORMAL, WXK_BACK, kIdKeypadBackspace},
    {wxACCEL_NORMAL, 'r', kIdRecordStep},
    {wxACCEL_NORMAL, 'a', kIdAddStep},
    {wxACCEL_NORMAL, 'd', kIdDeleteStep},
    {wxACCEL_NORMAL, 'c', kIdClearEditor},
    {wxACCEL_NORMAL, 'm', kIdMergeDmx},
    {wxACCEL_NORMAL, 'v', kIdViewDmx},
    {wxACCEL_NORMAL, 'g', kIdGrabDmx},
    {wxACCEL_NORMAL, 'e', kIdExport},
    {wxACCEL_NORMAL, 'i', kIdImport},
    {wxACCEL_NORMAL, 's', kIdSettings},
    {wxACCEL_CTRL, 'Z', wxID_UNDO},
    {wxACCEL_CTRL, 'Y', wxID_REDO},
    {wxACCEL_CTRL | wxACCEL_SHIFT, 'Z', wxID_REDO},
    // The preview's keys: none of them is a letter or sign the keypad uses.
    {wxACCEL_NORMAL, WXK_SPACE, kIdPreviewPlayPause},
    {wxACCEL_NORMAL, WXK_ESCAPE, kIdPreviewStop},
    {wxACCEL_CTRL, WXK_RIGHT, kIdPreviewNextStep},
    {wxACCEL_CTRL, 'c', kIdCopySteps},
    {wxACCEL_CTRL, 'x', kIdCutSteps},
    {wxACCEL_CTRL, 'v', kIdPasteSteps},
    {wxACCEL_CTRL, 'i', kIdInsertStep},
    {wxACCEL_ALT, WXK_UP, kIdMoveStepsUp},
    {wxACCEL_ALT, WXK_DOWN, kIdMoveStepsDown},
    {wxACCEL_CTRL | wxACCEL_SHIFT, 'S', wxID_SAVEAS},
    // The cuelists' pages, as every tabbed program turns them.
    {wxACCEL_CTRL, WXK_PAGEDOWN, kIdNextPage},
    {wxACCEL_CTRL, WXK_PAGEUP, kIdPreviousPage},
    {wxACCEL_CTRL, WXK_TAB, kIdNextPage},
    {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_TAB, kIdPreviousPage},
};

// Each menu item with a key shows the first key the table gives its command,
// so the table stays the one place that decides the keys. Undo and Redo
// name their own keys: the undo history writes their labels.
void ShowKeysInMenus(wxMenuBar* bar) {
    // The commands whose item has been given a key already, so that a later entry for the same
    // command does not replace the first.
    std::set<int> shown;
    for (const wxAcceleratorEntry& entry : kAccelerators) {
        // FindItem looks through submenus too and gives null for a command that is in no menu,
        // such as the keypad's digits or the turning of pages; those entries are passed over.
        wxMenuItem* item = bar->FindItem(entry.GetCommand());
        // A tab in the label means that the item names its key itself. The insert stands last so
        // that it runs only for an item that can take a key: the entry for 'r' finds Record Step,
        // has no tab in its way, is new in the set and so gives that item its key.
        if (item && !item->GetItemLabel().Contains("\t") && shown.insert(entry.GetCommand()).second)
            ShowKeyInMenu(item, entry.GetKeyCode(), entry.GetFlags());
    }
}

} // namespace

// Hands out a copy in the table's order; changing it alters neither the table nor the keys
// installed in a frame.
std::vector<wxAcceleratorEntry> EditorAccelerators() {
    return {std::begin(kAccelerators), std::end(kAccelerators)};
}

// Makes the whole bar and gives it to the frame, which then owns the bar and, through it, the
// menus. Call it before InstallEditorAccelerators, which looks up the items in the frame's bar.
void BuildEditorMenuBar(wxFrame& frame) {
    auto* bar = new wxMenuBar;
    bar->Append(BuildFileMenu(), _("&File"));
    bar->Append(BuildDeviceMenu(), _("&Device"));
    bar->Append(BuildEditMenu(), _("&Edit"));
    bar->Append(BuildViewModeMenu(), _("&View Mode"));
    // View Mode already uses V in the bar, so this menu is reached by W.
    bar->Append(BuildViewMenu(), _("Vie&w"));
    bar->Append(BuildPreviewMenu(), _("&Preview"));
    bar->Append(BuildHelpMenu(), _("&Help"));
    frame.SetMenuBar(bar);
}

// Needs the menu bar to be set, since the second step writes the keys into its items.
void InstallEditorAccelerators(wxFrame& frame) {
    // This replaces any table the frame had. A key sends the same command id as the menu item, so
    // one handler serves both, and commands without an item, such as the keypad's, are sent in the
    // same way.
    frame.SetAcceleratorTable(wxAcceleratorTable(std::size(kAccelerators), kAccelerators));
    ShowKeysInMenus(frame.GetMenuBar());
}
