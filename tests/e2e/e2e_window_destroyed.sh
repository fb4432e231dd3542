#!/usr/bin/env bash
# Another X client destroys the main window while a page is unsaved (a
# window manager's "destroy", xkill's gentler cousin). The program must not
# run on without a window: it ends by itself, as on SIGTERM, with the page
# untouched on disk and its recovery copy kept for the next start.
#
# Usage: e2e_window_destroyed.sh path/to/kelmiko
set -euo pipefail

kelmiko=$(realpath "${1:?usage: $0 path/to/kelmiko}")

source "$(dirname "$(realpath "$0")")/common.sh"

name=window-destroyed
prepare_session destroyed
export XDG_STATE_HOME="$session/state"
printf '<P>Alku</P>\n' >"$work/sivu.htm"

start_on_page "$work/sivu.htm" '^sivu\.htm - Kelmiko 2\.0$'
cp "$page" "$session/sivu.orig"
xdotool key ctrl+End
xdotool type --delay 15 '<P>Oma</P>'
xdotool windowclose "$main_window" || fail "$name: xdotool could not destroy the main window"
expect_clean_end
cmp -s "$page" "$session/sivu.orig" || fail "$name: the page was written without a save"
copies=$(find "$XDG_STATE_HOME/kelmiko" -name '*.kelmiko' | wc -l)
[ "$copies" -eq 1 ] || fail "$name: $copies recovery copies after the window went, expected 1"
echo "PASS: with its main window destroyed the program ended by itself and kept the unsaved page's copy"
