// The frame's event table, which takes every command that no room binds
// itself to its handler.

#include "CommandIds.h"
#include "EditorFrame.h"

wxBEGIN_EVENT_TABLE(dxEditorFrame, wxFrame)
    EVT_MENU(wxID_EXIT, dxEditorFrame::OnExit)
    EVT_CLOSE(dxEditorFrame::OnClose)
    EVT_AUINOTEBOOK_PAGE_CHANGED(kIdCueNotebook, dxEditorFrame::OnPageChanged)
    wxDECLARE_EVENT_TABLE_ENTRY(wxEVT_LIST_ITEM_SELECTED, kIdFirstCueList, kIdLastCueList,
                                wxListEventHandler(dxEditorFrame::OnStepSelected), nullptr),
wxEND_EVENT_TABLE()
