#!/usr/bin/env bash
# A teacher's move: the README's commands, then another fraction, in a
# folder whose name is not ASCII:
#
#   .ci/teacher/path.sh FOLDER
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
folder=${1:?name the folder}
work="out/teacher/$move/$folder"
start
passes tests.log "$test_command"
! grep -n -i "not built yet" tests.log || fail "a test program built was taken for not built, above"
units=$(ctest --test-dir build -N -L unit | sed -n 's/^Total Tests: //p')
((units > 3)) || fail "the unit tests were not built, or not run: $work/tests.log"
another_fraction
passes update.log "$update_command"
git diff -U0 README.md | grep -qxF "+$(cat tests/output/expected/ratiomember.txt)" ||
    fail "the README shows not the new output"
passes tests-after.log "$test_command"
clone_passes "another fraction, in $folder"
echo "$move: passed"
