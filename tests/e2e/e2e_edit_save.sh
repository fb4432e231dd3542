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

source "$(dirname "$(realpath "$0")")/common.sh"

# --- One run of the program, as a person would use it ---------------------------
# Every run gets a fresh home and settings store, the X platform and no preview.
# A store given as $2 is put in place first.
run_session() {
    name=$1
    prepare_session "$@"
    start_on_page "$fixture" "$main_title"

    type_two_lines
    choose_from_file_menu n # Tiedosto > Talle&nna
    expect_saved_page

    choose_from_file_menu l # Tiedosto > &Lopeta; nothing is unsaved, so nothing is asked
    expect_clean_end
    expect_store_written
}
main_title='^kesapaiva\.html - Kelmiko 2\.0$'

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

# A first run: no store yet, plain document windows.
run_session plain
# With the colouring windows chosen in the store.
run_session colouring $'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\software\\halmetu\\Kelmiko]\r\n"msie"=dword:00000001\r\n'
# The store existed, so the run also keeps the page in the recent files.
expect_in_store "\"MRU1\"=\"$page\""

echo "PASS: both window kinds typed, saved and ended; file bytes and store as expected"
