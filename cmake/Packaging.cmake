# Installation and the Debian package.
include(GNUInstallDirs)

install(TARGETS rv860ze-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Found by the programs at ../lib/rv860ze-editor/ from their own folder.
install(TARGETS rv860ze-ola LIBRARY DESTINATION lib/rv860ze-editor)
install(TARGETS rv860ze-plot LIBRARY DESTINATION lib/rv860ze-editor)
if(TARGET rv860ze-editor)
    install(TARGETS rv860ze-editor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    add_subdirectory(${CMAKE_SOURCE_DIR}/resources/desktop ${CMAKE_BINARY_DIR}/desktop)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rv860ze-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${RV_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${RV_VENDOR} <support@tarvo-lighting.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Show editor for RV860ZE DMX playback controllers")
set(CPACK_PACKAGE_DESCRIPTION
    "Builds and edits the shows of stand-alone DMX512 playback controllers, moves them\n"
    "to and from a controller over USB and records cuelists as SceneBank files.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies come from the binaries themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
