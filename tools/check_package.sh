#!/usr/bin/env bash
# Checks what a user of a Debian machine gets from a build tree: the install
# layout (cmake --install into an empty folder), the desktop entry and the
# AppStream file as their validators see them, and the Debian package made
# by CPack: lintian's verdict, then the package unpacked with dpkg-deb and
# its program started offscreen until its main window is shown.
#   tools/check_package.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check_package: $*" >&2
    exit 1
}

# --- The install layout ------------------------------------------------------------
root="$work/install"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
app_id=fi.halmetu.Kelmiko
for file in usr/lib/kelmiko/kelmiko usr/lib/kelmiko/kelmiko-editor \
    usr/lib/kelmiko/modules/KelmikoRes.rcc usr/lib/kelmiko/modules/KelmikoRes.splash \
    usr/lib/kelmiko/modules/KelmikoWizard.so usr/lib/kelmiko/modules/NViewLib.so usr/lib/kelmiko/modules/Webpost.so \
    usr/lib/kelmiko/lib/libkelmiko_core.so usr/lib/kelmiko/lib/libkelmiko_platform.so \
    usr/lib/kelmiko/lib/libkelmiko_components.so \
    usr/share/kelmiko/help/index.html \
    "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
    usr/share/icons/hicolor/scalable/apps/kelmiko.svg usr/share/icons/hicolor/48x48/apps/kelmiko.png \
    usr/share/icons/hicolor/256x256/apps/kelmiko.png usr/share/man/man1/kelmiko.1.gz \
    usr/share/doc/kelmiko/copyright usr/share/doc/kelmiko/changelog.gz; do
    [ -e "$root/$file" ] || fail "the install lacks $file"
done
[ "$(readlink "$root/usr/bin/kelmiko")" = ../lib/kelmiko/kelmiko ] || fail "usr/bin/kelmiko does not point to ../lib/kelmiko/kelmiko"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"

# --- The package -------------------------------------------------------------------
# What `cmake --build build --target package` does once everything is built;
# the package holds only the program, its modules and files.
rm -f "$build"/kelmiko_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/kelmiko_*.deb)
echo "Package: $package, $(du -k "$package" | cut -f1) KiB"
dpkg-deb --field "$package" Depends
lintian --fail-on error,warning "$package"

unpacked="$work/unpacked"
dpkg-deb -x "$package" "$unpacked"
# Qt's own Finnish texts come from the system, as the package's dependency says.
[ -f /usr/share/qt6/translations/qtbase_fi.qm ] || fail "qtbase_fi.qm is missing (qt6-translations-l10n)"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The splash picture comes from the resource module: a module not found would
# stop the start at its error message, and the main window would never show.
output=$(KELMIKO_REPORT_SHOWN=1 QT_QPA_PLATFORM=offscreen timeout 60 "$unpacked/usr/bin/kelmiko" 2>"$work/stderr") \
    || fail "the unpacked program did not start: $(cat "$work/stderr")"
grep -q '^shown ' <<<"$output" || fail "the unpacked program never showed its main window: $output $(cat "$work/stderr")"
echo "The unpacked program showed its main window."
