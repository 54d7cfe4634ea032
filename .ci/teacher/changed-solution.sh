#!/usr/bin/env bash
# A teacher's move: an exercise's solution and a check changed on purpose,
# which the update command names until they are noted.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
# A comment above a solution's sum, then a check's, changed on purpose.
sed -i 's|^    Ratio sum(|    // The sum, as a const member.\n&|' exercises/ratiomember/solution/main.cpp
sed -i '1i // Checks the const sum.' exercises/ratioplus/check.cpp
fails update.log "$update_command"
says update.log "exercises/ratiomember/solution/main.cpp is not as exercises/kept.sha256 notes it" \
    "exercises/ratioplus/check.cpp is not as exercises/kept.sha256 notes it" \
    "cmake -DNOTE=ON -P exercises/starts.cmake"
passes note.log "cmake -DNOTE=ON -P exercises/starts.cmake"
passes update-again.log "$update_command"
passes tests.log "$test_command"
clone_passes "ratiomember's solution says what sum is"
# In the clone, a learner's right answer passes its check.
cd "$PWD-clone"
cp exercises/ratiomember/solution/main.cpp exercises/ratiomember/main.cpp
passes exercise.log "cmake -S . -B build -DDEMOS_EXERCISES=ON && ctest --test-dir build -C Exercises -R ratiomember.exercise --output-on-failure"
echo "$move: passed"
