#!/usr/bin/env bash
# Drives the built program as a person would, on a private X server: a 20 MB
# page is opened, a letter typed at its start, and Save chosen from the File
# menu; the program is then killed with SIGKILL (a crash or a power cut),
# every other round at a random moment up to three seconds after Save, and
# in the others at a random moment once the new file has begun beside the
# page. Fifty times over. Each time the page on disk must hold either its
# bytes from before the save or exactly the saved bytes, never a mix or a
# short file.
#
# Usage: e2e_kill_during_save.sh path/to/kelmiko [rounds, default 50]
set -euo pipefail

kelmiko=$(realpath "${1:?usage: $0 path/to/kelmiko [rounds]}")
rounds=${2:-50}

source "$(dirname "$(realpath "$0")")/common.sh"

name=kill
prepare_session kill
page="$session/suuri.htm"
before="$session/before.htm"
after="$session/after.htm"

# 20 MB of Windows-1252 text in lines of 64 bytes.
line=$(printf '<TR><TD>Hyv\xe4\xe4 p\xe4iv\xe4\xe4 \x80 &amp; <B>lihavoitu</B></TD></TR>\r')
(yes "$line" || true) | head -c $((20 * 1024 * 1024)) >"$page"

# Waits, in steps shorter than the write, until the new file is beside the
# page (or the save is over).
writing_begun() {
    local tries=2000
    while [ "$tries" -gt 0 ]; do
        [ -n "$(find "$session" -maxdepth 1 -name '.suuri.htm.*.tmp')" ] && return
        cmp -s "$page" "$after" && return
        tries=$((tries - 1))
        sleep 0.005
    done
}

old=0
new=0
cut=0
for round in $(seq "$rounds"); do
    cp "$page" "$before"
    { printf 'X'; cat "$before"; } >"$after"

    "$kelmiko" "$page" >"$log" 2>&1 &
    kelmiko_pid=$!
    wait_until 60 window_shown '^suuri\.htm - Kelmiko 2\.0$' || fail "$name $round: the page did not open within 60 s"
    timeout 10 xdotool windowfocus --sync "$(window_named '^suuri\.htm - Kelmiko 2\.0$')" \
        || fail "$name $round: could not focus the main window"
    xdotool key ctrl+Home
    xdotool type X
    choose_from_file_menu n # Tiedosto > Talle&nna
    if [ $((round % 2)) -eq 0 ]; then
        writing_begun
        sleep "0.$(printf '%03d' $((RANDOM % 300)))"
    else
        sleep "$((RANDOM % 3)).$(printf '%03d' $((RANDOM % 1000)))"
    fi
    kill -KILL "$kelmiko_pid"
    wait "$kelmiko_pid" 2>/dev/null || true
    kelmiko_pid=

    if cmp -s "$page" "$before"; then
        old=$((old + 1))
    elif cmp -s "$page" "$after"; then
        new=$((new + 1))
    else
        fail "$name $round: the page holds neither the old nor the new bytes ($(stat -c %s "$page") bytes)"
    fi
    # A temporary file beside the page means the kill came while it was written.
    temporaries=$(find "$session" -maxdepth 1 -name '.suuri.htm.*.tmp')
    if [ -n "$temporaries" ]; then
        cut=$((cut + 1))
        rm -f $temporaries
    fi
done

echo "PASS: $rounds kills during a 20 MB save: old bytes $old times, new bytes $new times (killed while the new file was written: $cut), never a mix"
