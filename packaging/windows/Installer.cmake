# The Windows program's installer and portable zip. Included by packaging/CMakeLists.txt before
# CPack.
set(GARTENZAUN_ICO ${PROJECT_SOURCE_DIR}/ui/icons/gartenzaun.ico)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_BINDIR}
    RENAME LICENSE.txt)
# What the licences folder holds (cmake/WindowsDeploy.cmake puts the licences there), and where
# to ask for Qt's source.
configure_file(${CMAKE_CURRENT_LIST_DIR}/LICENSES.txt.in ${CMAKE_BINARY_DIR}/licenses/README.txt
    @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/licenses/README.txt DESTINATION licenses)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Gartenzaun)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Gartenzaun)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

# The installer is the project's own NSIS script (NSIS.template.in beside this file), which CPack
# finds on the module path: German only, the 64-bit Program Files folder, an install for all users
# or for the current user, and a complete entry under Settings, Apps.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_NSIS_PACKAGE_NAME "${GARTENZAUN_TITLE}")
set(CPACK_NSIS_MUI_ICON ${GARTENZAUN_ICO})
set(CPACK_NSIS_MUI_UNIICON ${GARTENZAUN_ICO})
# The window's title as ui/Unit1.ui gives it: the installer and the uninstaller look for an open
# window of the program by it.
set(CPACK_GARTENZAUN_WINDOW_TITLE "Gartenzaun-und Sägezahn-Chiffre")
