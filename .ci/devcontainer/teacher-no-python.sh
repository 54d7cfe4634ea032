#!/usr/bin/env bash
# A teacher's move: the README's test command on a machine with only a
# compiler, make and CMake, a Debian 12 root with no Python at all, where
# it passes, the check of the pages skipped in words; and the update
# command's words for what it lacks there.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/../teacher/lib.sh"

fresh_copy "$work/project"
# The check of the pages skips without Python, which this move proves: here
# that is no fault, on CI too.
unset DEMOS_NO_SKIPS
# in_root LOG COMMAND: COMMAND in the root, in the copy, writing LOG.
in_root() {
    # shellcheck disable=SC2016 # expanded in the root
    .ci/debian-root bookworm "g++ make cmake" "$work" bash -c '
        cd project
        ! command -v python3 >/dev/null || { echo "python3 is in the root" >&2; exit 1; }
        bash -c "$2" >"$1" 2>&1' in_root "$@"
}
in_root tests.log "$test_command" ||
    fail "the test command failed in Debian 12 with only g++, make and CMake: $work/project/tests.log"
(cd "$work/project" && another_fraction)
! in_root update.log "$update_command" ||
    fail "the update command passed without Python: $work/project/update.log"
cd "$work/project"
says tests.log "100% tests passed" \
    "docs.current: the pages are checked with Python 3, which was not found"
skips_said tests.log
! grep -n "docs.compiler-explorer" tests.log || fail "a Python test ran, above"
says update.log "Python 3 was not found when the build was configured"
echo "$move: passed"
