/*
 * Builds the settings of a new show, zeroing every field first.
 */
#include "DeviceSettings.h"

DeviceSettings DefaultDeviceSettings() {
    DeviceSettings s{};
    s.flashButtonsEnabled = 1;
    for (int i = 0; i < 32; ++i) {
        s.groups[i] = i;
        s.switchTimes[i] = 5;
    }
    return s;
}
