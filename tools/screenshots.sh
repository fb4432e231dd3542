#!/usr/bin/env bash
# Takes the README's screenshots from the built program on a private X
# server: the main window with a page open, a tag dialog (Lisää > Otsikot),
# and the page's preview tab. Writes docs/screenshots/*.png.
#   tools/screenshots.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots
cmake --build "$build" --target kelmiko_program kelmiko_grab_window >/dev/null

work=$(mktemp -d)
xvfb_pid=
kelmiko_pid=
cleanup() {
    [ -z "$kelmiko_pid" ] || kill "$kelmiko_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work" "${pages:-}"
}
trap cleanup EXIT
fail() {
    echo "screenshots: $*" >&2
    exit 1
}
wait_until() {
    local tries=$(($1 * 10))
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}
window_named() {
    xdotool search --all --onlyvisible --pid "$kelmiko_pid" --name "$1" 2>/dev/null | head -n1
}
window_shown() {
    [ -n "$(window_named "$1")" ]
}
grab() {
    "$build/tools/kelmiko_grab_window" "$1" "$out/$2" || fail "could not grab $2"
    echo "$out/$2"
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_until 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# A fresh home whose settings choose the colouring windows, which have the preview tab.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$XDG_CONFIG_HOME/halmetu" "$XDG_RUNTIME_DIR" "$out"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\software\\halmetu\\Kelmiko]\r\n"msie"=dword:00000001\r\n' \
    >"$XDG_CONFIG_HOME/halmetu/Kelmiko.reg"
# The page's folder is the project panel's folder, and its path the window's caption.
pages="${TMPDIR:-/tmp}/kelmiko-sivut"
rm -rf "$pages" && mkdir -p "$pages"
page="$pages/kesapaiva.html"
cp tests/e2e/data/kesapaiva.html "$page"
program=$(realpath "$build/kelmiko")

(cd "$pages" && exec "$program" "$page") >"$work/kelmiko.log" 2>&1 &
kelmiko_pid=$!
main_title='^kesapaiva\.html - Kelmiko'
wait_until 30 window_shown "$main_title" || fail "the main window did not show: $(cat "$work/kelmiko.log")"
main=$(window_named "$main_title")
timeout 10 xdotool windowfocus --sync "$main"
xdotool windowsize --sync "$main" 760 480
sleep 1
grab "$main" main-window.png

xdotool key alt+l o # Lisää > Otsikot...
wait_until 15 window_shown '^Otsikot' || fail "the Otsikot dialog did not show"
sleep 0.5
grab "$(window_named '^Otsikot')" tag-dialog.png
timeout 10 xdotool windowfocus --sync "$(window_named '^Otsikot')"
xdotool key Escape
wait_until 15 bash -c "! xdotool search --onlyvisible --pid $kelmiko_pid --name '^Otsikot' >/dev/null" || true

timeout 10 xdotool windowfocus --sync "$main"
# The document window's second tab, Esikatselu, where the window first opens.
xdotool mousemove --window "$main" 325 127 click 1
sleep 8 # the browser module loads and draws the page
# The web engine makes the window anew for OpenGL, under a new id.
grab "$(window_named "$main_title")" preview.png
