# Shared by the end-to-end tests: a private X server, a fresh home and
# settings store for each run of the program, and the person's ways of
# waiting for windows and choosing from the File menu. Sourced, not run.
#
# The sourcing script sets `kelmiko` first; `name` names the run in messages.

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${kelmiko_pid:-}" ] && kill -0 "$kelmiko_pid" 2>/dev/null; then
        echo "--- the program's windows:" >&2
        for window in $(xdotool search --all --onlyvisible --pid "$kelmiko_pid" --name '' 2>/dev/null); do
            echo "\"$(xdotool getwindowname "$window")\"" >&2
        done
    fi
    if [ -s "${log:-}" ]; then
        echo "--- program output:" >&2
        cat "$log" >&2
    fi
    if [ -n "${xvfb_pid:-}" ]; then
        kill -0 "$xvfb_pid" 2>/dev/null || echo "--- the X server ($xvfb_pid) is gone" >&2
        [ ! -s "$work/xvfb.log" ] || { echo "--- the X server's output:" >&2; cat "$work/xvfb.log" >&2; }
    fi
    exit 1
}

for tool in Xvfb xdotool setxkbmap; do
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
# Now and then a display the server has just reported takes no connection
# (seen under load: "could not connect to display :0"); such a server is
# replaced by a fresh one before the test begins.
start_x_server() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_until 10 test -s "$work/display" || return 1
    export DISPLAY=":$(head -n1 "$work/display")"
    wait_until 5 xdotool getdisplaygeometry >/dev/null 2>&1
}
for attempt in 1 2 3; do
    start_x_server && break
    echo "the X server on ${DISPLAY:-no display} took no connection (attempt $attempt): $(cat "$work/xvfb.log")" >&2
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    [ "$attempt" -lt 3 ] || fail "no X server took a connection"
done

# A Finnish keyboard has ä on a key of its own. Without it xdotool lends a
# spare key the letter for each press, which the program may see before it
# has heard of the loan: then a letter goes missing.
setxkbmap -layout fi || fail "could not choose the Finnish keyboard layout"

# A fresh home and settings store under $work/$1, the X platform and no
# preview; a store given as $2 is put in place first. Sets `session`, `store`
# and `log`.
prepare_session() {
    local seeded_store=${2:-}
    session="$work/$1"
    export HOME="$session/home" XDG_CONFIG_HOME="$session/config" XDG_RUNTIME_DIR="$session/runtime"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME/halmetu" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export QT_QPA_PLATFORM=xcb
    unset QT_XCB_GL_INTEGRATION QT_QUICK_BACKEND
    store="$XDG_CONFIG_HOME/halmetu/Kelmiko.reg"
    [ -z "$seeded_store" ] || printf '%s' "$seeded_store" >"$store"
    log="$session/kelmiko.log"
}

# The program's visible window whose title matches the pattern (both must
# hold: xdotool's default is either).
window_named() {
    xdotool search --all --onlyvisible --pid "$kelmiko_pid" --name "$1" 2>/dev/null | head -n1
}
window_shown() {
    kill -0 "$kelmiko_pid" 2>/dev/null || fail "$name: the program ended before its window showed"
    [ -n "$(window_named "$1")" ]
}
program_ended() {
    ! kill -0 "$kelmiko_pid" 2>/dev/null
}
visible_windows() {
    xdotool search --onlyvisible --pid "$kelmiko_pid" --name '' 2>/dev/null | wc -l
}
more_windows_than() {
    [ "$(visible_windows)" -gt "$1" ]
}

# Starts the program on a copy of the page given, named on the command line,
# and gives its main window, whose title matches the pattern, the keyboard
# focus. Sets `page` and `main_window`.
start_on_page() {
    local fixture=$1 title=$2
    page="$session/$(basename "$fixture")"
    cp "$fixture" "$page"
    "$kelmiko" "$page" >"$log" 2>&1 &
    kelmiko_pid=$!
    wait_until 30 window_shown "$title" || fail "$name: no window titled like $title within 30 s"
    main_window=$(window_named "$title")
    focus_main_window
}

# Opens the File menu with its Alt key and chooses an item by its underlined letter.
choose_from_file_menu() {
    local letter=$1 before
    before=$(visible_windows)
    xdotool key alt+t
    wait_until 10 more_windows_than "$before" || fail "$name: the File menu did not open on Alt+T"
    xdotool key "$letter"
}

# Waits for the program to end by itself and checks that it ended well.
expect_clean_end() {
    wait_until 15 program_ended || fail "$name: the program did not end within 15 s of Exit"
    local status=0
    wait "$kelmiko_pid" || status=$?
    kelmiko_pid=
    [ "$status" -eq 0 ] || fail "$name: the program ended with status $status"
}

expect_in_store() {
    grep -qF "$1" "$store" || fail "$name: the store lacks $1; it holds:"$'\n'"$(cat "$store")"
}

# --- Dialogs; the sourcing script sets `main_window` -----------------------------
window_gone() {
    [ -z "$(window_named "$1")" ]
}
# Without a window manager the keyboard focus neither goes to a dialog that
# opens nor comes back to the main window when it closes.
focus_main_window() {
    timeout 10 xdotool windowfocus --sync "$main_window" || fail "could not give the main window the keyboard focus"
}

# A dialog's title is its caption, followed by the program's name where the
# title's encoding can hold the dash between them.
dialog_title() {
    echo "^$1( |\$)"
}
# Waits for a dialog by its caption, gives it the keyboard focus and presses
# the keys given, if any.
in_dialog() {
    local caption=$1
    shift
    wait_until 15 window_shown "$(dialog_title "$caption")" || fail "no dialog \"$caption\" within 15 s"
    timeout 10 xdotool windowfocus --sync "$(window_named "$(dialog_title "$caption")")" \
        || fail "could not focus \"$caption\""
    [ $# -eq 0 ] || xdotool key --delay 50 "$@"
}
after_dialog() {
    wait_until 15 window_gone "$(dialog_title "$1")" || fail "the dialog \"$1\" stayed open"
    focus_main_window
}
