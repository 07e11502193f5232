/*
 * Lets the user edit a copy of a patch through a table of fixtures, a row of fields below it and a
 * column of buttons. Selecting a row loads the fields; Add and Change build a fixture from them
 * and hand it to m_patch, which accepts or refuses it. An accepted change rebuilds the table from
 * m_patch, so a row's index is also its fixture's index. Messages share one line under the fields.
 * Import turns one mode of a definition file into a type, and the 16 Bit button updates a second
 * copy, m_fineTable.
 */
#include "PatchDlg.h"

#include "OflFixture.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace {
constexpr int kBorder = 5;
constexpr int kLastChannel = 512;
// In the order CreateControls appends the columns; FillTable addresses cells by these values.
enum Column { kNumberColumn, kNameColumn, kTypeColumn, kChannelsColumn };

std::string AskDefinitionFile(wxWindow* parent) {
    wxFileDialog dialog(parent, _("Import Fixture Definition"), wxEmptyString, wxEmptyString,
                        _("Fixture definitions (*.json)|*.json"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath().utf8_string() : std::string();
}

// The first mode is preselected; a cancel comes back as -1, which ImportType takes as no choice.
int AskMode(wxWindow* parent, const std::string& fixture, const std::vector<std::string>& modes) {
    wxArrayString choices;
    for (const std::string& mode : modes)
        choices.Add(wxString::FromUTF8(mode));
    return wxGetSingleChoiceIndex(wxString::Format(_("Mode of %s"), wxString::FromUTF8(fixture)),
                                  _("Import Mode"), choices, 0, parent);
}

// The channels a fixture covers, both ends included: start 10 with a footprint of 4 gives 10 + 4 -
// 1 = 13, shown as "10-13". A footprint of 1 shows the start alone, and so does a type the patch
// cannot find.
wxString ChannelsText(const Fixture& fixture, const Patch& patch) {
    const FixtureType* type = patch.FindType(fixture.type);
    int last = fixture.start + (type ? type->Footprint() : 1) - 1;
    return last == fixture.start ? wxString::Format("%d", fixture.start)
                                 : wxString::Format("%d-%d", fixture.start, last);
}
} // namespace

dxPatchDlg::dxPatchDlg(wxWindow* parent, const Patch& patch, PatchDlgAskers askers)
    : wxDialog(parent, wxID_ANY, _("Patch"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_patch(patch), m_askers(std::move(askers)) {
    // Each asker is defaulted separately, so a caller can replace just one of them. The defaults
    // capture this, which is sound because m_askers lives inside the dialog.
    if (!m_askers.definitionFile)
        m_askers.definitionFile = [this] { return AskDefinitionFile(this); };
    if (!m_askers.mode)
        m_askers.mode = [this](const std::string& fixture, const std::vector<std::string>& modes) {
            return AskMode(this, fixture, modes);
        };
    // Has to come first: the two fills write into m_type and m_table, which are null until the
    // controls exist.
    CreateControls();
    FillTypes(BuiltInFixtureTypes().front().name);
    FillTable(-1);
}

void dxPatchDlg::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    m_table = new wxListCtrl(this, kFixturesId, wxDefaultPosition, wxSize(420, 240),
                             wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    m_table->AppendColumn(_("Nr"), wxLIST_FORMAT_LEFT, 40);
    m_table->AppendColumn(_("Name"), wxLIST_FORMAT_LEFT, 140);
    m_table->AppendColumn(_("Type"), wxLIST_FORMAT_LEFT, 140);
    m_table->AppendColumn(_("Channels"), wxLIST_FORMAT_LEFT, 80);
    // Also runs when FillTable selects a row, so the fields follow the table after a rebuild too.
    m_table->Bind(wxEVT_LIST_ITEM_SELECTED,
                  [this](wxListEvent& event) { ShowFixture(static_cast<int>(event.GetIndex())); });
    middle->Add(m_table, 1, wxEXPAND | wxALL, kBorder);
    middle->Add(CreateButtonsColumn(), 0, wxALL, kBorder);
    top->Add(middle, 1, wxEXPAND);
    top->Add(CreateFieldsRow(), 0, wxEXPAND | wxALL, kBorder);
    // Starts empty and has no member of its own; ShowProblem finds it by its id.
    top->Add(new wxStaticText(this, kProblemId, wxEmptyString), 0, wxEXPAND | wxALL, kBorder);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kBorder);
    SetSizerAndFit(top);
}

wxSizer* dxPatchDlg::CreateFieldsRow() {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto label = [this, row](const wxString& text) {
        row->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                 kBorder);
    };
    label(_("Name"));
    m_name = new wxTextCtrl(this, kNameId);
    row->Add(m_name, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
    label(_("Type"));
    m_type = new wxChoice(this, kTypeId);
    row->Add(m_type, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
    label(_("Start"));
    // Keeps the start within 1 to 512. Whether the fixture's further channels fit as well is not
    // looked at here.
    m_start = new wxSpinCtrl(this, kStartId, "1", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                             1, kLastChannel, 1);
    row->Add(m_start, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

wxSizer* dxPatchDlg::CreateButtonsColumn() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    const std::pair<int, wxString> buttons[] = {
        {kAddId, _("Add")},    {kChangeId, _("Change")},  {kRemoveId, _("Remove")},
        {kUpId, _("Move Up")}, {kDownId, _("Move Down")}, {kImportId, _("Import...")},
        {kFineId, _("16 Bit")}};
    for (const auto& [id, text] : buttons)
        column->Add(new wxButton(this, id, text), 0, wxEXPAND | wxBOTTOM, kBorder);
    // Works only after the loop above has made the buttons. SetFineTable enables this one again.
    FindWindow(kFineId)->Disable();
    // Button events travel up from the button to the dialog, so the handlers are bound here and
    // told apart by id.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kAddId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnChange(); }, kChangeId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, kRemoveId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(-1); }, kUpId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(1); }, kDownId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnImport(); }, kImportId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFineChannels(); }, kFineId);
    return column;
}

// The built-in types first, then the patch's own, in their order.
void dxPatchDlg::FillTypes(const std::string& select) {
    m_type->Clear();
    for (const FixtureType& type : BuiltInFixtureTypes())
        m_type->Append(wxString::FromUTF8(type.name));
    for (const FixtureType& type : m_patch.OwnTypes())
        m_type->Append(wxString::FromUTF8(type.name));
    m_type->SetStringSelection(wxString::FromUTF8(select));
}

// Rebuilds every row, since one change can shift the numbers of those after it. A select outside
// the rows, such as -1, leaves none selected.
void dxPatchDlg::FillTable(int select) {
    m_table->DeleteAllItems();
    const std::vector<Fixture>& fixtures = m_patch.Fixtures();
    for (long row = 0; row < static_cast<long>(fixtures.size()); ++row) {
        const Fixture& fixture = fixtures[row];
        m_table->InsertItem(row, wxString::Format("%ld", row + 1));
        m_table->SetItem(row, kNameColumn, wxString::FromUTF8(fixture.name));
        m_table->SetItem(row, kTypeColumn, wxString::FromUTF8(fixture.type));
        m_table->SetItem(row, kChannelsColumn, ChannelsText(fixture, m_patch));
    }
    if (select >= 0 && select < m_table->GetItemCount()) {
        // Passed both as the new state and as the mask of the bits to change.
        const long state = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
        m_table->SetItemState(select, state, state);
        m_table->EnsureVisible(select);
    }
}

int dxPatchDlg::SelectedFixture() const {
    return static_cast<int>(m_table->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

// The type is empty when the choice has no selection.
Fixture dxPatchDlg::FieldsFixture() const {
    return {m_name->GetValue().utf8_string(), m_start->GetValue(),
            m_type->GetStringSelection().utf8_string()};
}

// The index is a row of the table; at() throws if the table and m_patch ever disagree.
void dxPatchDlg::ShowFixture(int index) {
    const Fixture& fixture = m_patch.Fixtures().at(index);
    m_name->ChangeValue(wxString::FromUTF8(fixture.name));
    m_type->SetStringSelection(wxString::FromUTF8(fixture.type));
    m_start->SetValue(fixture.start);
}

// Success passes an empty text, which clears the message of an earlier refusal.
void dxPatchDlg::ShowResult(const PatchResult& result) {
    ShowProblem(result.Ok() ? std::string() : result.message);
}

void dxPatchDlg::ShowProblem(const std::string& text) {
    auto* problem = FindWindow(kProblemId);
    problem->SetLabel(wxString::FromUTF8(text));
    GetSizer()->Layout();
}

// A new fixture proposes the channel after itself for the next one.
void dxPatchDlg::OnAdd() {
    Fixture fixture = FieldsFixture();
    PatchResult result = m_patch.Add(fixture);
    ShowResult(result);
    if (!result.Ok())
        return;
    // Counts on Add having put the new fixture last.
    FillTable(static_cast<int>(m_patch.Fixtures().size()) - 1);
    const FixtureType* type = m_patch.FindType(fixture.type);
    // Has to follow FillTable, because selecting the new row loads that fixture's own start into
    // the field. Start 10 with a footprint of 4 proposes 14; start 509 would give 513, past the
    // last channel, so the field keeps 509.
    int next = fixture.start + (type ? type->Footprint() : 1);
    if (next <= kLastChannel)
        m_start->SetValue(next);
}

void dxPatchDlg::OnChange() {
    int index = SelectedFixture();
    if (index < 0)
        return;
    // A refused change leaves the table and the typed fields as they are, with the reason shown
    // below.
    PatchResult result = m_patch.Replace(index, FieldsFixture());
    ShowResult(result);
    if (result.Ok())
        FillTable(index);
}

void dxPatchDlg::OnRemove() {
    int index = SelectedFixture();
    if (index < 0)
        return;
    m_patch.Remove(index);
    ShowProblem(std::string());
    int count = static_cast<int>(m_patch.Fixtures().size());
    // Selects the fixture that moved up into the gap, or the new last one: removing index 2 of 3
    // leaves 2, so row 1 is selected. Removing the only fixture gives -1, no selection.
    FillTable(index < count ? index : count - 1);
}

void dxPatchDlg::OnMove(int by) {
    int index = SelectedFixture();
    int to = index + by;
    // The index needs its own test: with nothing selected it is -1, and moving down would make to
    // 0, which looks like a valid row.
    if (index < 0 || to < 0 || to >= static_cast<int>(m_patch.Fixtures().size()))
        return;
    m_patch.Reorder(index, to);
    FillTable(to);
}

void dxPatchDlg::OnImport() {
    std::string path = m_askers.definitionFile();
    if (path.empty())
        return;
    // Empty covers a cancel as well as a failure. ImportType has already shown the reason for a
    // failure, so nothing is cleared here.
    std::string type = ImportType(path);
    if (!type.empty()) {
        // Rebuilds the choice so that it lists the new type, and selects it ready for Add or
        // Change.
        FillTypes(type);
        ShowProblem(std::string());
    }
}

// The dialog works on its own copy of the table; the caller reads the result back through
// GetFineTable.
void dxPatchDlg::SetFineTable(const Mask16Table& table) {
    m_fineTable = table;
    FindWindow(kFineId)->Enable();
}

// Every fixture of the selected one's type at once: the patch says where
// each of them has its fine bytes.
void dxPatchDlg::OnFineChannels() {
    int index = SelectedFixture();
    if (index < 0)
        return;
    // A reference into m_patch, valid here because nothing in this handler changes the fixtures.
    const std::string& type = m_patch.Fixtures()[index].type;
    Mask16Table table = WithFineChannels(m_patch, type, m_fineTable);
    if (table == m_fineTable) {
        ShowProblem(wxString::Format(_("%s has no fine channels to put into the 16-bit table"),
                                     wxString::FromUTF8(type))
                        .utf8_string());
        return;
    }
    m_fineTable = table;
    ShowProblem(wxString::Format(_("The fine channels of every %s are in the 16-bit table"),
                                 wxString::FromUTF8(type))
                    .utf8_string());
}

// The mode becomes a type named after the fixture and the mode; importing
// the same mode again finds the type already there. Empty when nothing was
// imported, with the reason shown unless the user cancelled.
std::string dxPatchDlg::ImportType(const std::string& path) {
    OflDefinition definition;
    std::string error;
    if (!ReadOflFile(path, definition, error)) {
        ShowProblem(error);
        return {};
    }
    std::vector<std::string> modes = definition.ModeNames();
    int chosen = m_askers.mode(definition.FixtureName(), modes);
    // Catches the -1 of a cancel and any index a replaced asker might return out of range. With no
    // modes at all, every index is rejected.
    if (chosen < 0 || chosen >= static_cast<int>(modes.size()))
        return {};
    OflMode mode;
    if (!definition.ReadMode(modes[chosen], mode, error)) {
        ShowProblem(error);
        return {};
    }
    // For example, fixture "Spot" with mode "8ch" becomes the type "Spot 8ch".
    FixtureType type = FixtureTypeFromOfl(definition.FixtureName() + " " + mode.name, mode);
    const FixtureType* known = m_patch.FindType(type.name);
    // The whole type is compared, not just its name. One with the same name but other contents
    // goes on to AddType, whose result decides.
    if (known && *known == type)
        return type.name;
    PatchResult result = m_patch.AddType(type);
    ShowResult(result);
    return result.Ok() ? type.name : std::string();
}
