#!/usr/bin/env bash
# A page is edited and left unsaved when SIGTERM comes; before the next start
# another program appends a line to it. The page is restored from its copy
# and saved with Ctrl+S: that save must ask first, as any save over another
# program's change does, and declining it must leave the other program's
# line on disk.
#
# Usage: e2e_restore_changed_file.sh path/to/kelmiko
set -euo pipefail

kelmiko=$(realpath "${1:?usage: $0 path/to/kelmiko}")

source "$(dirname "$(realpath "$0")")/common.sh"

name=restore-changed
prepare_session restore
export XDG_STATE_HOME="$session/state"
printf '<P>Alku</P>\n' >"$work/page.html"

focus_window() {
    timeout 10 xdotool windowfocus --sync "$(window_named "$1")" || fail "$name: could not focus \"$1\""
}

# --- The first run: the page edited, then SIGTERM ------------------------------
start_on_page "$work/page.html" '^page\.html - Kelmiko 2\.0$'
xdotool key ctrl+End
xdotool type --delay 15 '<P>Oma</P>'
kill -TERM "$kelmiko_pid"
expect_clean_end
copies=$(find "$XDG_STATE_HOME/kelmiko" -name '*.kelmiko' | wc -l)
[ "$copies" -eq 1 ] || fail "$name: $copies recovery copies after SIGTERM, expected 1"

# --- Another program writes the page ---------------------------------------------
sleep 0.05
printf '<P>Toisen ohjelman rivi</P>\n' >>"$page"
cp "$page" "$session/other.expected"

# --- The next start: restored, then Ctrl+S ------------------------------------------
"$kelmiko" >"$log" 2>&1 &
kelmiko_pid=$!
wait_until 30 window_shown '^Vahvista' || fail "$name: no offer to restore within 30 s"
focus_window '^Vahvista'
xdotool key Return
wait_until 15 window_shown '^page\.html - Kelmiko 2\.0$' || fail "$name: the restored page did not open"
main_window=$(window_named '^page\.html - Kelmiko 2\.0$')
wait_until 15 window_gone '^Vahvista' || fail "$name: the offer stayed open"
focus_main_window
xdotool key ctrl+s
wait_until 15 window_shown '^Vahvista' \
    || fail "$name: Ctrl+S on the restored page asked nothing; the page now holds:"$'\n'"$(cat "$page")"
# Escape is the question's No.
focus_window '^Vahvista'
xdotool key Escape
wait_until 15 window_gone '^Vahvista' || fail "$name: the question stayed open after Escape"
cmp -s "$page" "$session/other.expected" \
    || fail "$name: declining the save still changed the page; it holds:"$'\n'"$(cat "$page")"

kill -TERM "$kelmiko_pid"
expect_clean_end
echo "PASS: saving a restored page over another program's change asked first, and No kept that change"
