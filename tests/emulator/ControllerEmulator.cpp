#include "ControllerEmulator.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <linux/ioctl.h>
#include <linux/usbdevice_fs.h>
#include <map>
#include <stdexcept>
#include <thread>
#include <umockdev.h>
#include <vector>

namespace {

constexpr char kHubPath[] = "/sys/devices/usb1";
constexpr char kDevicePath[] = "/sys/devices/usb1/1-1";
constexpr std::uint8_t kOutPipe = 0x02;
constexpr std::uint8_t kInPipe = 0x81;
constexpr int kPacketSize = 64;

// The root hub the controller hangs from.
constexpr char kHubDescriptors[] = "12010002090001406b1d0200020603020101" // device
                                   "09021900010100e000"                   // configuration
                                   "090400000109000000"                   // hub interface
                                   "0705810304000c";                      // interrupt IN

// The controller: vendor-specific interface 0 with bulk OUT 0x02 and bulk IN
// 0x81, 64-byte packets, full speed.
constexpr char kControllerDescriptors[] = "12010002000000408117420b000100000001" // device
                                          "090220000101008032" // configuration, 32 bytes
                                          "0904000002ff000000" // interface 0
                                          "07050202400000"     // bulk OUT 0x02
                                          "07058102400000";    // bulk IN 0x81

// A device as umockdev_testbed_add_from_string reads it.
std::string Record(const char* path, int devnum, const char* speed, const char* descriptors) {
    char record[1024];
    std::snprintf(record, sizeof record,
                  "P: %s\n"
                  "N: bus/usb/001/%03d\n"
                  "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DRIVER=usb\n"
                  "E: BUSNUM=001\nE: DEVNUM=%03d\nE: DEVNAME=/dev/bus/usb/001/%03d\n"
                  "A: busnum=1\\n\nA: devnum=%d\\n\nA: speed=%s\\n\n"
                  "A: bConfigurationValue=1\\n\n"
                  "H: descriptors=%s\n",
                  path + 4, devnum, devnum, devnum, devnum, speed, descriptors);
    return record;
}

void AddRecord(UMockdevTestbed* testbed, const std::string& record) {
    GError* error = nullptr;
    if (!umockdev_testbed_add_from_string(testbed, record.c_str(), &error)) {
        std::string message = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error("cannot add emulated device: " + message);
    }
}

usbdevfs_urb* UrbOf(UMockdevIoctlData* data) {
    return reinterpret_cast<usbdevfs_urb*>(data->data);
}

std::uint8_t* BufferOf(UMockdevIoctlData* data) {
    return static_cast<std::uint8_t*>(UrbOf(data)->buffer);
}

void Finish(UMockdevIoctlData* urbData, int status, int actualLength) {
    usbdevfs_urb* urb = UrbOf(urbData);
    urb->status = status;
    urb->actual_length = actualLength;
}

} // namespace

// Serves the usbdevfs ioctls of every client that opened the controller. They
// arrive on umockdev's worker thread; the mutex also guards the model.
class ControllerEmulator::Server {
public:
    explicit Server(std::uint32_t imageBase);
    ~Server();

    const std::string& Directory() const { return m_directory; }
    void Plug();
    void Unplug();
    bool IsPlugged();

    std::mutex mutex;
    ControllerModel model;

private:
    // One opened file descriptor of the device. URBs hold references to the
    // client's URB structs, resolved into local copies that umockdev writes
    // back when the URB is reaped.
    struct Client {
        std::vector<UMockdevIoctlData*> waiting; // IN URBs without data yet
        std::deque<UMockdevIoctlData*> done;     // finished, to be reaped
    };

    static gboolean OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer self);
    static void OnClientGone(gpointer self, GObject* client);

    void HandleIoctl(UMockdevIoctlClient* client);
    Client& Track(UMockdevIoctlClient* client);
    void Forget(Client& state);
    bool IsCurrent(UMockdevIoctlClient* client) const;
    void Capabilities(UMockdevIoctlClient* client);
    void Claim(UMockdevIoctlClient* client, bool claim);
    void Submit(UMockdevIoctlClient* client, Client& state);
    bool SubmitTo(UMockdevIoctlData* urbData, Client& state);
    void Reap(UMockdevIoctlClient* client, Client& state);
    void Discard(UMockdevIoctlClient* client, Client& state);
    void DeliverReplies();
    void Deliver(UMockdevIoctlData* urbData);
    void PullOut();
    void ShutDownTransfers();
    void FinishRemoval();
    void WaitForClientsToGo();

    UMockdevTestbed* m_testbed = nullptr;
    UMockdevIoctlBase* m_handler = nullptr;
    std::string m_directory;
    std::map<UMockdevIoctlClient*, Client> m_clients;
    UMockdevIoctlClient* m_claimedBy = nullptr;
    std::deque<ControllerModel::Bytes> m_replies; // the IN pipe's byte stream, frame by frame
    std::deque<ControllerModel::Bytes> m_late;    // replies held back until a read times out
    std::string m_devnode;
    int m_devnum = 1;
    bool m_plugged = false;
    // Takes a pulled-out device off the testbed. Started under the mutex while
    // plugged, joined while unplugged, so the two never meet.
    std::thread m_removal;
};

