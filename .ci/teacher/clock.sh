#!/usr/bin/env bash
# A teacher's move: a program seeded by the clock, whose output differs from
# run to run, told apart from one that reads its input or one changed since
# the update.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
# Seeded by the clock: two runs a second apart differ, however quick
# the program is.
clocked='s|^#include <cstdlib>|&\n#include <ctime>|
    s|^    std::cout << "Hello from greet" << std::endl;|    std::srand(static_cast<unsigned>(std::time(0)));\n    std::cout << std::rand() << std::rand() << std::endl;|'
for round in 1 2 3; do
    greet_as greet "$clocked"
    fails "update-$round.log" "$update_command"
    says "update-$round.log" "greet printed one thing, then another" "mend greet/main.cpp"
done
write_greet greet
passes update.log "$update_command"
greet_as greet "$clocked"
fails tests.log "$test_command"
says tests.log "FAILED: greet.output: standard output differs. Run again, greet printed otherwise" \
    "FAILED: greet.ignores-input: standard output differs. Run again, greet printed otherwise"
! grep -n "so it reads them" tests.log || fail "a clock was taken for reading input, above"
# A program changed but not updated reads nothing all the same.
write_greet greet
another_fraction
fails fraction.log "$test_command"
says fraction.log "FAILED: ratiomember.ignores-input: standard output differs. If the new output is right" \
    "--target update"
! grep -n "so it reads them" fraction.log || fail "a changed fraction was taken for reading input, above"
echo "$move: passed"
