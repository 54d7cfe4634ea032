#!/usr/bin/env bash
# A teacher's move: a program deleted: the update command names each part of a
# page that takes from it.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
git rm -rq swapdemo
fails stale.log "$test_command"
says stale.log "FAILED: README.md" "not what the sources make now"
fails update.log "$update_command"
says update.log "swapdemo/ is gone" "takes from swapdemo, which is"
remove_parts_named update.log
passes update-again.log "$update_command"
passes tests.log "$test_command"
(($(count_tests swapdemo) == 0)) || fail "swapdemo's tests are still there"
clone_passes "no swapdemo"
echo "$move: passed"
