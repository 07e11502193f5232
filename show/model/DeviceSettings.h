// The controller's option bytes and tables as the show carries them. The
// field order is the controller's own declaration order; where each field
// lives in the show image is the image codec's business.
#pragma once

#include <array>
#include <cstdint>

struct DeviceSettings {
    std::uint8_t mergeMode;
    std::uint8_t storeDisable;
    std::uint8_t startup;
    std::uint8_t operationMode;
    std::uint8_t fadeTable;
    std::uint8_t operatingMode;
    std::uint8_t reserved6; // carried unchanged from image to image
    std::uint8_t intensityMasterMode;
    std::uint8_t upDownPlayback;
    std::uint8_t maskPresent; // set only by Show::LoadMask
    std::uint8_t masterEnable;
    std::uint8_t offKey;
    std::uint8_t upKey;
    std::uint8_t downKey;
    std::uint8_t storeKey;
    std::uint8_t flashButtonsEnabled;
    std::array<std::int32_t, 32> groups;
    std::array<std::int32_t, 32> switchTimes;
    std::uint32_t switchModeBits;
};

// All zero, flash buttons on, group i = i, switch delay 5 everywhere.
DeviceSettings DefaultDeviceSettings();