ControllerEmulator::Server::Server(std::uint32_t imageBase) : model(imageBase) {
    m_testbed = umockdev_testbed_new();
    gchar* root = umockdev_testbed_get_root_dir(m_testbed);
    m_directory = root;
    g_free(root);
    m_handler = umockdev_ioctl_base_new();
    g_signal_connect(m_handler, "handle-ioctl", G_CALLBACK(OnIoctl), this);
    AddRecord(m_testbed, Record(kHubPath, 1, "480", kHubDescriptors));
}

ControllerEmulator::Server::~Server() {
    Unplug();
    WaitForClientsToGo();
    g_signal_handlers_disconnect_by_data(m_handler, this);
    g_clear_object(&m_testbed);
    g_clear_object(&m_handler);
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& [client, state] : m_clients) {
        g_object_weak_unref(G_OBJECT(client), OnClientGone, this);
        Forget(state);
    }
}

// A closed descriptor reaches umockdev's worker thread a moment later.
void ControllerEmulator::Server::WaitForClientsToGo() {
    for (int i = 0; i < 100; ++i) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (m_clients.empty())
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The ioctl handler must be attached before the device node exists, or a
// client could open it unserved.
void ControllerEmulator::Server::Plug() {
    FinishRemoval();
    std::string devnode;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (m_plugged)
            return;
        char node[32];
        std::snprintf(node, sizeof node, "/dev/bus/usb/001/%03d", ++m_devnum);
        m_devnode = devnode = node;
        m_replies.clear();
        m_plugged = true;
    }
    GError* error = nullptr;
    if (!umockdev_testbed_attach_ioctl(m_testbed, devnode.c_str(), m_handler, &error)) {
        g_clear_error(&error);
        throw std::runtime_error("cannot emulate the ioctls of " + devnode);
    }
    AddRecord(m_testbed, Record(kDevicePath, m_devnum, "12", kControllerDescriptors));
    umockdev_testbed_uevent(m_testbed, kDevicePath, "add");
}

void ControllerEmulator::Server::Unplug() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (m_plugged)
            PullOut();
    }
    FinishRemoval();
}

bool ControllerEmulator::Server::IsPlugged() {
    std::lock_guard<std::mutex> lock(mutex);
    return m_plugged;
}

// Also runs inside an ioctl, when a request has pulled the controller out:
// the old device fails at once, but the testbed is changed on a thread of its
// own rather than from umockdev's worker thread.
void ControllerEmulator::Server::PullOut() {
    m_plugged = false;
    ShutDownTransfers();
    FinishRemoval();
    m_removal = std::thread([this] {
        umockdev_testbed_uevent(m_testbed, kDevicePath, "remove");
        umockdev_testbed_remove_device(m_testbed, kDevicePath);
    });
}

void ControllerEmulator::Server::FinishRemoval() {
    if (m_removal.joinable())
        m_removal.join();
}

// Without this a pending read would only end with its time-out.
void ControllerEmulator::Server::ShutDownTransfers() {
    for (auto& [client, state] : m_clients) {
        for (UMockdevIoctlData* urbData : state.waiting) {
            Finish(urbData, -ESHUTDOWN, 0);
            state.done.push_back(urbData);
        }
        state.waiting.clear();
    }
    m_claimedBy = nullptr;
    m_replies.clear();
    m_late.clear();
}

gboolean ControllerEmulator::Server::OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client,
                                             gpointer self) {
    static_cast<Server*>(self)->HandleIoctl(client);
    return TRUE;
}

// The client object lives as long as its descriptor is open; its claim and
// its URBs die with it.
void ControllerEmulator::Server::OnClientGone(gpointer self, GObject* client) {
    Server& server = *static_cast<Server*>(self);
    std::lock_guard<std::mutex> lock(server.mutex);
    auto found = server.m_clients.find(reinterpret_cast<UMockdevIoctlClient*>(client));
    if (found == server.m_clients.end())
        return;
    server.Forget(found->second);
    server.m_clients.erase(found);
    if (server.m_claimedBy == reinterpret_cast<UMockdevIoctlClient*>(client))
        server.m_claimedBy = nullptr;
}

