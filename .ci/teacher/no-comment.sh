#!/usr/bin/env bash
# A teacher's move: a fifth program that does not open with a comment.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
write_greet greet
sed -i 1d greet/main.cpp
fails update.log "$update_command"
says update.log "greet/main.cpp, line 1: open it with a comment"
printf '%s\n' "${greet[0]}" | cat - greet/main.cpp >greet/new && mv greet/new greet/main.cpp
passes update-again.log "$update_command"
passes tests.log "$test_command"
echo "$move: passed"
