// The status bar of the editor's window: its fields by name, and the one
// place that writes them. The device field is written from a value, so that
// what to show next is decided from that value (by dxDeviceController),
// never from the text.
#pragma once

#include <array>
#include <wx/string.h>

class wxFrame;
class wxStaticText;

enum class StatusField {
    kMessage,   // the keys typed so far, or what the last command did
    kDevice,    // the controller link or the transfer under way
    kStepTotal, // the steps the show takes against what an image holds
    kPreview,   // what the preview and the OLA output do
    kInput,     // how the OLA input fares; there only while the input is on
};

enum class DeviceStatus {
    kNoDeviceFound, // none was ever there, or it may not be opened again
    kConnected,
    kNoAccess, // one is there but may not be opened
    kNoDevice, // the one that was there went
    kImport,
    kExport,
    kBackup,
    kFailed,
};

wxString DeviceStatusText(DeviceStatus status);

// The fields the device rooms write.
class dxDeviceStatusBar {
public:
    virtual void ShowDevice(DeviceStatus status) = 0;
    // The OLA input's field; empty while the input is off.
    virtual void ShowInput(const wxString& text) = 0;

protected:
    ~dxDeviceStatusBar() = default;
};

class dxStatusFields : public dxDeviceStatusBar {
public:
    explicit dxStatusFields(wxFrame& frame) : m_frame(frame) {}
    dxStatusFields(const dxStatusFields&) = delete;
    dxStatusFields& operator=(const dxStatusFields&) = delete;

    // Makes the frame's status bar with its fields.
    void Create();

    void Show(StatusField field, const wxString& text);
    // For a field written many times a second with the same text mostly.
    void ShowIfChanged(StatusField field, const wxString& text);
    // A status that names a transfer is drawn at once: the transfer holds
    // the window's thread before the bar would be drawn again.
    void ShowDevice(DeviceStatus status) override;
    // Red once the show takes more steps than an image holds.
    void ShowStepTotal(int steps, int most);
    // The input's field comes with its first text and goes with an empty
    // one; written only when the text changes.
    void ShowInput(const wxString& text) override;

private:
    static constexpr std::size_t kFieldCount = 5;

    // The fields there are, the input's among them or not.
    void SetFields(std::size_t count);
    void PlaceStepTotal();

    wxFrame& m_frame;
    std::array<wxString, kFieldCount> m_shown;
    // The label sits over the step total's field so that it can take its
    // own colour; the field keeps the same text for anything that reads the
    // status bar.
    wxStaticText* m_stepTotal = nullptr;
};