ControllerEmulator::Server::Client& ControllerEmulator::Server::Track(UMockdevIoctlClient* client) {
    auto [found, isNew] = m_clients.try_emplace(client);
    if (isNew)
        g_object_weak_ref(G_OBJECT(client), OnClientGone, this);
    return found->second;
}

void ControllerEmulator::Server::Forget(Client& state) {
    for (UMockdevIoctlData* urbData : state.waiting)
        g_object_unref(urbData);
    for (UMockdevIoctlData* urbData : state.done)
        g_object_unref(urbData);
    state.waiting.clear();
    state.done.clear();
}

bool ControllerEmulator::Server::IsCurrent(UMockdevIoctlClient* client) const {
    return m_plugged && m_devnode == umockdev_ioctl_client_get_devnode(client);
}

void ControllerEmulator::Server::HandleIoctl(UMockdevIoctlClient* client) {
    std::lock_guard<std::mutex> lock(mutex);
    Client& state = Track(client);
    gulong request = umockdev_ioctl_client_get_request(client);
    bool isReap = request == USBDEVFS_REAPURB || request == USBDEVFS_REAPURBNDELAY;
    if (isReap)
        return Reap(client, state);
    if (!IsCurrent(client))
        return umockdev_ioctl_client_complete(client, -1, ENODEV);
    switch (request) {
    case USBDEVFS_GET_CAPABILITIES:
        return Capabilities(client);
    case USBDEVFS_CLAIMINTERFACE:
        return Claim(client, true);
    case USBDEVFS_RELEASEINTERFACE:
        return Claim(client, false);
    case USBDEVFS_SUBMITURB:
        return Submit(client, state);
    case USBDEVFS_DISCARDURB:
        return Discard(client, state);
    default:
        return umockdev_ioctl_client_complete(client, -1, ENOTTY);
    }
}

void ControllerEmulator::Server::Capabilities(UMockdevIoctlClient* client) {
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    UMockdevIoctlData* caps = umockdev_ioctl_data_resolve(arg, 0, sizeof(guint32), nullptr);
    if (!caps)
        return umockdev_ioctl_client_complete(client, -1, EFAULT);
    *reinterpret_cast<guint32*>(caps->data) =
        USBDEVFS_CAP_BULK_CONTINUATION | USBDEVFS_CAP_NO_PACKET_SIZE_LIM |
        USBDEVFS_CAP_REAP_AFTER_DISCONNECT | USBDEVFS_CAP_ZERO_PACKET;
    g_object_unref(caps);
    umockdev_ioctl_client_complete(client, 0, 0);
}

// Claims are per descriptor, as in the kernel: a second program gets EBUSY.
void ControllerEmulator::Server::Claim(UMockdevIoctlClient* client, bool claim) {
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    UMockdevIoctlData* number = umockdev_ioctl_data_resolve(arg, 0, sizeof(unsigned), nullptr);
    if (!number)
        return umockdev_ioctl_client_complete(client, -1, EFAULT);
    unsigned interface = *reinterpret_cast<unsigned*>(number->data);
    g_object_unref(number);
    if (interface != 0)
        return umockdev_ioctl_client_complete(client, -1, EINVAL);
    if (claim && m_claimedBy && m_claimedBy != client)
        return umockdev_ioctl_client_complete(client, -1, EBUSY);
    if (!claim && m_claimedBy != client)
        return umockdev_ioctl_client_complete(client, -1, EINVAL);
    m_claimedBy = claim ? client : nullptr;
    umockdev_ioctl_client_complete(client, 0, 0);
}

void ControllerEmulator::Server::Submit(UMockdevIoctlClient* client, Client& state) {
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    UMockdevIoctlData* urbData = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_urb), nullptr);
    if (!urbData)
        return umockdev_ioctl_client_complete(client, -1, EFAULT);
    usbdevfs_urb* urb = UrbOf(urbData);
    if (urb->buffer_length > 0) {
        UMockdevIoctlData* buffer = umockdev_ioctl_data_resolve(
            urbData, offsetof(usbdevfs_urb, buffer), urb->buffer_length, nullptr);
        if (!buffer) {
            g_object_unref(urbData);
            return umockdev_ioctl_client_complete(client, -1, EFAULT);
        }
        g_object_unref(buffer); // urbData keeps it
    }
    if (!SubmitTo(urbData, state)) {
        g_object_unref(urbData);
        return umockdev_ioctl_client_complete(client, -1, EINVAL);
    }
    DeliverReplies();
    umockdev_ioctl_client_complete(client, 0, 0);
}

