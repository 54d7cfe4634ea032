#!/usr/bin/env bash
# A teacher's move: a checkout with CR LF line ends, and a program saved so.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
# A checkout with CR LF line ends, as git makes on Windows, and a
# teacher's program saved so: they build, test and update as any other.
rm -rf "$PWD-crlf"
git clone -q -c core.autocrlf=true . "$PWD-crlf"
cd "$PWD-crlf"
grep -q $'\r$' ratiomember/main.cpp || fail "the checkout has no CR LF line ends"
passes tests.log "$test_command"
passes update.log "$update_command"
[[ -z $(git status --porcelain --untracked-files=no) ]] ||
    fail "the update command changed a CR LF checkout: $(git status --porcelain --untracked-files=no)"
another_fraction
greet_as greet 's/$/\r/'
passes update-again.log "$update_command"
grep -qxF "5/6" tests/output/expected/ratiomember.txt || fail "ratiomember's expected output is not 5/6"
passes tests-again.log "$test_command"
clone_passes "another fraction, and greet, with CR LF"
echo "$move: passed"
