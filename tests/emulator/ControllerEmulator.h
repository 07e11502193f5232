// An RV860ZE controller on an emulated USB bus: a umockdev testbed holds the
// device in its fake sysfs, and the usbdevfs ioctls of any program that opens
// it reach this object, so unmodified libusb code talks to ControllerModel.
//
// Programs using libusb against it must run with
// LD_PRELOAD=libumockdev-preload.so.0 and UMOCKDEV_DIR=Directory(); in this
// process that means calling RunUnderUmockdevPreload first. Close every
// client before the emulator goes: a client whose device server vanishes is
// aborted by the preload library.
#pragma once

#include "ControllerModel.h"

#include <memory>
#include <mutex>
#include <string>

class ControllerEmulator {
public:
    static constexpr std::uint32_t kDefaultImageBase = 0x00020000;

    // Starts with the controller plugged in.
    explicit ControllerEmulator(std::uint32_t imageBase = kDefaultImageBase);
    ~ControllerEmulator();
    ControllerEmulator(const ControllerEmulator&) = delete;
    ControllerEmulator& operator=(const ControllerEmulator&) = delete;

    // The testbed's root, for UMOCKDEV_DIR.
    const std::string& Directory() const;

    // Unplugging ends every transfer in flight (-ESHUTDOWN) and fails every
    // later ioctl on the old device (ENODEV); the Unplug fault does the same
    // as its request arrives. A re-plugged controller gets a new device
    // address and keeps its memory.
    void Plug();
    void Unplug();
    bool IsPlugged() const;

    // Runs f on the controller while no request is being answered.
    template <class F> auto Access(F&& f) {
        std::lock_guard<std::mutex> lock(Mutex());
        return f(Model());
    }

private:
    class Server;

    std::mutex& Mutex();
    ControllerModel& Model();

    std::unique_ptr<Server> m_server;
};
