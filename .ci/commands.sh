# shellcheck shell=bash
# The README's two commands, word for word: .ci/run checks that the README
# still says them, runs the test command, and bench/first-build times both.
# shellcheck disable=SC2034 # used by the scripts that source this file
run_command='cmake -S . -B build && cmake --build build --config Debug --parallel --target run'
test_command='cmake -S . -B build && cmake --build build --config Debug --parallel && ctest --test-dir build --build-config Debug --output-on-failure --parallel 4'
