# Installation and the Debian package.
include(GNUInstallDirs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

install(TARGETS rv860ze-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Found by the programs at ../${RV_MODULE_DIR}/ from their own folder.
install(TARGETS rv860ze-ola LIBRARY DESTINATION ${RV_MODULE_DIR})
install(TARGETS rv860ze-plot LIBRARY DESTINATION ${RV_MODULE_DIR})
if(TARGET rv860ze-editor)
    install(TARGETS rv860ze-editor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    add_subdirectory(${CMAKE_SOURCE_DIR}/resources/desktop ${CMAKE_BINARY_DIR}/desktop)
endif()
add_subdirectory(${CMAKE_SOURCE_DIR}/resources/man ${CMAKE_BINARY_DIR}/man)
add_subdirectory(${CMAKE_SOURCE_DIR}/resources/completion ${CMAKE_BINARY_DIR}/completion)

set(RV_LICENSE Apache-2.0) # SPDX
set(RV_MAINTAINER "${RV_VENDOR} <support@tarvo-lighting.example>")
set(RV_DEBIAN_REVISION 1)

# The package's copyright and changelog, where Debian keeps them; the
# changelog is made from CHANGELOG.md and compressed as lintian wants it.
set(RV_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
set(RV_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/debian/changelog.Debian)
add_custom_command(OUTPUT ${RV_DEBIAN_CHANGELOG}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/debian
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/resources/debian/changelog.py debian
            ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${RV_DEBIAN_CHANGELOG} ${PROJECT_NAME}
            ${PROJECT_VERSION} ${RV_DEBIAN_REVISION} "${RV_MAINTAINER}"
    COMMAND gzip -9nf ${RV_DEBIAN_CHANGELOG}
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/resources/debian/changelog.py
    VERBATIM)
add_custom_target(rv860ze-debian-changelog ALL DEPENDS ${RV_DEBIAN_CHANGELOG}.gz)
install(FILES ${RV_DEBIAN_CHANGELOG}.gz DESTINATION ${RV_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright DESTINATION ${RV_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${PROJECT_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${RV_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${RV_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RPM_PACKAGE_LICENSE ${RV_LICENSE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Show editor for RV860ZE DMX playback controllers")
# Lines of at most 80 characters, as lintian wants them.
set(CPACK_PACKAGE_DESCRIPTION
    "Builds and edits the shows of stand-alone DMX512 playback controllers,\n"
    "moves them to and from a controller over USB and records cuelists as\n"
    "SceneBank files. Licensed under ${RV_LICENSE}.")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${RV_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies come from the binaries themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The toolkit's own texts (its standard dialogs) in the editor's languages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS wx3.2-i18n)
set(CPACK_STRIP_FILES ON)
include(CPack)