// Takes over urbData when it returns true.
bool ControllerEmulator::Server::SubmitTo(UMockdevIoctlData* urbData, Client& state) {
    usbdevfs_urb* urb = UrbOf(urbData);
    std::uint8_t* buffer = BufferOf(urbData);
    if (urb->type == USBDEVFS_URB_TYPE_CONTROL && urb->endpoint == 0) {
        if (urb->buffer_length < 8)
            return false;
        bool isVendorOut = buffer[0] == 0x40;
        std::uint16_t value = static_cast<std::uint16_t>(buffer[2] | buffer[3] << 8);
        bool accepted = isVendorOut && model.VendorRequest(buffer[1], value);
        Finish(urbData, accepted ? 0 : -EPIPE, 0);
        state.done.push_back(urbData);
        return true;
    }
    if (urb->type != USBDEVFS_URB_TYPE_BULK)
        return false;
    if (urb->endpoint == kOutPipe) {
        if (auto reply = model.Answer(buffer, urb->buffer_length))
            (model.TakeLate() ? m_late : m_replies).push_back(std::move(*reply));
        Finish(urbData, 0, urb->buffer_length);
        state.done.push_back(urbData);
        if (model.TakeUnplug())
            PullOut();
        return true;
    }
    if (urb->endpoint == kInPipe) {
        state.waiting.push_back(urbData);
        return true;
    }
    return false;
}

void ControllerEmulator::Server::DeliverReplies() {
    for (auto& [client, state] : m_clients) {
        while (!state.waiting.empty() && !m_replies.empty()) {
            UMockdevIoctlData* urbData = state.waiting.front();
            state.waiting.erase(state.waiting.begin());
            Deliver(urbData);
            state.done.push_back(urbData);
        }
    }
}

// Bulk IN is a byte stream cut into packets: a read that ends on a packet
// boundary takes what fits and leaves the rest; one that ends inside a packet
// overflows when the frame is longer.
void ControllerEmulator::Server::Deliver(UMockdevIoctlData* urbData) {
    ControllerModel::Bytes& reply = m_replies.front();
    int room = UrbOf(urbData)->buffer_length;
    int size = static_cast<int>(reply.size());
    int count = std::min(room, size);
    std::copy_n(reply.begin(), count, BufferOf(urbData));
    if (size > room && room % kPacketSize == 0) {
        reply.erase(reply.begin(), reply.begin() + count);
        return Finish(urbData, 0, count);
    }
    m_replies.pop_front();
    Finish(urbData, size > room ? -EOVERFLOW : 0, count);
}

void ControllerEmulator::Server::Reap(UMockdevIoctlClient* client, Client& state) {
    if (state.done.empty())
        return umockdev_ioctl_client_complete(client, -1, IsCurrent(client) ? EAGAIN : ENODEV);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    UMockdevIoctlData* slot = umockdev_ioctl_data_resolve(arg, 0, sizeof(void*), nullptr);
    if (!slot)
        return umockdev_ioctl_client_complete(client, -1, EFAULT);
    UMockdevIoctlData* urbData = state.done.front();
    state.done.pop_front();
    umockdev_ioctl_data_set_ptr(slot, 0, urbData);
    g_object_unref(slot);
    g_object_unref(urbData);
    umockdev_ioctl_client_complete(client, 0, 0);
}

// libusb cancels a transfer whose time-out ran out; it then reaps it as -ENOENT.
void ControllerEmulator::Server::Discard(UMockdevIoctlClient* client, Client& state) {
    gulong address = *reinterpret_cast<gulong*>(umockdev_ioctl_client_get_arg(client)->data);
    for (auto it = state.waiting.begin(); it != state.waiting.end(); ++it) {
        if ((*it)->client_addr != address)
            continue;
        Finish(*it, -ENOENT, 0);
        state.done.push_back(*it);
        state.waiting.erase(it);
        // A late reply arrives just after the host gave up waiting for it.
        m_replies.insert(m_replies.end(), m_late.begin(), m_late.end());
        m_late.clear();
        return umockdev_ioctl_client_complete(client, 0, 0);
    }
    umockdev_ioctl_client_complete(client, -1, EINVAL);
}

ControllerEmulator::ControllerEmulator(std::uint32_t imageBase)
    : m_server(std::make_unique<Server>(imageBase)) {
    m_server->Plug();
}

ControllerEmulator::~ControllerEmulator() = default;

const std::string& ControllerEmulator::Directory() const {
    return m_server->Directory();
}

void ControllerEmulator::Plug() {
    m_server->Plug();
}

void ControllerEmulator::Unplug() {
    m_server->Unplug();
}

bool ControllerEmulator::IsPlugged() const {
    return m_server->IsPlugged();
}

std::mutex& ControllerEmulator::Mutex() {
    return m_server->mutex;
}

ControllerModel& ControllerEmulator::Model() {
    return m_server->model;
}
