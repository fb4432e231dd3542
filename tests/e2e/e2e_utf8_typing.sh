#!/usr/bin/env bash
# Drives the built program as a person would, on a private X server: opens a
# UTF-8 page from the command line, types "Hyvää päivää" at its end with real
# key presses on a Finnish keyboard, saves with the File menu's keys and ends
# the run with Exit. The file must then hold its old
# bytes and the typed words in UTF-8. Once for a page with Finnish letters
# already in it, once for a page of plain ASCII that declares UTF-8 in its head.
#
# Usage: e2e_utf8_typing.sh path/to/kelmiko
set -euo pipefail

kelmiko=$(realpath "${1:?usage: $0 path/to/kelmiko}")
fixtures=$(dirname "$(realpath "$0")")/../data/encodings

source "$(dirname "$(realpath "$0")")/common.sh"

run_session() {
    name=$1
    local fixture="$fixtures/$2"
    prepare_session "$name"
    start_on_page "$fixture" "^${2//./\\.} - Kelmiko 2\\.0\$"

    xdotool key ctrl+End
    LC_ALL=C.UTF-8 xdotool type --delay 100 'Hyvää päivää'
    choose_from_file_menu n # Tiedosto > Talle&nna

    expected="$session/expected.htm"
    { cat "$fixture"; printf 'Hyv\xc3\xa4\xc3\xa4 p\xc3\xa4iv\xc3\xa4\xc3\xa4'; } >"$expected"
    if ! wait_until 15 cmp -s "$expected" "$page"; then
        echo "expected bytes:" >&2
        od -c "$expected" >&2
        echo "bytes on disk:" >&2
        od -c "$page" >&2
        fail "$name: after Save the file does not hold its old bytes and \"Hyvää päivää\" in UTF-8"
    fi

    choose_from_file_menu l # Tiedosto > &Lopeta; nothing is unsaved, so nothing is asked
    expect_clean_end
}

run_session finnish utf8-lf.htm
run_session declared ascii-meta-charset.htm

echo "PASS: \"Hyvää päivää\" typed with real key presses and saved in UTF-8 in both pages"
