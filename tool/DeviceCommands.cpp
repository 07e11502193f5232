#include "DeviceCommands.h"

#include "SettingsFile.h"
#include "Show.h"
#include "ShowFile.h"
#include "ShowImage.h"
#include "ToolResult.h"
#include "UsbDevice.h"

#include <cstdio>
#include <memory>

namespace {

std::string ConnectFailure(const dxUsbDevice& device, ConnectResult result) {
    switch (result) {
    case ConnectResult::Connected:
        break;
    case ConnectResult::NotFound:
        return _("no controller found");
    case ConnectResult::NoAccess:
        return _("a controller is attached, but this user may not open it "
                 "(USB device 1781:0b42 needs a udev rule granting access)");
    case ConnectResult::OpenFailed:
        return Substituted(_("cannot open the controller (code %s)"),
                           {std::to_string(device.LastOpenCode())});
    case ConnectResult::NoAnswer:
        return _("the controller does not answer");
    }
    return {};
}

// Connect says why it failed, so a refusal is told from an absent controller
// without opening the device twice.
bool Connect(dxUsbDevice& device, std::string& error) {
    ConnectResult result = device.Connect(dxUsbDevice::kVendorId, dxUsbDevice::kProductId, 0);
    error = ConnectFailure(device, result);
    return result == ConnectResult::Connected;
}

// Its two lines, for scripts, are English in every language.
int RunInfo() {
    dxUsbDevice device;
    std::string error;
    if (!Connect(device, error))
        return Failed(error);
    // The text needs 11 characters: 0x, eight hex digits and the terminating null.
    char base[16];
    std::snprintf(base, sizeof base, "0x%08X", static_cast<unsigned>(device.ImageBase()));
    PrintOut("image base " + std::string(base) + "\nversion " + device.VersionText() + "\n");
    return kSuccess;
}

int RunImport(const std::string& path) {
    dxUsbDevice device;
    std::string error;
    if (!Connect(device, error))
        return Failed(error);
    auto image = std::make_unique<ShowImage>();
    if (!device.ReadImage(image->data(), kImageSize))
        return Failed(_("reading the show from the controller failed"));
    if (!WriteSettingsFile(path, *image, error))
        return Failed(error);
    return kSuccess;
}

// Like the editor, sends the image built from the show the file holds, in
// either form, so a show the controller cannot take is refused before
// anything is sent.
int RunExport(const std::string& path) {
    std::string error;
    auto show = std::make_unique<Show>();
    if (!ReadShowFile(path, *show, error))
        return Failed(error);
    auto image = std::make_unique<ShowImage>();
    BuildResult built = BuildImage(*show, image->data());
    if (!built)
        return Failed(StepLimitMessage(built.limit));
    dxUsbDevice device;
    if (!Connect(device, error))
        return Failed(error);
    if (!device.WriteImage(image->data(), kImageSize))
        return Failed(_("writing the show to the controller failed"));
    return kSuccess;
}

} // namespace

int RunDevice(const std::vector<std::string>& args) {
    std::string sub = args.empty() ? "" : args[0];
    if (sub == "info" && args.size() == 1)
        return RunInfo();
    if (sub == "import" && args.size() == 3 && args[1] == "-o")
        return RunImport(args[2]);
    if (sub == "export" && args.size() == 2 && args[1][0] != '-')
        return RunExport(args[1]);
    return Usage(_("device takes info, import -o SHOW.rvz or export SHOW.rvz"));
}
