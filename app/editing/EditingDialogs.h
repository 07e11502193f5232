// The step editing commands' dialogs as the window shows them.
#pragma once

#include "EditingWindow.h"

class wxWindow;

bool AskStepWithDialog(const dxStepProposal& proposal, dxStepAnswer& answer);
int ChooseCueListWithDialog(wxWindow* parent, const wxString& title, const wxString& message,
                            const wxArrayString& choices);
bool AskFineChannelsWithDialog(Mask16Table& table);
