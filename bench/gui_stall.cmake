# The editor's window against the emulated controller: how long its event
# loop is held up while the device link or an export is busy. Included from
# bench/CMakeLists.txt; run it under a display (xvfb-run).
if(TARGET rv860ze_emulator)
    add_executable(gui_stall_bench ${CMAKE_CURRENT_LIST_DIR}/GuiStallBench.cpp)
    target_link_libraries(gui_stall_bench PRIVATE rv860ze_gui rv860ze_emulator)
endif()
