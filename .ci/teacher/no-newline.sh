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
grep -qxF "Hello from greet== ratiofree" docs/building.md ||
    fail "docs/building.md does not show the run command's output as it prints"
passes tests.log "$test_command"
clone_passes "greet ends its line no more"
echo "$move: passed"
