#!/usr/bin/env bash
# Drives the built program as a person would, on a private X server, with the
# keyboard only: starts a new page with the page skeleton from the New
# chooser, saves it (an untitled page goes to the save-format dialog) as a
# template through the real file dialog, and opens it again from the New
# chooser's template item. The file must hold the skeleton, the store must
# record it under the skeleton's title, and the template chooser's OK must
# have opened that file (the recent files say so at the end of the run).
#
# Usage: e2e_new_template.sh path/to/kelmiko
set -euo pipefail

kelmiko=$(realpath "${1:?usage: $0 path/to/kelmiko}")

source "$(dirname "$(realpath "$0")")/common.sh"

name=template
prepare_session template
page="$session/pohja.htm"
title='Sivun otsikko joka näkyy selaimen yläpalkissa'
"$kelmiko" >"$log" 2>&1 &
kelmiko_pid=$!

wait_until 30 window_shown '^Kelmiko 2\.0$' || fail "no window named \"Kelmiko 2.0\" within 30 s"
main_window=$(window_named '^Kelmiko 2\.0$')

focus_main_window

# Tiedosto > &Uusi..., the second kind: the page skeleton.
choose_from_file_menu u
in_dialog 'Uusi Dokumentti' Home Down Return
after_dialog 'Uusi Dokumentti'

# Tiedosto > Talle&nna on the untitled page: the save-format dialog, its
# second choice, and the name typed into the file dialog.
choose_from_file_menu n
in_dialog 'Tallennus Muoto' Down
windows=$(visible_windows)
xdotool key Return
wait_until 15 more_windows_than "$windows" || fail "no file dialog after OK in \"Tallennus Muoto\""
sleep 0.5 # the file dialog reads its folder before it takes keys
xdotool type --delay 15 "$page"
xdotool key Return

wait_until 15 window_shown '^pohja\.htm - Kelmiko 2\.0$' || fail "the main window does not name pohja.htm after the save"
after_dialog 'Tallennus Muoto'
grep -qF "<TITLE>$title</TITLE>" <(iconv -f WINDOWS-1252 -t UTF-8 "$page") \
    || fail "the saved page lacks the skeleton's title: $(cat "$page")"
expect_in_store '[HKEY_CURRENT_USER\software\halmetu\Kelmiko\Temps]'
expect_in_store "\"$title\"=\"$page\""

# Tiedosto > &Uusi..., the third kind, and the first template in its chooser.
choose_from_file_menu u
in_dialog 'Uusi Dokumentti' Home Down Down Return
in_dialog 'Uusi Tiedosto' Home Return
after_dialog 'Uusi Dokumentti'

# Tiedosto > &Lopeta: both windows are saved, so nothing is asked.
choose_from_file_menu l
expect_clean_end
expect_in_store "\"MRU1\"=\"$page\""

echo "PASS: skeleton page saved as a template, recorded under its title and opened again from the chooser"
