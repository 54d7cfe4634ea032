#!/usr/bin/env bash
# A teacher's move: a program that ends in each way a program can, each said in
# words by the update command.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
(($(</proc/sys/kernel/randomize_va_space) > 0)) ||
    fail "addresses are the same on every run here (randomize_va_space is 0)"
# EDIT|WHAT THE UPDATE COMMAND SAYS: how greet ends, and the words for it.
cases=(
    's/^    return 0;/    return 3;/|greet exited with status 3 and wrote nothing to standard error.'
    's/^    return 0;/    std::cerr << "half" << std::endl << "done" << std::endl;\n&/|greet exited with status 0 and wrote this to standard error: half done A program here'
    's/^    return 0;/    std::abort();/|greet ended with "'
    's/^    std::cout << "Hello from greet"/    int here = 0;\n    std::cout << \&here/|its output differs from run to run'
)
number=0
for case in "${cases[@]}"; do
    greet_as greet "${case%%|*}"
    fails "case-$((++number)).log" "$update_command"
    says "case-$number.log" "${case#*|}" "mend greet/main.cpp"
done
# The tests, too, tell output that changes from a changed program.
write_greet greet
passes update.log "$update_command"
greet_as greet "${cases[3]%%|*}"
fails tests.log "$test_command"
says tests.log "FAILED: greet.output: standard output differs. Run again, greet printed otherwise: its output differs from run to run"
echo "$move: passed"
