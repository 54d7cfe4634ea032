#!/usr/bin/env bash
# A teacher's move: a program in a folder whose name cannot name a target.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
write_greet "my greet"
passes tests.log "$test_command"
says tests.log "my greet/main.cpp is not built: \"my greet\" cannot name a program"
fails update.log "$update_command"
says update.log "my greet/main.cpp is not built"
mv "my greet" greet
passes update-again.log "$update_command"
passes tests-again.log "$test_command"
echo "$move: passed"
