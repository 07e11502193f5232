// "Patch": the patch's fixtures in a table, to add, remove, reorder and
// change, and fixture definitions imported as types. The dialog works on
// its own copy; the caller takes it back after OK.
#pragma once

#include "Patch.h"

#include <functional>
#include <string>
#include <vector>
#include <wx/dialog.h>

class wxChoice;
class wxListCtrl;
class wxSpinCtrl;
class wxTextCtrl;

// How the dialog asks which definition file to import and which of its
// modes; the defaults show the toolkit's dialogs. An empty path, or a mode
// of -1, is the user's cancel.
struct PatchDlgAskers {
    std::function<std::string()> definitionFile;
    std::function<int(const std::string& fixture, const std::vector<std::string>& modes)> mode;
};

class dxPatchDlg : public wxDialog {
public:
    enum ControlId {
        kFixturesId = 6100, // the table, a row per fixture in patch order
        kNameId = 6101,
        kTypeId = 6102,
        kStartId = 6103,
        kAddId = 6104,
        kChangeId = 6105, // puts the fields into the selected fixture
        kRemoveId = 6106,
        kUpId = 6107,
        kDownId = 6108,
        kImportId = 6109,
        kProblemId = 6110, // why the last change was refused
        kFineId = 6111,    // the selected fixture's type's fine channels into the 16-bit table
    };

    dxPatchDlg(wxWindow* parent, const Patch& patch, PatchDlgAskers askers = {});

    const Patch& GetPatch() const { return m_patch; }
    // The show's 16-bit table, which the 16 Bit button fills from the
    // patch; without one the button stays disabled.
    void SetFineTable(const Mask16Table& table);
    const Mask16Table& GetFineTable() const { return m_fineTable; }
    // The fixture row selected, -1 for none.
    int SelectedFixture() const;

private:
    void CreateControls();
    wxSizer* CreateFieldsRow();
    wxSizer* CreateButtonsColumn();
    void FillTypes(const std::string& select);
    void FillTable(int select);
    Fixture FieldsFixture() const;
    void ShowFixture(int index);
    void ShowResult(const PatchResult& result);
    void ShowProblem(const std::string& text);

    void OnAdd();
    void OnChange();
    void OnRemove();
    void OnMove(int by);
    void OnImport();
    void OnFineChannels();
    std::string ImportType(const std::string& path);

    Patch m_patch;
    PatchDlgAskers m_askers;
    Mask16Table m_fineTable{};
    wxListCtrl* m_table = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxChoice* m_type = nullptr;
    wxSpinCtrl* m_start = nullptr;
};
