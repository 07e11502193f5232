// The libusb functions the device link calls, for a program that loads
// libusb only when it first uses it. Most runs of the tool never touch USB,
// and mapping libusb and the udev library it pulls in costs a start-up as
// much again as the rest of the program. Each function here loads the
// library on its first call and hands on to the real one.
//
// The program must be linked with --as-needed, so that libusb, which then
// provides nothing the program still lacks, is left out of its load list.
// A function the device link starts to use and this file lacks comes from
// the real library again, at the price of loading it at start.

#include <dlfcn.h>
#include <libusb.h>
#include <type_traits>

namespace {

void* Library() {
    static void* const library = dlopen("libusb-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
    return library;
}

// Calls the real function named name, or gives failed when libusb cannot be
// loaded; only libusb_init is called before one call succeeded, and its
// failure means to the device link that no controller can be found.
template <auto& Function, typename Result, typename... Args>
Result Call(const char* name, Result failed, Args... args) {
    using Pointer = std::add_pointer_t<std::remove_reference_t<decltype(Function)>>;
    static const Pointer real =
        Library() ? reinterpret_cast<Pointer>(dlsym(Library(), name)) : nullptr;
    if (!real)
        return failed;
    return real(args...);
}

template <auto& Function, typename... Args> void CallVoid(const char* name, Args... args) {
    using Pointer = std::add_pointer_t<std::remove_reference_t<decltype(Function)>>;
    static const Pointer real =
        Library() ? reinterpret_cast<Pointer>(dlsym(Library(), name)) : nullptr;
    if (real)
        real(args...);
}

} // namespace

// clang-format off
extern "C" {

int LIBUSB_CALL libusb_init(libusb_context** context) {
    return Call<libusb_init>("libusb_init", int{LIBUSB_ERROR_NOT_SUPPORTED}, context);
}
void LIBUSB_CALL libusb_exit(libusb_context* context) {
    CallVoid<libusb_exit>("libusb_exit", context);
}
ssize_t LIBUSB_CALL libusb_get_device_list(libusb_context* context, libusb_device*** list) {
    return Call<libusb_get_device_list>("libusb_get_device_list", ssize_t{LIBUSB_ERROR_NOT_SUPPORTED}, context, list);
}
void LIBUSB_CALL libusb_free_device_list(libusb_device** list, int unrefDevices) {
    CallVoid<libusb_free_device_list>("libusb_free_device_list", list, unrefDevices);
}
int LIBUSB_CALL libusb_get_device_descriptor(libusb_device* device, libusb_device_descriptor* descriptor) {
    return Call<libusb_get_device_descriptor>("libusb_get_device_descriptor", int{LIBUSB_ERROR_NOT_SUPPORTED}, device, descriptor);
}
int LIBUSB_CALL libusb_open(libusb_device* device, libusb_device_handle** handle) {
    return Call<libusb_open>("libusb_open", int{LIBUSB_ERROR_NOT_SUPPORTED}, device, handle);
}
void LIBUSB_CALL libusb_close(libusb_device_handle* handle) {
    CallVoid<libusb_close>("libusb_close", handle);
}
libusb_device* LIBUSB_CALL libusb_get_device(libusb_device_handle* handle) {
    return Call<libusb_get_device>("libusb_get_device", static_cast<libusb_device*>(nullptr), handle);
}
int LIBUSB_CALL libusb_get_device_speed(libusb_device* device) {
    return Call<libusb_get_device_speed>("libusb_get_device_speed", int{LIBUSB_SPEED_UNKNOWN}, device);
}
int LIBUSB_CALL libusb_get_active_config_descriptor(libusb_device* device, libusb_config_descriptor** config) {
    return Call<libusb_get_active_config_descriptor>("libusb_get_active_config_descriptor", int{LIBUSB_ERROR_NOT_SUPPORTED}, device, config);
}
void LIBUSB_CALL libusb_free_config_descriptor(libusb_config_descriptor* config) {
    CallVoid<libusb_free_config_descriptor>("libusb_free_config_descriptor", config);
}
int LIBUSB_CALL libusb_claim_interface(libusb_device_handle* handle, int interface) {
    return Call<libusb_claim_interface>("libusb_claim_interface", int{LIBUSB_ERROR_NOT_SUPPORTED}, handle, interface);
}
int LIBUSB_CALL libusb_release_interface(libusb_device_handle* handle, int interface) {
    return Call<libusb_release_interface>("libusb_release_interface", int{LIBUSB_ERROR_NOT_SUPPORTED}, handle, interface);
}
int LIBUSB_CALL libusb_bulk_transfer(libusb_device_handle* handle, unsigned char endpoint, unsigned char* data, int length, int* transferred, unsigned int timeout) {
    return Call<libusb_bulk_transfer>("libusb_bulk_transfer", int{LIBUSB_ERROR_NOT_SUPPORTED}, handle, endpoint, data, length, transferred, timeout);
}
int LIBUSB_CALL libusb_control_transfer(libusb_device_handle* handle, uint8_t requestType, uint8_t request, uint16_t value, uint16_t index, unsigned char* data, uint16_t length, unsigned int timeout) {
    return Call<libusb_control_transfer>("libusb_control_transfer", int{LIBUSB_ERROR_NOT_SUPPORTED}, handle, requestType, request, value, index, data, length, timeout);
}

} // extern "C"
// clang-format on
