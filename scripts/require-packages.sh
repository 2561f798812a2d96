# Sourced by the set-up scripts: require_packages PACKAGE... installs the Debian packages that are
# missing when run as root, and otherwise prints the apt-get line to run and stops.
require_packages() {
    local missing=() package status
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [[ $status == "install ok installed" ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    local install_line="apt-get install -y --no-install-recommends ${missing[*]}"
    if ((EUID == 0)); then
        echo "Installing missing packages: ${missing[*]}"
        apt-get update
        DEBIAN_FRONTEND=noninteractive $install_line
    else
        echo "These Debian packages are missing. Install them, then run this command again:"
        echo "  sudo apt-get update && sudo $install_line"
        exit 1
    fi
}
