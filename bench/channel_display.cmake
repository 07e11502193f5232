# Painting of the channel grid under a real X display. Included from
# bench/CMakeLists.txt.
find_package(benchmark REQUIRED)
add_executable(channel_display_bench ${CMAKE_CURRENT_LIST_DIR}/ChannelDisplayBench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToolkitBench.cpp)
target_link_libraries(channel_display_bench PRIVATE rv860ze_gui benchmark::benchmark)

# The show document's undo history, without a window.
add_executable(undo_bench ${CMAKE_CURRENT_LIST_DIR}/UndoBench.cpp)
target_link_libraries(undo_bench PRIVATE rv860ze_gui benchmark::benchmark)
