#!/usr/bin/env bash
# Drives the built program as a person would, on a private X server: two
# pages are edited and left unsaved when SIGTERM comes (a logout, a
# shutdown). The run must end by itself without asking anything, with the
# store written and both pages untouched on disk. The next start must offer
# both back ("Vahvista"); once restored and saved, each page must hold
# exactly the typed text, byte for byte, in its own encoding and line breaks.
#
# Usage: e2e_signal_recovery.sh path/to/kelmiko
set -euo pipefail

kelmiko=$(realpath "${1:?usage: $0 path/to/kelmiko}")

source "$(dirname "$(realpath "$0")")/common.sh"

name=signal
prepare_session signal
export XDG_STATE_HOME="$session/state"
first="$session/eka.htm"
second="$session/toka.html"
printf '<P>Ensimm\xe4inen</P>\r\n' >"$first"
printf '<P>Toinen</P>\n' >"$second"
cp "$first" "$session/eka.orig"
cp "$second" "$session/toka.orig"

# Answers the question box on the screen with its default button ("Kyllä")
# and waits until that box is gone (another may follow under the same caption).
answer_question() {
    local box
    box=$(window_named '^Vahvista')
    timeout 10 xdotool windowfocus --sync "$box" || fail "$name: could not focus the question"
    xdotool key Return
    wait_until 15 box_gone "$box" || fail "$name: the question stayed open after Return"
}
question_or_end() {
    program_ended || [ -n "$(window_named '^Vahvista')" ]
}
box_gone() {
    ! xdotool search --all --onlyvisible --pid "$kelmiko_pid" --name '' 2>/dev/null | grep -qx "$1"
}
focus_window() {
    timeout 10 xdotool windowfocus --sync "$(window_named "$1")" || fail "could not focus \"$1\""
}
expect_unchanged() {
    cmp -s "$first" "$session/eka.orig" || fail "$name: $first was written before any save"
    cmp -s "$second" "$session/toka.orig" || fail "$name: $second was written before any save"
}
expect_bytes() {
    local path=$1 expected=$2
    if ! wait_until 15 cmp -s "$expected" "$path"; then
        echo "expected bytes:" >&2
        od -c "$expected" >&2
        echo "bytes on disk:" >&2
        od -c "$path" >&2
        fail "$name: $path does not hold the restored text"
    fi
}

# --- The first run: two pages edited, then SIGTERM ------------------------------
"$kelmiko" "$first" >"$log" 2>&1 &
kelmiko_pid=$!
wait_until 30 window_shown '^eka\.htm - Kelmiko 2\.0$' || fail "$name: eka.htm did not open within 30 s"
focus_window '^eka\.htm - Kelmiko 2\.0$'
xdotool key ctrl+End
xdotool type --delay 15 '<P>Lis'
xdotool key adiaeresis
xdotool type --delay 15 'tty</P>'

# Tiedosto > &Avaa, and the second page's name typed into the file dialog.
choose_from_file_menu a
wait_until 15 more_windows_than 1 || fail "$name: no file dialog after Tiedosto > Avaa"
sleep 0.5 # the file dialog reads its folder before it takes keys
xdotool type --delay 15 "$second"
xdotool key Return
wait_until 15 window_shown '^toka\.html - Kelmiko 2\.0$' || fail "$name: toka.html did not open"
focus_window '^toka\.html - Kelmiko 2\.0$'
xdotool key ctrl+Home
xdotool type --delay 15 '<!-- alussa -->'
xdotool key Return

kill -TERM "$kelmiko_pid"
expect_clean_end
expect_unchanged
copies=$(find "$XDG_STATE_HOME/kelmiko" -name '*.kelmiko' | wc -l)
[ "$copies" -eq 2 ] || fail "$name: $copies recovery copies under $XDG_STATE_HOME/kelmiko after SIGTERM, expected 2"
expect_in_store '"Kertaa"=dword:00000001'

# --- The next start: both offered, restored, then saved --------------------------
"$kelmiko" >"$log" 2>&1 &
kelmiko_pid=$!
for offer in 1 2; do
    wait_until 30 window_shown '^Vahvista' || fail "$name: no offer $offer to restore within 30 s"
    answer_question
done
wait_until 15 window_shown ' - Kelmiko 2\.0$' || fail "$name: the main window names no restored page"
expect_unchanged

# Tiedosto > &Lopeta asks about each unsaved page in turn; "Kyllä" saves it
# and keeps the run going, so three rounds save both and end the run.
main_window=$(window_named ' - Kelmiko 2\.0$')
for round in 1 2 3; do
    kill -0 "$kelmiko_pid" 2>/dev/null || break
    timeout 10 xdotool windowfocus --sync "$main_window" || fail "$name: could not focus the main window"
    choose_from_file_menu l
    wait_until 10 question_or_end || fail "$name: Exit neither asked nor ended the run"
    program_ended || answer_question
done
expect_clean_end

printf '<P>Ensimm\xe4inen</P>\r\n<P>Lis\xe4tty</P>' >"$session/eka.expected"
printf '<!-- alussa -->\n<P>Toinen</P>\n' >"$session/toka.expected"
expect_bytes "$first" "$session/eka.expected"
expect_bytes "$second" "$session/toka.expected"
leftover=$(find "$XDG_STATE_HOME/kelmiko" -name '*.kelmiko' | wc -l)
[ "$leftover" -eq 0 ] || fail "$name: $leftover recovery copies left after both pages were saved"

echo "PASS: SIGTERM ended the run without a question; both unsaved pages were offered back and saved byte for byte"
