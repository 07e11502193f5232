// A pane that shows the 512 levels of one DMX universe as a grid of cells:
// a bar for the level, a frame that tells whether the channel is selected,
// the channel number and the level in percent. Changes only flag channels;
// a timer repaints the flagged cells, so a burst of changes is drawn once.
#pragma once

#include "CellImages.h"
#include "ChannelLabel.h"
#include "ChannelState.h"

#include <vector>
#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

class dxChannelDisplay : public wxWindow {
public:
    static constexpr int kCellWidth = 32;
    static constexpr int kCellHeight = 64;
    static constexpr int kTopBand = 16;
    static constexpr int kRefreshTimerId = 6000;
    static constexpr int kRefreshPeriodMs = 50;

    enum DragState : int { Idle = 0, LeftPressed = 1, LeftDragging = 2, RightDragging = 3 };

    dxChannelDisplay(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);
    ~dxChannelDisplay() override;

    const DmxLevels& GetLevels() const { return m_channels.m_levels; }
    // Flags the channels whose level changes; selections stay.
    void SetLevels(const DmxLevels& levels);
    // Without a source nothing changes.
    void SetLevels(const DmxLevels* levels);
    // All levels 0, nothing selected, everything redrawn.
    void ClearLevels();
    // How often flagged cells are repainted; a pane that plays frames keeps
    // up with them.
    void SetRefreshPeriod(int ms) { m_refreshTimer.Start(ms); }

    // The patch as the cells show it, index 0 for channel 1; channels past
    // the end of labels are unpatched. A patched channel names its fixture
    // and channel in the tooltip of its cell, and a fixture's first channel
    // carries a mark at its left that starts the group.
    void SetChannelLabels(std::vector<ChannelLabel> labels);
    const std::vector<ChannelLabel>& ChannelLabels() const { return m_labels; }
    // What the tooltip of channel (1-based) says; empty when unpatched.
    wxString LabelText(int channel) const;

    // The channel (1-based) under a client point, 0 outside the grid; above
    // 512 for the empty cells after the last channel.
    int ChannelAt(int x, int y) const;

    // The level as a cell shows it: percent without the sign, nothing for 0.
    static wxString PercentText(int level);

    // What the gestures mean; the plain display shows levels it is given
    // and ignores them.
    virtual void SelectChannel(int channel, int mode);
    virtual void AdjustSelected(int delta);

    const std::array<std::uint8_t, kChannelCount>& ChannelFlags() const {
        return m_channels.m_channelFlags;
    }

protected:
    ChannelState m_channels;

private:
    struct Grid {
        int columns;
        int rows;
        int position; // index of the channel in the top-left cell
    };
    Grid CurrentGrid() const;
    // The position of the last row that still shows a channel, 0 for a
    // window without cells.
    static int LastPosition(const Grid& grid);
    void ResetScrollbar(const Grid& grid);
    // Moves the grid to position (limited to the reachable ones) and the
    // scrollbar with it.
    void ScrollTo(int position);
    void DrawCell(wxDC& dc, int index, int x, int y);
    void DrawCentred(wxDC& dc, const wxBitmap& text, int centreX, int y);
    void DrawFixtureStart(wxDC& dc, int x, int y);
    void FollowHover(int x, int y);

    void OnFocusChange(wxFocusEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnLeftUp(const wxMouseEvent& event);
    void OnDragMotion(const wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnWheel(const wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnRefreshTimer(wxTimerEvent& event);

    void Capture();
    void ReleaseCapture();

    wxBitmap m_frameImage;
    wxBitmap m_selectedFrameImage;
    wxBitmap m_barImage;
    CellImages m_cellImages;
    std::vector<ChannelLabel> m_labels;
    int m_tipChannel = 0; // the channel whose text the tooltip holds, 0 for none
    wxTimer m_refreshTimer;
    // The index of the channel in the top-left cell: painting, clicks and the
    // refresh timer all read it here, and the scrollbar follows it.
    int m_position = 0;
    int m_wheelRotation = 0; // what is left of the wheel below one notch
    int m_dragState = Idle;
    wxPoint m_lastMouse{0, 0};

    wxDECLARE_EVENT_TABLE();
};
