#!/usr/bin/env bash
# Sets up a Debian 12 machine for Kelmiko, builds it, and either starts the
# editor ("run [file]") or runs every test ("test").
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-webengine-dev qt6-translations-l10n libgl-dev
    libcurl4-openssl-dev
    xvfb xauth xdotool
    clang libfuzzer-14-dev
)

install_missing_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build
}

command=${1:-}
shift || true
case "$command" in
run)
    install_missing_packages
    build
    exec build/kelmiko "$@"
    ;;
test)
    install_missing_packages
    build
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
    ;;
*)
    echo "usage: tools/kelmiko.sh run [file] | tools/kelmiko.sh test" >&2
    exit 2
    ;;
esac
