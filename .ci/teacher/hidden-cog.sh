#!/usr/bin/env bash
# A teacher's move: no cog installed, and none to download: building and testing
# say nothing of cog, and the update command says what to do.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

start
unset PYTHONPATH
# Without cog the pages are checked against tests/docs.sha256 alone, which
# this move proves: here that is no skip.
unset DEMOS_NO_SKIPS
! python3 -c 'import cogapp' 2>/dev/null || fail "cog is installed here, so it cannot be hidden"
# An address that has no cog, in place of the release's. Only the
# update command needs cog: building and testing say nothing of it.
passes configure.log "cmake -S . -B build -DDEMOS_COG_URL=file://$PWD/no-cog.tar.gz"
passes tests.log "$test_command"
! sed "s|$PWD||g" configure.log tests.log | grep -i cog || fail "building and testing spoke of cog, above"
another_fraction
sed -i 's|17/12|5/6|' tests/output/expected/ratiomember.txt
fails stale.log "$test_command"
says stale.log "FAILED: the pages (README.md" "--target update"
skips_said stale.log
fails update.log "$update_command"
says update.log "needs cog, and there is none here: cog could not be downloaded from file://$PWD/no-cog.tar.gz" \
    "pipx install cogapp" "Debian's source package python-cogapp" "cogapp-3.6.0.tar.gz" \
    "cmake -S \"$PWD\" -B \"$PWD/build\" \"-DFETCHCONTENT_SOURCE_DIR_COGAPP=<that folder>\""
echo "$move: passed"
