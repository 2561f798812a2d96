# The Windows program's installer and portable zip. Included by packaging/CMakeLists.txt before
# CPack.
set(GARTENZAUN_ICO ${PROJECT_SOURCE_DIR}/ui/icons/gartenzaun.ico)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_BINDIR}
    RENAME LICENSE.txt)
# Qt's corresponding source: the files of the Debian source packages that its DLLs and its German
# texts were built from (scripts/windows.sh names them), in one archive that CPack puts beside the
# installer and the zip.
if(NOT GARTENZAUN_QT_SOURCE_FILES)
    message(FATAL_ERROR "GARTENZAUN_QT_SOURCE_FILES names no Qt source: scripts/windows.sh sets it")
endif()
set(GARTENZAUN_QT_SOURCE_ARCHIVE gartenzaun-${PROJECT_VERSION}-win64-qt-source.tar)
set(CPACK_GARTENZAUN_QT_SOURCE_FILES "${GARTENZAUN_QT_SOURCE_FILES}")
set(CPACK_GARTENZAUN_QT_SOURCE_ARCHIVE ${GARTENZAUN_QT_SOURCE_ARCHIVE})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/QtSourceArchive.cmake)

# Signed where GARTENZAUN_SIGNING_CERT names a certificate as the packages are made.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/Signing.cmake)
set(CPACK_GARTENZAUN_SIGNING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_GARTENZAUN_SIGN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/sign.sh)

# Where users find the program, its source and its makers, if it has such a place: the licences'
# README and the entry under Settings, Apps name it.
set(GARTENZAUN_PACKAGE_URL "" CACHE STRING "The program's web page, for the Windows packages")
set(CPACK_GARTENZAUN_URL "${GARTENZAUN_PACKAGE_URL}")
set(GARTENZAUN_URL_DE "")
set(GARTENZAUN_URL_EN "")
if(GARTENZAUN_PACKAGE_URL)
    set(GARTENZAUN_URL_DE "\nDas Programm, seine Quellen und seine Entwickler: ${GARTENZAUN_PACKAGE_URL}")
    set(GARTENZAUN_URL_EN "\nThe program, its source and its developers: ${GARTENZAUN_PACKAGE_URL}")
endif()

# What the licences folder holds (cmake/WindowsDeploy.cmake puts the licences there), and where
# Qt's source is.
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
# The installer's script lists the files it packs for its uninstaller, while makensis compiles it.
set(CPACK_GARTENZAUN_CMAKE "${CMAKE_COMMAND}")
set(CPACK_GARTENZAUN_INSTALLED_FILES ${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake)
