#include "UndoHistory.h"

#include <wx/menu.h>
#include <wx/translation.h>

// The toolkit's Redo label comes from its own catalogue, in the user's
// language; its letter gives way to the Edit menu's own Redo letter.
void dxUndoHistory::SetMenuStrings() {
    wxCommandProcessor::SetMenuStrings();
    wxMenu* menu = GetEditMenu();
    if (!menu || !menu->FindItem(wxID_REDO))
        return;
    const wxString toolkitRedo = wxGetTranslation("&Redo");
    wxString label = GetRedoMenuLabel();
    if (label.StartsWith(toolkitRedo))
        label = _("R&edo") + label.Mid(toolkitRedo.length());
    menu->SetLabel(wxID_REDO, label);
}
