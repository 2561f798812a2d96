# The Windows build: the program, the tests and every DLL and plugin they load share one folder,
# as a Windows program's folder does, so that they start from there with no search path.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_INSTALL_BINDIR .)

# The program is stripped as it is linked, so that the installer and the zip ship the very file
# the build made.
add_link_options($<$<CONFIG:Release,MinSizeRel>:-s>)

# The MinGW runtime the compiler links every program against, and GCC's libssp, which the
# toolchain's stack protector and checked functions use.
set(GARTENZAUN_WINDOWS_DLLS)
set(GARTENZAUN_RUNTIME_PACKAGES)
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll libssp-0.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The compiler does not find ${dll}")
    endif()
    list(APPEND GARTENZAUN_WINDOWS_DLLS ${path})
    # The Debian package it comes from, whose copyright file gives its licence.
    file(REAL_PATH ${path} real)
    execute_process(COMMAND dpkg-query -S ${real} OUTPUT_VARIABLE owner RESULT_VARIABLE failed
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX REPLACE ":.*" "" owner "${owner}")
    if(failed OR NOT EXISTS /usr/share/doc/${owner}/copyright)
        message(FATAL_ERROR "No Debian package's copyright file for ${dll}")
    endif()
    list(APPEND GARTENZAUN_RUNTIME_PACKAGES ${owner})
endforeach()
list(REMOVE_DUPLICATES GARTENZAUN_RUNTIME_PACKAGES)

function(gartenzaun_location target out)
    get_target_property(path ${target} IMPORTED_LOCATION_RELEASE)
    if(NOT path)
        get_target_property(path ${target} IMPORTED_LOCATION)
    endif()
    set(${out} ${path} PARENT_SCOPE)
endfunction()

foreach(module Core Gui Widgets)
    gartenzaun_location(Qt6::${module} path)
    list(APPEND GARTENZAUN_WINDOWS_DLLS ${path})
endforeach()
gartenzaun_location(Qt6::QWindowsIntegrationPlugin GARTENZAUN_WINDOWS_PLATFORM)
# Qt 6.7 put the Vista style and the new Windows 11 one into one plugin.
if(TARGET Qt6::QModernWindowsStylePlugin)
    gartenzaun_location(Qt6::QModernWindowsStylePlugin GARTENZAUN_WINDOWS_STYLE)
else()
    gartenzaun_location(Qt6::QWindowsVistaStylePlugin GARTENZAUN_WINDOWS_STYLE)
endif()
# Where the build machine keeps Qt's translations and the faces the offscreen tests draw with:
# Debian's places, unless set.
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr)
endif()
set(GARTENZAUN_HOST_TRANSLATIONS ${QT_HOST_PATH}/share/qt6/translations
    CACHE PATH "Qt's translations on the build machine")
set(GARTENZAUN_HOST_FONTS /usr/share/fonts/truetype
    CACHE PATH "The build machine's TrueType faces, in Debian's folders")

