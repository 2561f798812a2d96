#!/usr/bin/env bash
# Builds the program for 64-bit Windows and tests it under Wine, on Debian 13: installs the
# packages, builds a minimal Qt for MinGW once into a cache outside the checkout, builds
# GoogleTest and the program in build-windows/, runs the tests under Wine and makes the installer
# and the portable zip. Each step is skipped when it is already done.
# Debian 13 gives the Windows build a supported Qt (6.8, a long-term-support release that Debian
# keeps with its security updates), MinGW-w64 12 and Wine 10, whose UI Automation the
# screen-reader test reads. On another system (Debian 12, say) the script runs itself in the
# Debian 13 system that scripts/debian13.sh makes, on a fresh clone of this checkout, and copies
# the packages back into build-windows/packages/.
# Usage: scripts/windows.sh [qt]    (qt: only make sure the cached Qt is built)
# Environment: GARTENZAUN_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/gartenzaun), JOBS,
# GARTENZAUN_SIGNING_CERT and GARTENZAUN_SIGNING_PASSWORD_FILE (see docs/windows.md).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

if [[ $(. /etc/os-release && echo "${VERSION_CODENAME:-}") != trixie ]]; then
    ((EUID == 0)) || { echo "windows.sh: as root, it builds in a Debian 13 system"; exit 1; }
    name=${GARTENZAUN_DEBIAN13_CLONE:-windows}
    GARTENZAUN_DEBIAN13_CLONE=$name scripts/debian13.sh scripts/windows.sh "$@"
    [[ ${1:-} == qt ]] && exit 0
    rm -rf build-windows/packages
    mkdir -p build-windows
    cp -r "${GARTENZAUN_DEBIAN13_ROOT:-/var/cache/gartenzaun/debian13}/build/$name/build-windows/packages" \
        build-windows/
    echo "Windows packages:" build-windows/packages/*.exe build-windows/packages/*.zip \
        build-windows/packages/*.tar
    exit 0
fi

source scripts/require-packages.sh

jobs=${JOBS:-$(nproc)}
cache=${GARTENZAUN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gartenzaun}

# The system's Qt provides the tools (moc, uic, rcc) the cross build runs; the Windows Qt is built
# from Debian's source of exactly that version.
# Wine as a Windows user of Debian has it, with its 32-bit part (wine32, of the i386
# architecture): the prefixes are then WoW64 ones, shaped like 64-bit Windows, with both
# registry views and both system folders. GARTENZAUN_WINE32=no leaves it out, to try a machine
# without it.
wine_packages=(wine wine64)
if [[ ${GARTENZAUN_WINE32:-yes} != no ]]; then
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        if ((EUID != 0)); then
            echo "Wine's 32-bit part needs the i386 architecture: as root, run"
            echo "  dpkg --add-architecture i386 && apt-get update"
            exit 1
        fi
        dpkg --add-architecture i386
        apt-get update
    fi
    wine_packages+=(wine32:i386)
fi
require_packages cmake ninja-build g++ qt6-base-dev dpkg-dev g++-mingw-w64-x86-64-posix \
    googletest "${wine_packages[@]}" xvfb x11-utils nsis zip unzip qt6-translations-l10n \
    fonts-liberation2 fonts-lato python3 osslsigncode openssl

# apt-get source needs a deb-src entry beside the binary ones.
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if ((EUID != 0)); then
        echo "Add a deb-src entry for trixie to the apt sources (as root), then run this again."
        exit 1
    fi
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
            >/etc/apt/sources.list.d/debian-src.sources
    else
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >/etc/apt/sources.list.d/debian-src.list
    fi
    apt-get update
fi

# --- Qt for MinGW ----------------------------------------------------------------------------
# The source's version: a binary-only rebuild of the package carries a version of its own.
qt_package_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_version=${qt_package_version%%+*}
qt_options=(
    -xplatform win32-g++ -release -shared -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-feature-sql -no-feature-network -no-feature-concurrent
    -no-feature-xml -no-feature-printsupport -no-feature-vulkan -no-feature-tabletevent
    -qt-zlib -qt-pcre -qt-libpng -qt-freetype -qt-harfbuzz -qt-doubleconversion -no-libjpeg
)
# Flags beside the toolchain's (SOURCE BUILD): the DLLs name their sources by Qt's own layout,
# not by this machine's folders.
qt_flags() { echo "-ffile-prefix-map=$1=qtbase -ffile-prefix-map=$2=qtbase-build"; }
# A change of the source (its version, and the hash of its description, which names every file's
# hash), options, flags or toolchain gives a new folder, so a stale Qt is never reused: a new
# security update of Debian's qt6-base is built anew.
qt_dsc_hash=$(apt-get source --print-uris "qt6-base=$qt_package_version" 2>/dev/null |
    sed -n "s/^'[^']*\.dsc' [^ ]* [0-9]* \(.*\)$/\1/p")
[[ -n $qt_dsc_hash ]] || { echo "windows.sh: apt knows no source of qt6-base $qt_package_version"; exit 1; }
qt_key=$( (
    echo "$qt_package_version $qt_dsc_hash ${qt_options[*]} $(qt_flags SOURCE BUILD)"
    cat cmake/mingw-w64-x86_64.cmake
    dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix
) | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-$qt_version-mingw-$qt_key

src=$cache/src/qt6-base-$qt_package_version
# Debian's source package of the host Qt's version, unpacked with Debian's patches applied.
qt_source() {
    [[ -f $src/.complete ]] && return
    rm -rf "$src"
    mkdir -p "$src"
    (cd "$src" && apt-get source --download-only "qt6-base=$qt_package_version" &&
        dpkg-source -x ./*.dsc tree)
    touch "$src/.complete"
}

if [[ ! -f $qt_prefix/.complete ]]; then
    qt_source
    qt_build=$cache/build-qt-$qt_key
    rm -rf "$qt_build" "$qt_prefix"
    mkdir -p "$qt_build"
    echo "Building Qt $qt_version for Windows into $qt_prefix (a one-off: minutes, not seconds)"
    start=$SECONDS
    (
        cd "$qt_build"
        CFLAGS=$(qt_flags "$src/tree" "$qt_build") CXXFLAGS=$(qt_flags "$src/tree" "$qt_build")
        export CFLAGS CXXFLAGS
        "$src/tree/configure" -prefix "$qt_prefix" "${qt_options[@]}" -- -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            >configure.log 2>&1 || { tail -n 50 configure.log; exit 1; }
        cmake --build . --parallel "$jobs" >build.log 2>&1 || { tail -n 50 build.log; exit 1; }
        cmake --install . >install.log 2>&1 || { tail -n 50 install.log; exit 1; }
    )
    rm -rf "$qt_build"
    echo "$qt_package_version ${qt_options[*]}" >"$qt_prefix/.complete"
    echo "Qt for Windows built in $((SECONDS - start)) s"
fi

# What the packages ship beside Qt's DLLs: its licences and notices, and which source it was
# built from, with Debian's changes to it, so that a user can rebuild and replace the DLLs as the
# LGPL allows.
licenses=$qt_prefix/licenses/qtbase
# Made again when the script that gathers the notices changes: by its content, as a fresh clone
# gives every file a new time.
notices=$(sha256sum scripts/qt-notices.py | cut -d' ' -f1)
if [[ $(cat "$licenses/.complete" 2>/dev/null) != "$notices" ]]; then
    qt_source
    rm -rf "$licenses"
    mkdir -p "$licenses/source"
    cp -r "$src/tree/LICENSES" "$licenses/"
    # Qt's commercial terms do not apply to this build.
    rm -f "$licenses/LICENSES/LicenseRef-Qt-Commercial.txt"
    cp "$src/tree/debian/copyright" "$licenses/copyright.txt"
    python3 scripts/qt-notices.py "$src/tree" "$licenses/THIRD-PARTY-NOTICES.txt"
    debian=$(. /etc/os-release && echo "$VERSION_ID")
    cp "$src"/*.dsc "$src"/*.debian.tar.* "$licenses/source/"
    {
        echo "Qt $qt_version, its base module (qtbase): Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll,"
        echo "platforms\\qwindows.dll and styles\\qmodernwindowsstyle.dll. Qt is licensed under the"
        echo "GNU Lesser General Public License, version 3 (LICENSES\\LGPL-3.0-only.txt, which"
        echo "builds on LICENSES\\GPL-3.0-only.txt); copyright.txt says who holds the copyright of"
        echo "each part, THIRD-PARTY-NOTICES.txt gives the notices of the code Qt includes."
        echo
        echo "Source: Debian $debian's source package qt6-base, version $qt_package_version, as"
        echo "\"apt-get source qt6-base=$qt_package_version\" fetches it on Debian $debian:"
        for file in "$src"/*.dsc "$src"/*.orig.tar.* "$src"/*.debian.tar.*; do
            echo "  $(basename "$file")  sha256 $(sha256sum "$file" | cut -d' ' -f1)"
        done
        echo "The .dsc and Debian's changes are in source\\ beside this file; the changes hold the"
        echo "patches applied to Qt's own source (debian/patches, in this order):"
        sed -n 's/^\([^#].*\)/  \1/p' "$src/tree/debian/patches/series"
        echo
        echo "Built for 64-bit Windows with MinGW-w64 (g++-mingw-w64-x86-64-posix"
        echo "$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)) and configured with:"
        echo "  configure ${qt_options[*]}"
        echo "with the compiler flags $(sed -n 's/^set(CMAKE_CXX_FLAGS_INIT "\(.*\)")$/\1/p' \
            cmake/mingw-w64-x86_64.cmake)."
    } | sed 's/$/\r/' >"$licenses/SOURCE.txt"
    echo "$notices" >"$licenses/.complete"
fi
[[ ${1:-} == qt ]] && exit 0

# --- GoogleTest for MinGW, from Debian's source ------------------------------------------------
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
gtest_key=$( (
    echo "$gtest_version"
    cat cmake/mingw-w64-x86_64.cmake
) | sha256sum | cut -c1-12)
gtest_prefix=$cache/googletest-$gtest_version-mingw-$gtest_key
if [[ ! -f $gtest_prefix/.complete ]]; then
    rm -rf "$gtest_prefix" "$cache/build-googletest"
    cmake -S /usr/src/googletest -B "$cache/build-googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" -DBUILD_GMOCK=OFF \
        -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
    cmake --build "$cache/build-googletest" --parallel "$jobs"
    cmake --install "$cache/build-googletest" >/dev/null
    rm -rf "$cache/build-googletest"
    touch "$gtest_prefix/.complete"
fi

# --- The program, its tests and its packages ---------------------------------------------------
# Qt's corresponding source goes beside the packages: Debian's source packages of the Qt built here
# and of Qt's German texts (qt6-translations, whose .qm files the packages ship).
qt_source
translations_version=$(dpkg-query -W -f='${source:Version}' qt6-translations-l10n)
translations_src=$cache/src/qt6-translations-$translations_version
if [[ ! -f $translations_src/.complete ]]; then
    rm -rf "$translations_src"
    mkdir -p "$translations_src"
    (cd "$translations_src" && apt-get source --download-only "qt6-translations=$translations_version")
    touch "$translations_src/.complete"
fi
qt_source_files=$(printf '%s;' "$src"/*.dsc "$src"/*.orig*.tar.* "$src"/*.debian.tar.* \
    "$translations_src"/*.dsc "$translations_src"/*.orig*.tar.* "$translations_src"/*.debian.tar.*)

build="build-windows"
# A build made against another Qt starts afresh.
if [[ -f $build/CMakeCache.txt ]] &&
    ! grep -q "^CMAKE_TOOLCHAIN_FILE:.*=$qt_prefix/" $build/CMakeCache.txt; then
    rm -rf $build
fi
# Configured on every run, so that a changed option reaches an existing build. In CI (CI=true) a
# warning fails the build.
cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DGARTENZAUN_WERROR="$([[ ${CI:-} == true ]] && echo ON || echo OFF)" \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
    -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" -DGARTENZAUN_QT_SOURCE_FILES="${qt_source_files%;}" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$top/scripts/wine-run.sh;$top/$build/wine"
# Wine's servers of the build's prefixes end, and leave nothing in the host's temporary folder.
end_wine() {
    local prefix
    for prefix in "$top/$build"/wine "$top/$build"/wine-*-dpi; do
        if [[ -d $prefix ]]; then "$top/scripts/wine-run.sh" "$prefix" --end; fi
    done
}
# Listing a test program's cases runs it under Wine, which wants a display, as the tests do: one
# virtual display for both, as large as Wine's desktop, of the numbers GARTENZAUN_TEST_DISPLAYS
# allows.
session=$(mktemp -d)
source tests/program/session.sh
stamp=
cleanup() {
    end_wine
    kill "${session_pids[@]}" 2>/dev/null || true
    rm -rf "$session" ${stamp:+"$stamp"}
}
trap cleanup EXIT
session_display 2880x1800
cmake --build $build --parallel "$jobs"

# The tests on the windows platform (those that show windows take turns). With
# GARTENZAUN_WINE_PLATFORM set empty each test runs on its own platform, the widget tests on the
# offscreen one, which reads its fonts from one folder.
export GARTENZAUN_WINE_PLATFORM=${GARTENZAUN_WINE_PLATFORM-windows}
export QT_QPA_FONTDIR="Z:$top/$build/fonts"
stamp=$(mktemp)
ctest --test-dir $build --output-on-failure --timeout 300 -j "$jobs"
# The tests leave the host's home as they found it: no desktop menu entries, icons or menu folders
# of Wine's for what the tests installed.
left=$(find "$HOME/.local/share/applications" "$HOME/.config/menus" "$HOME/.local/share/icons" \
    "$HOME/.local/share/desktop-directories" -newer "$stamp" 2>/dev/null || true)
rm -f "$stamp"
if [[ -n $left ]]; then
    echo "The Windows tests left these in $HOME:"
    echo "$left"
    exit 1
fi

# The installer and the portable zip, for a Windows user.
(cd $build && cpack -G "NSIS;ZIP" -B "$top/$build/packages" >/dev/null)
rm -rf $build/packages/_CPack_Packages
echo "Windows packages:" $build/packages/*.exe $build/packages/*.zip $build/packages/*.tar
