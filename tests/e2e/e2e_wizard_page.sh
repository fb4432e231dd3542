#!/usr/bin/env bash
# Drives the built program as a person would, on a private X server, with the
# keyboard only: the New chooser's table wizard, from the real module in the
# program's module folder, walked through its pages and finished; the page it
# opens saved through the real file dialog. Then the HTML wizard, cancelled,
# which must open nothing, and Exit, which must ask nothing.
#
# Usage: e2e_wizard_page.sh path/to/kelmiko
set -euo pipefail

kelmiko=$(realpath "${1:?usage: $0 path/to/kelmiko}")

source "$(dirname "$(realpath "$0")")/common.sh"

name=wizard
prepare_session wizard
page="$session/hinnat.htm"
"$kelmiko" >"$log" 2>&1 &
kelmiko_pid=$!

wait_until 30 window_shown '^Kelmiko 2\.0$' || fail "no window named \"Kelmiko 2.0\" within 30 s"
main_window=$(window_named '^Kelmiko 2\.0$')

focus_main_window

# Tiedosto > &Uusi..., the last kind: the table wizard. The title on its
# first page, then Next, Next and Finish with Enter.
choose_from_file_menu u
in_dialog 'Uusi Dokumentti' Home Down Down Down Down Down Down Down Return
in_dialog 'Ohjattu taulukko sivu'
xdotool type --delay 15 'Hinnat ja '
xdotool key --delay 50 adiaeresis adiaeresis
xdotool type --delay 15 'net'
xdotool key --delay 200 Return Return Return
wait_until 15 window_gone "$(dialog_title 'Ohjattu taulukko sivu')" || fail "the wizard stayed open after Finish"
after_dialog 'Uusi Dokumentti'

# Tiedosto > Talle&nna on the untitled page: the save-format dialog, its
# first choice, and the name typed into the file dialog.
choose_from_file_menu n
in_dialog 'Tallennus Muoto'
windows=$(visible_windows)
xdotool key Return
wait_until 15 more_windows_than "$windows" || fail "no file dialog after OK in \"Tallennus Muoto\""
sleep 0.5 # the file dialog reads its folder before it takes keys
xdotool type --delay 15 "$page"
xdotool key Return
wait_until 15 window_shown '^hinnat\.htm - Kelmiko 2\.0$' || fail "the main window does not name hinnat.htm after the save"
after_dialog 'Tallennus Muoto'

saved=$(iconv -f WINDOWS-1252 -t UTF-8 "$page")
grep -qF '<TITLE>Hinnat ja äänet</TITLE>' <<<"$saved" || fail "the saved page lacks its title: $saved"
table=$(sed -n '/^<BODY>$/,$p' <<<"$saved")
expected=$'<BODY>\n<TABLE BORDER="1">\n<TR>\n<TD></TD>\n<TD></TD>\n</TR>\n<TR>\n<TD></TD>\n<TD></TD>\n</TR>\n</TABLE>\n</BODY>\n</HTML>'
[ "$table" = "$expected" ] || fail "the saved page's body is not the 2 x 2 table:"$'\n'"$table"

# The HTML wizard, cancelled with Escape: the chooser closes and nothing opens.
focus_main_window
choose_from_file_menu u
in_dialog 'Uusi Dokumentti' Home Down Down Down Return
in_dialog 'Ohjattu HTML sivu' Escape
wait_until 15 window_gone "$(dialog_title 'Ohjattu HTML sivu')" || fail "the wizard stayed open after Escape"
after_dialog 'Uusi Dokumentti'
[ -z "$(window_named '^Nimetön tiedosto')" ] || fail "the cancelled wizard opened a window"

# Tiedosto > &Lopeta: the one page is saved, so nothing is asked.
choose_from_file_menu l
expect_clean_end

echo "PASS: a table page from the wizard module saved; a cancelled wizard opened nothing"