# Qt's own German texts (its dialogs' buttons); a .qm file is the same on every platform.
find_file(GARTENZAUN_QTBASE_DE qtbase_de.qm
    PATHS ${GARTENZAUN_HOST_TRANSLATIONS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT GARTENZAUN_QTBASE_DE)
    message(FATAL_ERROR "qtbase_de.qm not found: install qt6-translations-l10n")
endif()

# Copied into the build's folder once, stripped: the folder is then the program's, and the
# packages take its DLLs from there.
set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
function(gartenzaun_deploy destination)
    set(copies)
    foreach(file ${ARGN})
        get_filename_component(name ${file} NAME)
        set(copy ${destination}/${name})
        if(NOT EXISTS ${copy} OR ${file} IS_NEWER_THAN ${copy})
            file(COPY ${file} DESTINATION ${destination})
            execute_process(COMMAND ${CMAKE_STRIP} --strip-all ${copy})
        endif()
        list(APPEND copies ${copy})
    endforeach()
    set(deployed ${copies} PARENT_SCOPE)
endfunction()
gartenzaun_deploy(${bin} ${GARTENZAUN_WINDOWS_DLLS})
set(GARTENZAUN_WINDOWS_DLLS ${deployed})
gartenzaun_deploy(${bin}/platforms ${GARTENZAUN_WINDOWS_PLATFORM})
set(GARTENZAUN_WINDOWS_PLATFORM ${deployed})
gartenzaun_deploy(${bin}/styles ${GARTENZAUN_WINDOWS_STYLE})
set(GARTENZAUN_WINDOWS_STYLE ${deployed})
file(COPY ${GARTENZAUN_QTBASE_DE} DESTINATION ${bin}/translations)

if(GARTENZAUN_BUILD_TESTS)
    find_package(Qt6 REQUIRED COMPONENTS Test)
    gartenzaun_location(Qt6::Test path)
    gartenzaun_deploy(${bin} ${path})
endif()

# Tests on the offscreen platform read their fonts from one folder (QT_QPA_FONTDIR): the faces
# that stand in for the window's Windows families, as on Linux.
gartenzaun_location(Qt6::QOffscreenIntegrationPlugin offscreen)
gartenzaun_deploy(${bin}/platforms ${offscreen})
file(GLOB fonts ${GARTENZAUN_HOST_FONTS}/liberation2/*.ttf ${GARTENZAUN_HOST_FONTS}/lato/*.ttf
    ${GARTENZAUN_HOST_FONTS}/dejavu/DejaVuSans*.ttf)
file(COPY ${fonts} DESTINATION ${CMAKE_BINARY_DIR}/fonts)

install(FILES ${GARTENZAUN_WINDOWS_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${GARTENZAUN_WINDOWS_PLATFORM} DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES ${GARTENZAUN_WINDOWS_STYLE} DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
install(FILES ${GARTENZAUN_QTBASE_DE} DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)

# Qt's German texts come from a Debian package of their own, built from Debian's qt6-translations
# source: its copyright file and source version go with them.
file(REAL_PATH ${GARTENZAUN_QTBASE_DE} real)
execute_process(COMMAND dpkg-query -S ${real} OUTPUT_VARIABLE GARTENZAUN_TRANSLATIONS_PACKAGE
    RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE ":.*" "" GARTENZAUN_TRANSLATIONS_PACKAGE "${GARTENZAUN_TRANSLATIONS_PACKAGE}")
execute_process(COMMAND dpkg-query -W "-f=\${source:Package}" ${GARTENZAUN_TRANSLATIONS_PACKAGE}
    OUTPUT_VARIABLE GARTENZAUN_TRANSLATIONS_SOURCE)
execute_process(COMMAND dpkg-query -W "-f=\${source:Version}" ${GARTENZAUN_TRANSLATIONS_PACKAGE}
    OUTPUT_VARIABLE GARTENZAUN_TRANSLATIONS_VERSION)
if(failed OR NOT EXISTS /usr/share/doc/${GARTENZAUN_TRANSLATIONS_PACKAGE}/copyright)
    message(FATAL_ERROR "No Debian package's copyright file for ${GARTENZAUN_QTBASE_DE}")
endif()

# The licences of what ships beside the program: the MinGW runtime's and Qt's German texts', as
# Debian gives them with their packages, with the common licence texts those refer to; Qt's,
# which scripts/windows.sh puts beside the Qt it builds. licenses/README.txt
# (packaging/windows/) says what is where.
set(common_licenses)
foreach(package ${GARTENZAUN_RUNTIME_PACKAGES} ${GARTENZAUN_TRANSLATIONS_PACKAGE})
    install(FILES /usr/share/doc/${package}/copyright DESTINATION licenses/${package}
        RENAME copyright.txt)
    file(READ /usr/share/doc/${package}/copyright text)
    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9]" named "${text}")
    list(APPEND common_licenses ${named})
endforeach()
list(REMOVE_DUPLICATES common_licenses)
foreach(license ${common_licenses})
    if(EXISTS ${license})
        get_filename_component(name ${license} NAME)
        install(FILES ${license} DESTINATION licenses/common-licenses RENAME ${name}.txt)
    endif()
endforeach()
get_filename_component(qt_prefix ${Qt6_DIR}/../../.. ABSOLUTE)
set(GARTENZAUN_QT_LICENSES ${qt_prefix}/licenses/qtbase
    CACHE PATH "Qt's licences, notices and source description, for the Windows packages")
if(NOT EXISTS ${GARTENZAUN_QT_LICENSES}/SOURCE.txt)
    message(FATAL_ERROR "No Qt licences in ${GARTENZAUN_QT_LICENSES}: scripts/windows.sh puts them there")
endif()
install(DIRECTORY ${GARTENZAUN_QT_LICENSES}/ DESTINATION licenses/Qt PATTERN .complete EXCLUDE)
string(REPLACE ";" ", " GARTENZAUN_RUNTIME_PACKAGE_LIST "${GARTENZAUN_RUNTIME_PACKAGES}")
