# The device link against the emulated controller. Included from
# bench/CMakeLists.txt; the emulator comes with the test tree.
if(TARGET rv860ze_emulator)
    find_package(benchmark REQUIRED)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(LIBUSB REQUIRED IMPORTED_TARGET libusb-1.0)
    add_executable(device_bench ${CMAKE_CURRENT_LIST_DIR}/DeviceBench.cpp)
    target_link_libraries(device_bench PRIVATE
        rv860ze_device rv860ze_emulator PkgConfig::LIBUSB benchmark::benchmark)
endif()
