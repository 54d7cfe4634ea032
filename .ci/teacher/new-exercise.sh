#!/usr/bin/env bash
# A teacher's move: an exercise added, begun as a copy of another.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
write_greet greet
# greet's exercise, begun as a copy of swapdemo's.
cp -r exercises/swapdemo exercises/greet
sed -i 's/exercises\/swapdemo/exercises\/greet/g; s/ce-exercises-swapdemo/ce-exercises-greet/g' \
    exercises/greet/README.md
fails update.log "$update_command"
says update.log "exercises/greet: exercises/starts.sha256 notes no starting point for it" \
    "cmake -DNOTE=ON -P exercises/starts.cmake"
passes note.log "cmake -DNOTE=ON -P exercises/starts.cmake"
passes update-again.log "$update_command"
link_holds exercises/greet/README.md exercises-greet main.cpp=exercises/greet/main.cpp
left=$(git ls-files --others --exclude-standard -- exercises greet)
[[ -z $left ]] || fail "not marked for the commit: $left"
passes tests.log "$test_command"
clone_passes "greet, and its exercise"
cmake -P exercises/starts.cmake | grep "^greet untouched " >/dev/null ||
    fail "greet's exercise is not as noted"
echo "$move: passed"
