#!/usr/bin/env bash
# Drives the built program as a person would, on a private X server: the
# publishing wizard from the real module in the program's module folder,
# made to show a message box (a folder that does not exist), which must come
# and go with the program and its page still there. Then the wizard is
# cancelled and Exit asks nothing.
#
# Usage: e2e_publish_message.sh path/to/kelmiko
set -euo pipefail

kelmiko=$(realpath "${1:?usage: $0 path/to/kelmiko}")

source "$(dirname "$(realpath "$0")")/common.sh"

name=publish
prepare_session publish
printf '<HTML>\n<BODY>\n</BODY>\n</HTML>\n' >"$work/sivu.htm"
start_on_page "$work/sivu.htm" '^sivu\.htm - Kelmiko 2\.0$'

# Tiedosto > Julkaise Palvelimelle... has no underlined letter: with a page
# open it is five below the first item, which the menu opens on (Uusi, Avaa,
# Sulje, Tallenna, Tallenna Nimellä).
windows=$(visible_windows)
xdotool key alt+t
wait_until 10 more_windows_than "$windows" || fail "the File menu did not open on Alt+T"
xdotool key --delay 50 Down Down Down Down Down Return

# No project is open: the folder field starts empty. A folder that is not
# there, then Seuraava > (the default button).
in_dialog 'Julkaise palvelimelle'
wizard=$(window_named "$(dialog_title 'Julkaise palvelimelle')")
xdotool key Tab
xdotool type --delay 15 "$work/ei-ole"
xdotool key Return

wait_until 15 window_shown "$(dialog_title 'Virhe!')" || fail "no message box \"Virhe!\" for the missing folder"
in_dialog 'Virhe!' Return
wait_until 15 window_gone "$(dialog_title 'Virhe!')" || fail "the message box stayed open"
program_ended && fail "the program ended when the wizard's message box was shown"
[ -n "$(window_named "$(dialog_title 'Julkaise palvelimelle')")" ] || fail "the wizard closed with the message box"

# Peruuta with Escape, then Exit: the page is unchanged, so nothing is asked.
timeout 10 xdotool windowfocus --sync "$wizard" || fail "could not focus the wizard"
xdotool key Escape
after_dialog 'Julkaise palvelimelle'
choose_from_file_menu l
expect_clean_end

echo "PASS: the publishing module's message box came and went with the program running"
