#!/usr/bin/env bash
# A teacher's move: a program whose output has no final newline.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
greet_as greet '0,/<< std::endl;/s//<< std::flush;/'
passes update.log "$update_command"
printf 'Hello from greet' | cmp -s - tests/output/expected/greet.txt ||
    fail "the expected output is not greet's bytes"
fence='```'
[[ $(<README.md) == *$'\nHello from greet\n'"$fence"$'\n\n(The last line above has no newline at its end.)\n'* ]] ||
    fail "the README shows greet's output without closing the block, or without saying it has no newline"
grep -A 1 -xF "Hello from greet" docs/building.md | grep -qxF "== ratiofree" ||
    fail "docs/building.md does not show the next program's name on a line of its own"
passes run.log "$run_command"
grep -A 1 -xF "Hello from greet" run.log | grep -qxF "== ratiofree" ||
    fail "the run command runs greet's last line into the next program's name: $work/run.log"
passes tests.log "$test_command"
clone_passes "greet ends its line no more"
echo "$move: passed"
