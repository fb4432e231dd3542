#!/bin/bash
# The sources speak as this program's own: no comment, test or text of them
# points to an outside document that the program would follow ("the design",
# "the spec", a numbered part) or to how the program "has always" behaved.
# Run from anywhere with the source folder as $1.
set -u
root=${1:?usage: source_wording.sh SOURCE_DIR}
cd "$root" || exit 2
folders=(src tests modules bench tools cmake)
self=tests/source/source_wording.sh

found=$(
    grep -rnIiE --exclude-dir=.git \
        'the design\b|design'\''s\b|\bthe spec\b|specification|design\.md|original platform|always offered|has always (offered|been|done)' \
        "${folders[@]}" main.cpp launcher.cpp 2>/dev/null
    grep -rnIE --exclude-dir=.git '\bParts? [0-9]+\.[0-9]' "${folders[@]}" main.cpp launcher.cpp 2>/dev/null
)
found=$(printf '%s\n' "$found" | grep -v "^$self:" | grep -v '^$')
if [ -n "$found" ]; then
    echo "FAIL: these lines speak of an outside document, not as the program's own:" >&2
    printf '%s\n' "$found" >&2
    exit 1
fi
echo "PASS: no source line speaks of an outside document"
