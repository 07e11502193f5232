// A UsbAccess whose controller is a function of the test: every bulk write is
// answered by what `answer` returns for it, and everything sent is recorded.
#pragma once

#include "UsbAccess.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A frame as it goes over the pipes: length, command, payload.
inline Bytes Frame(std::uint16_t command, const Bytes& payload = {}) {
    // The length counts the 4 header bytes too, and both words go low byte first: Frame(0x300, {7,
    // 8}) is 06 00 00 03 07 08.
    std::size_t length = payload.size() + 4;
    Bytes frame = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                   static_cast<std::uint8_t>(command), static_cast<std::uint8_t>(command >> 8)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// A reply is a frame with 0x4000 set in its command word, so 0x300 is answered by 0x4300.
inline Bytes Reply(std::uint16_t command, const Bytes& payload = {}) {
    return Frame(command | 0x4000, payload);
}

// Needs a frame of at least 4 bytes, and leaves the reply bit in place.
inline std::uint16_t CommandOf(const Bytes& frame) {
    return static_cast<std::uint16_t>(frame[2] | frame[3] << 8);
}

// WritePipe asks answer for the reply and keeps it, and the next ReadPipe hands it out once. The
// fields above the methods choose which step fails, and the ones under "What happened" let a test
// check the result.
class ScriptedUsb : public UsbAccess {
public:
    // The two handles differ, so passing one where the other belongs has no effect or fails.
    static constexpr int kDevice = 7;
    static constexpr int kInterface = 3;

    // How the opening steps go.
    UsbOpenResult openResult = UsbOpenResult::Opened;
    bool initializes = true;
    bool knowsSpeed = true;
    bool readsSettings = true;
    std::vector<UsbPipe> endpoints = {{UsbPipeType::Bulk, 0x02}, {UsbPipeType::Bulk, 0x81}};
    // Indexes into endpoints whose query fails.
    std::set<int> failingPipeQueries;

    // The controller: a reply for each request, or nothing for a read that fails.
    std::function<std::optional<Bytes>(const Bytes& request)> answer = [](const Bytes& request) {
        return std::optional<Bytes>(Reply(CommandOf(request)));
    };
    bool writesFail = false;
    bool controlFails = false;

    // What happened.
    int openCalls = 0;
    // This and claims go up and down, so 0 means that everything was given back and a negative
    // number that something was released twice.
    int openDevices = 0;
    int claims = 0;
    std::vector<Bytes> requests;
    std::vector<UsbSetup> controls;
    // The last time-out set for each pipe, in milliseconds.
    std::map<std::uint8_t, unsigned> timeouts;
    std::set<std::uint8_t> writePipes, readPipes;
    int reads = 0;

    UsbOpenResult OpenDevice(std::uint16_t, std::uint16_t, int, int& deviceHandle) override {
        ++openCalls;
        // The handle is cleared before the outcome is known, so a failed open leaves no old handle
        // with the caller.
        deviceHandle = kNoHandle;
        if (openResult != UsbOpenResult::Opened)
            return openResult;
        ++openDevices;
        deviceHandle = kDevice;
        return openResult;
    }
    void CloseDevice(int deviceHandle) override {
        if (deviceHandle == kDevice)
            --openDevices;
    }
    bool Initialize(int deviceHandle, int& interfaceHandle) override {
        interfaceHandle = kNoHandle;
        if (deviceHandle != kDevice || !initializes)
            return false;
        ++claims;
        interfaceHandle = kInterface;
        return true;
    }
    void Free(int interfaceHandle) override {
        if (interfaceHandle == kInterface)
            --claims;
    }
    bool QueryDeviceSpeed(int interfaceHandle, int& speed) override {
        speed = 2;
        return IsOpen(interfaceHandle) && knowsSpeed;
    }
    bool QueryInterfaceSettings(int interfaceHandle, int& endpointCount) override {
        endpointCount = static_cast<int>(endpoints.size());
        return IsOpen(interfaceHandle) && readsSettings;
    }
    bool QueryPipe(int interfaceHandle, int endpointIndex, UsbPipe& pipe) override {
        // A failing query leaves the caller's pipe untouched.
        if (!IsOpen(interfaceHandle) || failingPipeQueries.count(endpointIndex))
            return false;
        pipe = endpoints.at(endpointIndex);
        return true;
    }
    bool SetPipeTimeout(int interfaceHandle, std::uint8_t pipeId, unsigned milliseconds) override {
        timeouts[pipeId] = milliseconds;
        return IsOpen(interfaceHandle);
    }
    bool WritePipe(int interfaceHandle, std::uint8_t pipeId, const std::uint8_t* buffer, int length,
                   int& transferred) override {
        transferred = 0;
        // A refused write is neither recorded nor answered.
        if (!IsOpen(interfaceHandle) || writesFail)
            return false;
        writePipes.insert(pipeId);
        // The request is recorded before answer runs, so a handler that looks at requests finds it
        // there.
        requests.emplace_back(buffer, buffer + length);
        // Replaces a reply that was never read.
        m_pending = answer(requests.back());
        transferred = length;
        return true;
    }
    // A reply larger than the read overflows it, as on a real bulk pipe.
    bool ReadPipe(int interfaceHandle, std::uint8_t pipeId, std::uint8_t* buffer, int length,
                  int& transferred) override {
        transferred = 0;
        // Failed reads count as well, which lets a test see the drain reads after a failure.
        ++reads;
        readPipes.insert(pipeId);
        std::optional<Bytes> reply = std::move(m_pending);
        // Moving from an optional leaves it holding a value, so without the reset a second read
        // would find a reply again. A reply that is too large is used up too.
        m_pending.reset();
        if (!IsOpen(interfaceHandle) || !reply || static_cast<int>(reply->size()) > length)
            return false;
        std::copy(reply->begin(), reply->end(), buffer);
        transferred = static_cast<int>(reply->size());
        return true;
    }
    bool ControlTransfer(int interfaceHandle, const UsbSetup& setup) override {
        if (!IsOpen(interfaceHandle))
            return false;
        // Recorded even when controlFails makes the transfer fail.
        controls.push_back(setup);
        return !controlFails;
    }

private:
    // The right handle is not enough: after Free the interface counts as closed.
    bool IsOpen(int interfaceHandle) const { return interfaceHandle == kInterface && claims > 0; }

    std::optional<Bytes> m_pending;
};
