# shellcheck shell=bash disable=SC2034
# Sourced by the set-up scripts: require_packages PACKAGE... installs the Debian packages that are
# missing when run as root, and otherwise says to run the command as root (or with sudo, where
# there is sudo), prints the apt-get line that installs them, and stops.

# What a build of the program, its tests and its benchmarks needs, with the faces that stand in
# for the window's fonts, Qt's German translations and its Wayland platform, and Debian's build
# flags (dpkg-dev). Qt's private headers give the accessibility layer the platform's bridge; the
# XCB and Wayland client headers let the program ask the X11 window manager its name and a
# Wayland compositor its scale.
build_packages=(cmake g++ ninja-build qt6-base-dev qt6-base-private-dev libxcb1-dev libwayland-dev
    fonts-liberation2 fonts-lato qt6-translations-l10n qt6-wayland libgtest-dev libbenchmark-dev dpkg-dev)
# What builds the Debian package from the sources and checks it (scripts/debian-package.sh):
# dpkg-buildpackage, which wants build-essential, with debhelper and git; the build dependencies
# of the tests the package build runs; lintian, hardening-check (devscripts); and autopkgtest, to
# run the package's own test on what was built.
package_packages=(build-essential dpkg-dev debhelper git libgtest-dev fonts-dejavu-core fonts-lato
    fonts-liberation2 qt6-translations-l10n appstream desktop-file-utils file lintian devscripts
    autopkgtest)
# What the tests need beyond the build: a virtual display and a window manager for the real
# program, X11 headers for the close-request helper, the desktop file and package checkers, and
# the Orca screen reader with its speech, the accessibility bus and a D-Bus session to run it in,
# and the weston compositor with its XWayland; Qt's GTK platform theme, through which a GTK
# desktop asks the window for high contrast; what builds and checks the Debian package.
test_packages=(xvfb xauth xdotool xclip x11-utils openbox libx11-dev desktop-file-utils appstream
    file orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng at-spi2-core dbus-x11
    python3-pyatspi bsdutils weston xwayland qt6-gtk-platformtheme "${package_packages[@]}")
require_packages() {
    local missing=() package status
    for package in "$@"; do
        # Each once, however many of the lists given name it.
        [[ " ${missing[*]} " == *" $package "* ]] && continue
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [[ $status == "install ok installed" ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    local install_line="apt-get install -y --no-install-recommends ${missing[*]}"
    if ((EUID == 0)); then
        echo "Installing missing packages: ${missing[*]}"
        # Another apt (a second build on this machine) may hold the lock: wait for it a while.
        apt-get -o DPkg::Lock::Timeout=600 update
        DEBIAN_FRONTEND=noninteractive $install_line -o DPkg::Lock::Timeout=600
    else
        echo "These Debian packages are missing: ${missing[*]}"
        if command -v sudo >/dev/null; then
            echo "Run this command again as root (or with sudo) to have them installed, or first run:"
            echo "  sudo apt-get update && sudo $install_line"
        else
            echo "Run this command again as root to have them installed, or first run as root:"
            echo "  apt-get update && $install_line"
        fi
        exit 1
    fi
}
