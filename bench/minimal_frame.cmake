# The smallest frame of the editor's kind, the floor bench/startup.sh
# compares the editor's start-up with. Included from bench/CMakeLists.txt.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)
add_executable(minimal_frame ${CMAKE_CURRENT_LIST_DIR}/MinimalFrame.cpp)
target_include_directories(minimal_frame SYSTEM PRIVATE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(minimal_frame PRIVATE ${wxWidgets_DEFINITIONS})
target_compile_options(minimal_frame PRIVATE ${wxWidgets_CXX_FLAGS})
target_link_libraries(minimal_frame PRIVATE ${wxWidgets_LIBRARIES})
