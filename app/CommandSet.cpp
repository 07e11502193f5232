// The frame's command vocabulary: the menu bar, the accelerator keys and the
// event table that takes every command to its handler.

#include "CommandIds.h"
#include "EditorFrame.h"

#include <iterator>
#include <wx/accel.h>
#include <wx/menu.h>

namespace {

wxMenu* BuildFileMenu() {
    auto* menu = new wxMenu;
    menu->Append(wxID_NEW, "&New", wxEmptyString);
    menu->Append(wxID_OPEN, "&Open", wxEmptyString);
    menu->Append(wxID_SAVE, "&Save", wxEmptyString);
    menu->Append(wxID_SAVEAS, "Save &As", wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdExportSceneBank, "Export to SceneBank", wxEmptyString);
    menu->AppendSeparator();
    menu->Append(wxID_EXIT, "E&xit", wxEmptyString);
    return menu;
}

wxMenu* BuildDeviceMenu() {
    auto* menu = new wxMenu;
    menu->Append(kIdViewDmx, "&View DMX", wxEmptyString);
    menu->AppendCheckItem(kIdMergeDmx, "&Merge DMX", wxEmptyString);
    menu->Append(kIdGrabDmx, "&Grab DMX", wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdSettings, "&Settings", wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdImport, "&Import", wxEmptyString);
    menu->Append(kIdExport, "&Export", wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdRestoreBackup,
                 wxString::FromUTF8("Restore Previous Controller Show\xE2\x80\xA6"), wxEmptyString);
    return menu;
}

wxMenu* BuildLevelSetMenu(int editId, int storeId, int clearId) {
    auto* menu = new wxMenu;
    menu->Append(editId, "Edit", wxEmptyString);
    menu->Append(storeId, "Store", wxEmptyString);
    menu->Append(clearId, "Clear", wxEmptyString);
    return menu;
}

wxMenu* BuildEditMenu() {
    wxMenu* preheat = BuildLevelSetMenu(kIdPreheatEdit, kIdPreheatStore, kIdPreheatClear);
    wxMenu* mask = BuildLevelSetMenu(kIdMaskEdit, kIdMaskStore, kIdMaskClear);
    auto* menu = new wxMenu;
    menu->Append(wxID_UNDO, "&Undo\tCtrl+Z", wxEmptyString);
    menu->Append(wxID_REDO, "&Redo\tCtrl+Y", wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdRecordStep, "&Record Step", wxEmptyString);
    menu->Append(kIdAddStep, "&Add Step", wxEmptyString);
    menu->Append(kIdDeleteStep, "&Delete Step", wxEmptyString);
    menu->Append(kIdClearEditor, "&Clear Editor", wxEmptyString);
    menu->AppendSeparator();
    menu->Append(kIdClearCuelist, "C&lear Memory", wxEmptyString);
    menu->AppendSeparator();
    menu->AppendSubMenu(preheat, "Preheat", wxEmptyString);
    menu->AppendSubMenu(mask, "Mask", wxEmptyString);
    menu->Append(kIdFineChannels, "16 Bit", wxEmptyString);
    return menu;
}

// Plain items: the menu marks no mode as the current one.
wxMenu* BuildViewModeMenu() {
    auto* menu = new wxMenu;
    menu->Append(kIdViewModeB, "RV860ZE&B", wxEmptyString);
    menu->Append(kIdViewModeF, "RV860ZE&F", wxEmptyString);
    menu->Append(kIdViewModeBF, "RV860ZEBF", wxEmptyString);
    menu->Append(kIdViewModeDin, "RV860ZE&Din", wxEmptyString);
    menu->Append(kIdViewModePartnerMini, "&Partner Mini", wxEmptyString);
    menu->Append(kIdViewModeGripPanel, "&gripPanel 5", wxEmptyString);
    return menu;
}

wxMenu* BuildHelpMenu() {
    auto* menu = new wxMenu;
    menu->Append(wxID_ABOUT, "&About", wxEmptyString);
    return menu;
}

// Letters are their lower-case character codes; only Undo and Redo take a
// modifier (Ctrl with an upper-case code), and no plain letter is theirs.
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
};

} // namespace

