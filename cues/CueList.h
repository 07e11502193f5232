// One cuelist on screen: a report list with a row per used step slot. The
// steps themselves live in the show's CueSlots; the list follows every change
// made there, whoever makes it, so rows and slots never disagree.
#pragma once

#include "CueRowOrder.h"
#include "CueSlots.h"

#include <functional>
#include <string>
#include <vector>
#include <wx/listctrl.h>

class dxCueList : public wxListCtrl, public CueSlotsObserver {
public:
    // slots must outlive the list.
    dxCueList(wxWindow* parent, wxWindowID id, CueSlots& slots,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxLC_REPORT | wxBORDER_SUNKEN);
    ~dxCueList() override;

    StepTime GetFade(int slot) const { return m_slots.GetFade(slot); }
    StepTime GetDuration(int slot) const { return m_slots.GetDuration(slot); }
    const DmxLevels* GetLevels(int slot) const { return m_slots.GetLevels(slot); }
    int NextFreeSlot() const { return m_slots.NextFreeSlot(); }

    // Slot of the first selected row, -1 when none is selected.
    int SelectedStep() const;
    // Makes the slot's row the only selected one, as a click on it does;
    // -1 clears the selection.
    void SelectStep(int slot);
    // Makes the rows of these slots the selected ones, the first focused.
    void SelectSteps(const std::vector<int>& slots);

    // Marks the row of the step being previewed; -1 marks none.
    void MarkPlayingStep(int slot);
    // Slots of all selected rows, in row order.
    std::vector<int> SelectedSteps() const;

    // The rows' slots in row order, and the rows put back into such an order
    // (rows follow insertion, so an undone delete must not re-sort them).
    std::vector<int> RowSlots() const { return m_rows.Slots(); }
    void SetRowOrder(const std::vector<int>& slots);
    // Selected rows dragged with the mouse are dropped before the row of a
    // slot, or after the last row (-1); what that does is drop's to decide.
    using DropSteps = std::function<void(int beforeSlot)>;
    void SetDropHandler(DropSteps drop);

    // The steps' notes, index slot; a slot beyond the end has none. The
    // first call adds the Note column after the step's own columns; the
    // list shows these notes until they are set again.
    void SetNotes(const std::vector<std::string>& notesBySlot);
    bool ShowsNotes() const { return m_noteColumn >= 0; }

private:
    void OnStepPut(int slot, const CueStep& step) override;
    void OnStepDeleted(int slot) override;

    long FindRow(int slot) const { return m_rows.RowOf(slot); }
    void InsertRow(long row, int slot, const CueStep& step);
    void FillRow(long row, int slot, const CueStep& step);
    void OnBeginDrag(wxListEvent& event);
    void OnDragEnd(wxMouseEvent& event);
    void OnDragLost(wxMouseCaptureLostEvent& event);
    void EndDrag();
    int SlotBefore(const wxPoint& point) const;
    wxString NoteText(int slot) const;

    CueSlots& m_slots;
    CueRowOrder m_rows;
    int m_playingSlot = -1;
    DropSteps m_drop;
    std::vector<std::string> m_notes;
    int m_noteColumn = -1;
};
