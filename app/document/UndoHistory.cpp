#include "UndoHistory.h"

#include <iterator>
#include <wx/menu.h>

namespace {
const char kToolkitRedo[] = "&Redo";
const char kOwnRedo[] = "R&edo";
} // namespace

void dxUndoHistory::SetMenuStrings() {
    wxCommandProcessor::SetMenuStrings();
    wxMenu* menu = GetEditMenu();
    if (!menu || !menu->FindItem(wxID_REDO))
        return;
    wxString label = GetRedoMenuLabel();
    if (label.StartsWith(kToolkitRedo))
        label = kOwnRedo + label.Mid(std::size(kToolkitRedo) - 1);
    menu->SetLabel(wxID_REDO, label);
}