void dxEditorFrame::BuildMenuBar() {
    auto* bar = new wxMenuBar;
    bar->Append(BuildFileMenu(), "&File");
    bar->Append(BuildDeviceMenu(), "&Device");
    bar->Append(BuildEditMenu(), "&Edit");
    bar->Append(BuildViewModeMenu(), "&View Mode");
    bar->Append(BuildHelpMenu(), "&Help");
    SetMenuBar(bar);
}

void dxEditorFrame::InstallAccelerators() {
    SetAcceleratorTable(wxAcceleratorTable(std::size(kAccelerators), kAccelerators));
}

// clang-format off
wxBEGIN_EVENT_TABLE(dxEditorFrame, wxFrame)
    EVT_MENU(wxID_NEW, dxEditorFrame::OnNew)
    EVT_MENU(wxID_OPEN, dxEditorFrame::OnOpen)
    EVT_MENU(wxID_SAVE, dxEditorFrame::OnSave)
    EVT_MENU(wxID_SAVEAS, dxEditorFrame::OnSaveAs)
    EVT_MENU(kIdExportSceneBank, dxEditorFrame::OnExportSceneBank)
    EVT_MENU(kIdViewDmx, dxEditorFrame::OnViewDmx)
    EVT_MENU(kIdMergeDmx, dxEditorFrame::OnMergeDmx)
    EVT_UPDATE_UI(kIdMergeDmx, dxEditorFrame::OnUpdateMergeDmx)
    EVT_MENU(kIdGrabDmx, dxEditorFrame::OnGrabDmx)
    EVT_MENU(kIdSettings, dxEditorFrame::OnSettings)
    EVT_MENU(kIdImport, dxEditorFrame::OnImport)
    EVT_MENU(kIdExport, dxEditorFrame::OnExport)
    EVT_MENU(kIdRestoreBackup, dxEditorFrame::OnRestoreBackup)
    EVT_MENU(wxID_UNDO, dxEditorFrame::OnUndo)
    EVT_MENU(wxID_REDO, dxEditorFrame::OnRedo)
    EVT_MENU(wxID_EXIT, dxEditorFrame::OnExit)
    EVT_CLOSE(dxEditorFrame::OnClose)
    EVT_MENU(kIdRecordStep, dxEditorFrame::OnRecordStep)
    EVT_MENU(kIdAddStep, dxEditorFrame::OnAddStep)
    EVT_MENU(kIdDeleteStep, dxEditorFrame::OnDeleteStep)
    EVT_MENU(kIdClearCuelist, dxEditorFrame::OnClearCuelist)
    EVT_MENU(kIdClearEditor, dxEditorFrame::OnClearEditor)
    EVT_MENU(kIdPreheatEdit, dxEditorFrame::OnPreheatEdit)
    EVT_MENU(kIdPreheatStore, dxEditorFrame::OnPreheatStore)
    EVT_MENU(kIdPreheatClear, dxEditorFrame::OnPreheatClear)
    EVT_MENU(kIdMaskEdit, dxEditorFrame::OnMaskEdit)
    EVT_MENU(kIdMaskStore, dxEditorFrame::OnMaskStore)
    EVT_MENU(kIdMaskClear, dxEditorFrame::OnMaskClear)
    EVT_MENU(kIdFineChannels, dxEditorFrame::OnFineChannels)
    EVT_MENU(wxID_ABOUT, dxEditorFrame::OnAbout)
    EVT_TIMER(kIdPollTimer, dxEditorFrame::OnPollTimer)
    EVT_MENU_RANGE(kIdViewModeB, kIdViewModeGripPanel, dxEditorFrame::OnViewMode)
    EVT_MENU_RANGE(kIdKeypad0, kIdKeypadEnter, dxEditorFrame::OnKeypad)
    EVT_AUINOTEBOOK_PAGE_CHANGED(kIdCueNotebook, dxEditorFrame::OnPageChanged)
    wxDECLARE_EVENT_TABLE_ENTRY(wxEVT_LIST_ITEM_SELECTED, kIdFirstCueList, kIdLastCueList,
                                wxListEventHandler(dxEditorFrame::OnStepSelected), nullptr),
wxEND_EVENT_TABLE()
    // clang-format on
