#!/usr/bin/env bash
# A teacher's move: another program deleted, one with a unit of its own: the
# update command names what is left behind.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
# Any program may go, the one with a unit of its own too.
git rm -rq ratiofree
fails update.log "$update_command"
says update.log "ratiofree/ is gone" "takes from ratiofree, which is" \
    "Still naming ratiofree/, which is gone" "docs/building.md, line"
remove_parts_named update.log
passes update-again.log "$update_command"
passes tests.log "$test_command"
clone_passes "no ratiofree"
echo "$move: passed"
