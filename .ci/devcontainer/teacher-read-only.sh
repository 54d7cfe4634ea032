#!/usr/bin/env bash
# A teacher's move: the project in a folder nobody may write, its build
# folder writable: the test command passes, the update command writes
# nothing when nothing changed, and says so in words when something did.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/../teacher/lib.sh"

need_cog
start
passes tests.log "$test_command"
# The project read-only, and its build folder, a mount of its own, not, in
# a mount namespace of this move's own: root writes any file chmod forbids.
read_only() {
    # shellcheck disable=SC2016 # expanded in the namespace
    unshare --mount bash -c 'mount --bind build build && mount --rbind . . &&
        mount -o remount,bind,ro . && cd "$PWD" && ! touch written 2>/dev/null && bash -c "$1"' \
        read-only "$1"
}
read_only "$test_command" >tests-read-only.log 2>&1 || fail "the test command in a read-only folder failed: $work/tests-read-only.log"
read_only "$update_command" >update.log 2>&1 || fail "the update command with nothing to change failed: $work/update.log"
another_fraction
! read_only "$update_command" >changed.log 2>&1 || fail "the update command wrote a read-only folder: $work/changed.log"
says changed.log "tests/output/expected/ratiomember.txt cannot be written (is the project's folder read-only?)" \
    "Make the folder writable"
passes update-writable.log "$update_command"
passes tests-writable.log "$test_command"
echo "$move: passed"
