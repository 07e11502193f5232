/*
 * Carries out the Patch and Name Cuelist commands and passes the document's labels on to the
 * workspace and the window. The commands only hand their change to EditLabels and refresh nothing
 * themselves; the display follows through the listener that BindCommands registers, so that must
 * run before changes can show.
 */
#include "LabelsController.h"

#include "CommandIds.h"
#include "CueWorkspace.h"
#include "PatchChannelNames.h"
#include "ShowDocument.h"

#include <wx/textdlg.h>
#include <wx/translation.h>

namespace {

// name goes in as the text offered and comes back changed only on OK; a cancel leaves it as it
// was.
bool AskNameWithDialog(wxWindow* parent, const wxString& caption, wxString& name) {
    wxTextEntryDialog dialog(parent, wxString::Format(_("Name of %s:"), caption), _("Name Cuelist"),
                             name);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetValue();
    return true;
}

// A fixture's channels in order; a slot its type leaves unused is named
// by the fixture alone.
std::vector<ChannelLabel> ChannelLabelsOf(const Patch& patch) {
    std::vector<std::optional<PatchedChannel>> map = patch.ChannelMap();
    std::vector<ChannelLabel> labels(map.size());
    for (std::size_t i = 0; i < map.size(); ++i) {
        // An unpatched channel keeps its empty label, so that an index still stands for its
        // channel.
        if (!map[i])
            continue;
        labels[i].fixture = patch.Fixtures()[map[i]->fixture].name;
        labels[i].channel = map[i]->details->name;
        labels[i].startsFixture = map[i]->channel == 0;
    }
    // Only the unpatched tail is dropped. With channels 1 to 3 and 6 patched, six labels remain, 4
    // and 5 of them empty.
    while (!labels.empty() && !labels.back().Patched())
        labels.pop_back();
    return labels;
}

} // namespace

dxLabelsController::dxLabelsController(dxLabelsWindow& window, dxShowDocument& document,
                                       dxCueWorkspace& cues)
    : m_window(window), m_document(document), m_cues(cues),
      m_askName([this](const wxString& caption, wxString& name) {
          // The parent is asked for when the dialog opens, not at construction.
          return AskNameWithDialog(m_window.DialogParent(), caption, name);
      }) {}

void dxLabelsController::BindCommands(wxEvtHandler& frame) {
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { EditPatch(); }, kIdPatch);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { NameCueList(); }, kIdNameCuelist);
    frame.Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) { event.Enable(m_cues.SelectedCueList() >= 0); },
        kIdNameCuelist);
    // The listener captures this, so the controller must not be destroyed while the document can
    // still call it. The direct call after it shows the labels that are already there.
    m_document.SetLabelsListener([this] { FollowLabels(); });
    FollowLabels();
}

void dxLabelsController::EditPatch() {
    dxPatchDlg dialog(m_window.DialogParent(), m_document.Labels().m_patch, m_patchAskers);
    dialog.SetFineTable(m_document.Show().m_mask16);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Both writes belong inside the callback: the fine table is not part of the labels, and
    // written outside it would fall out of the undo entry.
    m_document.EditLabels("Patch", [&](ShowLabels& labels) {
        labels.m_patch = dialog.GetPatch();
        m_document.Show().m_mask16 = dialog.GetFineTable();
    });
}

void dxLabelsController::NameCueList() {
    int cueList = m_cues.SelectedCueList();
    // The menu item is disabled without a selected cuelist, but a direct call can still arrive
    // here with none.
    if (cueList < 0)
        return;
    wxString name = wxString::FromUTF8(m_document.Labels().CueListName(cueList));
    // The question shows the page's caption, while the text field starts with the stored name.
    if (!m_askName(m_cues.CueListName(cueList), name))
        return;
    // Blanks at both ends go, so a name of blanks alone becomes empty and takes the name away.
    std::string named = name.Strip(wxString::both).utf8_string();
    m_document.EditLabels("Name Cuelist",
                          [&](ShowLabels& labels) { labels.SetCueListName(cueList, named); });
}

std::vector<int> dxLabelsController::IntensityChannelsOf(int fixture) const {
    const Patch& patch = m_document.Labels().m_patch;
    // Numbers typed on the keypad start at 1 and the patch's indexes at 0: with four fixtures, 1
    // to 4 pass and become 0 to 3, while 0 and 5 give an empty list.
    if (fixture < 1 || fixture > static_cast<int>(patch.Fixtures().size()))
        return {};
    return patch.IntensityChannels(fixture - 1);
}

void dxLabelsController::FollowLabels() {
    const ShowLabels& labels = m_document.Labels();
    // The workspace, the channel panes and the legend are all refreshed from the same labels,
    // whichever part of them changed.
    m_cues.FollowLabels(labels);
    m_window.ShowChannelLabels(ChannelLabelsOf(labels.m_patch));
    m_window.ShowChannelNames(PatchChannelNames(labels.m_patch));
}
