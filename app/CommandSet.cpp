// The frame's event table, which takes every command that no room binds
// itself to its handler.

#include "CommandIds.h"
#include "EditorFrame.h"

wxBEGIN_EVENT_TABLE(dxEditorFrame, wxFrame)
    EVT_MENU(kIdViewTimeline, dxEditorFrame::OnViewTimeline)
    EVT_UPDATE_UI(kIdViewTimeline, dxEditorFrame::OnUpdateViewTimeline)
    EVT_MENU(wxID_EXIT, dxEditorFrame::OnExit)
    EVT_CLOSE(dxEditorFrame::OnClose)
    EVT_AUINOTEBOOK_PAGE_CHANGED(kIdCueNotebook, dxEditorFrame::OnPageChanged)
    EVT_MENU(kIdPreviewPlayPause, dxEditorFrame::OnPreviewPlayPause)
    EVT_MENU(kIdPreviewStop, dxEditorFrame::OnPreviewStop)
    EVT_MENU(kIdPreviewNextStep, dxEditorFrame::OnPreviewNextStep)
    EVT_MENU(kIdViewPreview, dxEditorFrame::OnViewPreview)
    EVT_MENU(kIdOutputToOla, dxEditorFrame::OnOutputToOla)
    EVT_UPDATE_UI(kIdOutputToOla, dxEditorFrame::OnUpdateOutputToOla)
    EVT_MENU(kIdOlaUniverse, dxEditorFrame::OnOlaUniverse)
    EVT_TIMER(kIdPreviewTimer, dxEditorFrame::OnPreviewTimer)
    wxDECLARE_EVENT_TABLE_ENTRY(wxEVT_LIST_ITEM_SELECTED, kIdFirstCueList, kIdLastCueList,
                                wxListEventHandler(dxEditorFrame::OnStepSelected), nullptr),
wxEND_EVENT_TABLE()
