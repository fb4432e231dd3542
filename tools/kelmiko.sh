#!/usr/bin/env bash
# Sets up a Debian 12 machine for Kelmiko, builds it, and either starts the
# editor ("run [file]") or runs every test ("test").
set -euo pipefail
cd "$(dirname "$0")/.."

# What building and running the program needs; `run` installs only these.
PROGRAM_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev qt6-webengine-dev qt6-translations-l10n libgl-dev fonts-dejavu-core
    libcurl4-openssl-dev qtkeychain-qt6-dev libqscintilla2-qt6-dev
    libxcb1-dev
)
# What the tests, benchmarks, package checks and fuzz targets add: the
# servers publishing is tested against, a private keyring and X server, the
# HTML validator, the packaging tools.
TEST_PACKAGES=(
    pure-ftpd openssh-server nginx-light openssl gnome-keyring dbus-daemon dbus-bin
    xvfb xauth xdotool x11-xkb-utils
    clang libfuzzer-14-dev
    opensp w3c-sgml-lib
    dpkg-dev lintian appstream desktop-file-utils
)

# install_missing_packages <package>...
install_missing_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    # The servers among them are for the tests, which start their own: Debian
    # would start theirs as system services, so none is started while they
    # install (a policy of our own, only where the machine has none).
    local policy=/usr/sbin/policy-rc.d
    if [ -e "$policy" ]; then
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
        return
    fi
    printf '#!/bin/sh\nexit 101\n' | "${sudo[@]}" tee "$policy" >/dev/null
    "${sudo[@]}" chmod 755 "$policy"
    local status=0
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}" || status=$?
    "${sudo[@]}" rm -f "$policy"
    return "$status"
}

# build <dir> <target> [cmake options...]
build() {
    local dir=$1 target=$2
    shift 2
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELMIKO_WERROR="${KELMIKO_WERROR:-OFF}" "$@"
    cmake --build "$dir" --target "$target" -- -j"$(nproc)"
}

# Every test, the end-to-end ones included, two at a time; with "serial-e2e"
# the end-to-end ones one after the other once the rest are done (the
# sanitizers slow the program down enough for typing into it to race). A
# key lost that way gets the test one more run; a sanitizer finding stops
# the program at once, and fails both runs.
run_tests() {
    local dir=$1 mode=${2:-}
    if [ "$mode" = serial-e2e ]; then
        (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 -LE e2e \
            && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L e2e --repeat until-pass:2)
    else
        (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2)
    fi
}

command=${1:-}
shift || true
case "$command" in
run)
    install_missing_packages "${PROGRAM_PACKAGES[@]}"
    build build kelmiko_program
    exec build/kelmiko "$@"
    ;;
test)
    install_missing_packages "${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build all
    run_tests build
    ;;
package)
    # The install layout, the Debian package and the unpacked package's start
    # (tools/check_package.sh), from the tree `test` built.
    install_missing_packages "${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build kelmiko_program
    tools/check_package.sh build
    ;;
sanitize)
    # The whole suite again under AddressSanitizer (leaks included) and
    # UndefinedBehaviorSanitizer, in a build tree of its own.
    install_missing_packages "${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build-sanitize all -DKELMIKO_SANITIZE=ON
    # new_delete_type_mismatch: Qt WebEngine (the preview module) frees its
    # own objects through a sized delete of another type; not our code.
    export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:new_delete_type_mismatch=0"
    export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    run_tests build-sanitize serial-e2e
    ;;
*)
    echo "usage: tools/kelmiko.sh run [file] | tools/kelmiko.sh test | tools/kelmiko.sh package | tools/kelmiko.sh sanitize" >&2
    exit 2
    ;;
esac
