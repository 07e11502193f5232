# Painting of the Timeline pane under a real X display. Included from
# bench/CMakeLists.txt.
find_package(benchmark REQUIRED)
add_executable(timeline_pane_bench ${CMAKE_CURRENT_LIST_DIR}/TimelinePaneBench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToolkitBench.cpp)
target_link_libraries(timeline_pane_bench PRIVATE rv860ze_gui benchmark::benchmark)
