#!/usr/bin/env bash
# A teacher's move: an exercise's starting point changed, then noted.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
sed -i 's/    Ratio r(3, 4);/    Ratio r(1, 4);/' exercises/ratiomember/main.cpp
# Answered, as a learner would: the tests pass, and the link still opens
# the starting point noted.
passes answered.log "$test_command"
passes update.log "$update_command"
says update.log "exercises/ratiomember/ is not the starting point that exercises/starts.sha256 notes" \
    "cmake -DNOTE=ON -P exercises/starts.cmake"
git diff --quiet exercises/ratiomember/README.md || fail "an answer changed the exercise's link"
passes note.log "cmake -DNOTE=ON -P exercises/starts.cmake"
fails stale.log "$test_command"
says stale.log "FAILED: exercises/ratiomember/README.md: not what the sources make now"
passes update-again.log "$update_command"
link_holds exercises/ratiomember/README.md exercises-ratiomember main.cpp=exercises/ratiomember/main.cpp
passes tests.log "$test_command"
clone_passes "ratiomember's exercise starts from 1/4"
echo "$move: passed"
