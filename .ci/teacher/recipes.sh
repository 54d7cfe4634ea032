#!/usr/bin/env bash
# A teacher's move: docs/teaching.md's recipes word for word: another fraction, then
# a fifth program, each shown in the pages, then git commit -am and a clone
# that passes.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
another_fraction
fails stale.log "$test_command"
says stale.log "FAILED: ratiomember.output: standard output differs" \
    "FAILED: README.md" "not what the sources make now" "--target update"
passes update.log "$update_command"
git diff -U0 README.md | grep -qxF "+$(cat tests/output/expected/ratiomember.txt)" ||
    fail "the README shows not the new output"
passes tests.log "$test_command"
skips_said tests.log
commit "another fraction"
write_greet greet
fails stale-greet.log "$test_command"
says stale-greet.log "FAILED: greet.output: greet has no expected output"
passes update-greet.log "$update_command"
says update-greet.log "marked for the next commit (git add -N)" greet/main.cpp
for text in "[\`greet\`](greet/main.cpp)" "[ce-greet]: https://" "== greet" \
    "<summary><code>greet</code>" "$(head -n 1 greet/main.cpp)"; do
    git diff -U0 README.md docs | grep -qF -- "$text" ||
        fail "neither the README nor a page of docs/ shows \"$text\""
done
passes tests-greet.log "$test_command"
[[ $(count_tests greet) == "$(ctest --test-dir build -N -LE unit | grep -c 'ratiomember\.')" ]] ||
    fail "greet has not every test ratiomember has but the unit tests"
passes run.log "$run_command"
grep -qxF "Hello from greet" run.log || fail "the run command did not run greet"
clang-format --dry-run --Werror greet/main.cpp
clone_passes "greet"
echo "$move: passed"
