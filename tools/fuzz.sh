#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer and the address
# and undefined-behaviour sanitizers in a build folder of their own
# (build-fuzz), replays the corpus kept in tests/fuzz/corpus/ (the damaged
# stores and pages met so far) and then fuzzes each target for a while.
# Prints the executions of each target; fails on any finding, which
# libFuzzer keeps in build-fuzz/findings/.
#
# Usage: tools/fuzz.sh [seconds per target, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
build=build-fuzz
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
targets=(fuzz_registry_read fuzz_registry_write fuzz_codec fuzz_textfile fuzz_recovery fuzz_pagetitle fuzz_tagscan
         fuzz_nviewlib fuzz_projectstore fuzz_pagescan)

for tool in clang clang++; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/kelmiko.sh installs it)" >&2; exit 1; }
done
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$sanitizers" -DKELMIKO_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_targets

export QT_QPA_PLATFORM=offscreen
# The files of the targets that go through the disk, in memory where there is
# /dev/shm, in a folder of this run's own: another run's files are neither
# in the way nor removed with this run's.
scratch_parent=/dev/shm
[ -d "$scratch_parent" ] || scratch_parent=${TMPDIR:-/tmp}
KELMIKO_FUZZ_SCRATCH=$(mktemp -d "$scratch_parent/kelmiko-fuzz.XXXXXX")
export KELMIKO_FUZZ_SCRATCH
trap 'rm -rf "$KELMIKO_FUZZ_SCRATCH"' EXIT
mkdir -p "$build/findings"
summary=()
for target in "${targets[@]}"; do
    program="$build/tests/fuzz/$target"
    seeds="tests/fuzz/corpus/$target"
    work="$build/corpus/$target"
    mkdir -p "$seeds" "$work"

    # Every kept input once, whole, whatever its size.
    mapfile -t kept < <(find "$seeds" -type f | sort)
    if [ ${#kept[@]} -gt 0 ]; then
        "$program" "${kept[@]}" >"$build/$target.replay.log" 2>&1 \
            || { cat "$build/$target.replay.log" >&2; echo "FAIL: $target on its kept corpus" >&2; exit 1; }
    fi

    # New inputs go to the work folder; the kept corpus seeds it.
    status=0
    "$program" -max_total_time="$seconds" -max_len=8192 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target-" "$work" "$seeds" >"$build/$target.log" 2>&1 || status=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$target.log" | grep -o '[0-9]*$' || echo 0)
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$build/$target.log" >&2
        echo "FAIL: $target found a fault after $runs executions; the input is in $build/findings/" >&2
        exit 1
    fi
    summary+=("$(printf '%-22s %10s executions in %s s, %s kept inputs replayed' "$target" "$runs" "$seconds" "${#kept[@]}")")
done
printf '%s\n' "${summary[@]}"
