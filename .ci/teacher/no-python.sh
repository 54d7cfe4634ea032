#!/usr/bin/env bash
# A teacher's move: the test command where there is no Python, and the
# update command's words for it.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

start
# Every Python there is, hidden for this move alone: each interpreter on
# the PATH and in the places CMake looks, covered by a file nobody may
# run, in a mount namespace of its own.
# shellcheck disable=SC2016 # expanded in the namespace
hide='for dir in $(tr : " " <<<"$PATH") /usr/bin /usr/local/bin; do
        for python in "$dir"/python "$dir"/python3 "$dir"/python3.[0-9]*; do
            [ ! -f "$python" ] || mount --bind "$1" "$(realpath "$python")"
        done
    done
    ! python3 -c "" 2>/dev/null || { echo "python3 still runs" >&2; exit 1; }
    bash -c "$2"'
: >unrunnable
chmod a-x unrunnable
unshare --mount bash -c "$hide" hide "$PWD/unrunnable" "$test_command" >tests.log 2>&1 ||
    fail "the test command without Python failed: $work/tests.log"
says tests.log "100% tests passed"
! grep -n "docs.compiler-explorer" tests.log || fail "a Python test ran, above"
another_fraction
! unshare --mount bash -c "$hide" hide "$PWD/unrunnable" "$update_command" >update.log 2>&1 ||
    fail "the update command without Python passed: $work/update.log"
says update.log "Python 3 was not found when the build was configured"
echo "$move: passed"
