#!/usr/bin/env bash
# Drives the built program as a person would, on a private X server: opens a
# Windows-1252 page with CRLF line breaks from the command line, types a line
# at the start and one at the end, saves with the File menu's keys and ends
# the run with Exit. Then the file must hold the typed lines and every other
# byte as it was, CRLF throughout, and the settings store must be written.
# Once with plain document windows on a first run, once with colouring ones.
#
# Usage: e2e_edit_save.sh path/to/kelmiko
set -euo pipefail

kelmiko=$(realpath "${1:?usage: $0 path/to/kelmiko}")
fixture=$(dirname "$(realpath "$0")")/data/kesapaiva.html

fail() {
    echo "FAIL: $*" >&2
    if [ -s "${log:-}" ]; then
        echo "--- program output:" >&2
        cat "$log" >&2
    fi
    exit 1
}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/kelmiko.sh installs it)"
done

work=$(mktemp -d)
xvfb_pid=
kelmiko_pid=
cleanup() {
    [ -n "$kelmiko_pid" ] && kill "$kelmiko_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Runs "$@" every tenth of a second until it succeeds or `seconds` pass.
wait_until() {
    local seconds=$1
    shift
    local tries=$((seconds * 10))
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# --- A private X server on a free display -------------------------------------
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_until 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# --- One run of the program, as a person would use it ---------------------------
# Every run gets a fresh home and settings store, the X platform and no preview.
# A store given as $2 is put in place first.
run_session() {
    local name=$1 seeded_store=${2:-}
    session="$work/$name"
    export HOME="$session/home" XDG_CONFIG_HOME="$session/config" XDG_RUNTIME_DIR="$session/runtime"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME/halmetu" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export QT_QPA_PLATFORM=xcb
    unset QT_XCB_GL_INTEGRATION QT_QUICK_BACKEND
    store="$XDG_CONFIG_HOME/halmetu/Kelmiko.reg"
    [ -z "$seeded_store" ] || printf '%s' "$seeded_store" >"$store"

    page="$session/kesapaiva.html"
    cp "$fixture" "$page"
    log="$session/kelmiko.log"
    "$kelmiko" "$page" >"$log" 2>&1 &
    kelmiko_pid=$!

    wait_until 30 window_shown || fail "$name: no window named \"kesapaiva.html - Kelmiko 2.0\" within 30 s"
    window=$(main_window)
    timeout 10 xdotool windowfocus --sync "$window" || fail "$name: could not give the main window the keyboard focus"

    type_two_lines
    choose_from_file_menu n # Tiedosto > Talle&nna
    expect_saved_page

    choose_from_file_menu l # Tiedosto > &Lopeta; nothing is unsaved, so nothing is asked
    wait_until 15 program_ended || fail "$name: the program did not end within 15 s of Exit"
    local status=0
    wait "$kelmiko_pid" || status=$?
    kelmiko_pid=
    [ "$status" -eq 0 ] || fail "$name: the program ended with status $status"
    expect_store_written
}

main_window() {
    xdotool search --onlyvisible --pid "$kelmiko_pid" --name '^kesapaiva\.html - Kelmiko 2\.0$' 2>/dev/null | head -n1
}
window_shown() {
    kill -0 "$kelmiko_pid" 2>/dev/null || fail "$name: the program ended before its window showed"
    [ -n "$(main_window)" ]
}
program_ended() {
    ! kill -0 "$kelmiko_pid" 2>/dev/null
}
visible_windows() {
    xdotool search --onlyvisible --pid "$kelmiko_pid" --name '' 2>/dev/null | wc -l
}

# Opens the File menu with its Alt key and chooses an item by its underlined letter.
choose_from_file_menu() {
    local letter=$1
    before=$(visible_windows)
    xdotool key alt+t
    wait_until 10 menu_opened || fail "$name: the File menu did not open on Alt+T"
    xdotool key "$letter"
}
menu_opened() {
    [ "$(visible_windows)" -gt "$before" ]
}

# A line at the very start, with a letter outside ASCII, and one at the end.
type_two_lines() {
    xdotool key ctrl+Home
    xdotool type --delay 15 '<P>Alussa lis'
    xdotool key adiaeresis
    xdotool type --delay 15 'tty</P>'
    xdotool key Return
    xdotool key ctrl+End
    xdotool type --delay 15 '<P>Lopussa</P>'
    xdotool key Return
}

# The typed lines in Windows-1252 with the file's CRLF, every other byte as it was.
expect_saved_page() {
    expected="$session/expected.html"
    {
        printf '<P>Alussa lis\xe4tty</P>\r\n'
        cat "$fixture"
        printf '<P>Lopussa</P>\r\n'
    } >"$expected"
    if ! wait_until 15 cmp -s "$expected" "$page"; then
        echo "expected bytes:" >&2
        od -c "$expected" >&2
        echo "bytes on disk:" >&2
        od -c "$page" >&2
        fail "$name: after Save the file does not hold the typed lines with every other byte unchanged"
    fi
}

expect_store_written() {
    [ -s "$store" ] || fail "$name: the settings store $store was not written"
    expect_in_store '[HKEY_CURRENT_USER\software\halmetu\Kelmiko]'
    expect_in_store '"Kertaa"=dword:00000001'
    for bound in Top Left Height Width; do
        grep -q "^\"$bound\"=dword:" "$store" || fail "$name: the store lacks the window's $bound: $(cat "$store")"
    done
}
expect_in_store() {
    grep -qF "$1" "$store" || fail "$name: the store lacks $1; it holds:"$'\n'"$(cat "$store")"
}

# A first run: no store yet, plain document windows.
run_session plain
# With the colouring windows chosen in the store.
run_session colouring $'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\software\\halmetu\\Kelmiko]\r\n"msie"=dword:00000001\r\n'
# The store existed, so the run also keeps the page in the recent files.
expect_in_store "\"MRU1\"=\"$page\""

echo "PASS: both window kinds typed, saved and ended; file bytes and store as expected"
