#!/usr/bin/env bash
# A teacher's move: a class that wants no exercises removes exercises/.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
git rm -rq exercises
fails stale.log "$test_command"
says stale.log "does not record exercises/starts.sha256"
passes update.log "$update_command"
first=$(grep -n -e exercise -e Exercise README.md | head -n 1 | cut -d: -f1)
says update.log "There is no exercises/ folder, so these lines speak of exercises" \
    "README.md, line $first,"
passes tests.log "$test_command"
clone_passes "no exercises"
echo "$move: passed"
