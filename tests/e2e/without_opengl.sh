#!/usr/bin/env bash
# Runs a test executable on a private X server that offers no OpenGL, as
# many virtual machines and remote desktops do: the web engine's preview must
# show the page there rather than take the process down.
#
# Usage: without_opengl.sh path/to/test [test function ...]
set -euo pipefail

test_program=$(realpath "${1:?usage: $0 path/to/test [function ...]}")
shift

source "$(dirname "$(realpath "$0")")/common.sh"

name=without_opengl
prepare_session without_opengl
export QT_XCB_GL_INTEGRATION=none
"$test_program" "$@" || fail "$(basename "$test_program") failed without OpenGL (status $?)"
