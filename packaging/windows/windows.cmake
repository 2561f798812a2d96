# The Windows program's icon and version resource, and its installer and portable zip.
# Included by packaging/CMakeLists.txt before CPack.
set(GARTENZAUN_TITLE "Gartenzaun- und Sägezahn-Chiffre")
set(GARTENZAUN_ICO ${PROJECT_SOURCE_DIR}/ui/icons/gartenzaun.ico)
configure_file(${CMAKE_CURRENT_LIST_DIR}/gartenzaun.rc.in gartenzaun.rc @ONLY)
target_sources(gartenzaun PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/gartenzaun.rc)
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/gartenzaun.rc APPEND PROPERTY OBJECT_DEPENDS
    ${GARTENZAUN_ICO})

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_BINDIR}
    RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Gartenzaun)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Gartenzaun)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The Start-menu entry: the program under its title.
set(CPACK_PACKAGE_EXECUTABLES gartenzaun "${GARTENZAUN_TITLE}")

# Debian's wine64 runs 64-bit programs only, and the program is one: so is its installer.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME "${GARTENZAUN_TITLE}")
set(CPACK_NSIS_DISPLAY_NAME "${GARTENZAUN_TITLE}")
set(CPACK_NSIS_INSTALLED_ICON_NAME gartenzaun.exe)
set(CPACK_NSIS_MUI_ICON ${GARTENZAUN_ICO})
set(CPACK_NSIS_MUI_UNIICON ${GARTENZAUN_ICO})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
