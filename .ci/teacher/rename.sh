#!/usr/bin/env bash
# A teacher's move: a program renamed (ratioplus to ratioadd): the tests and pages
# name what is stale, and the update command follows the rename.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
passes before.log "$test_command"
units=$(count_tests ratioplus)
git mv ratioplus ratioadd
fails stale.log "$test_command"
says stale.log "FAILED: ratioplus.unit-tests: tests/unit/ratioplus_test.cpp tests ratioplus" \
    "FAILED: README.md" "not what the sources make now"
passes update.log "$update_command"
says update.log "ratioplus is taken as renamed ratioadd" "ratioadd/main.cpp, line"
line=$(grep -o 'ratioadd/main.cpp, line [0-9]*' update.log | grep -o '[0-9]*$')
sed -i "${line}s/ratioplus:/ratioadd:/" ratioadd/main.cpp
passes update-again.log "$update_command"
passes tests.log "$test_command"
[[ $(count_tests ratioadd) == "$units" && $(count_tests ratioplus) == 0 ]] ||
    fail "ratioadd has $(count_tests ratioadd) tests, where ratioplus had $units"
clone_passes "ratioplus is ratioadd"
echo "$move: passed"
