#!/usr/bin/env bash
# A teacher's move: cog downloaded by the update command, and refused when its
# SHA256 is not the one expected.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

cog_sources >/dev/null
start
unset PYTHONPATH
# Without cog the pages are checked against tests/docs.sha256 alone, which
# this move proves: here that is no skip.
unset DEMOS_NO_SKIPS
! python3 -c 'import cogapp' 2>/dev/null || fail "cog is installed here, so it cannot be hidden"
archive=${cog_archive:?}
read -r sha _ < <(sha256sum "$archive")
another_fraction
# The update command downloads cog, checked by its hash.
passes configure.log "cmake -S . -B build -DDEMOS_COG_URL=file://$archive"
fails refused.log "$update_command"
says refused.log "its SHA256 is   $sha" "ec2a9170bfa644bf0d91996fdb5576c13d7e5e848bb2378a6f92727b48f92604"
git diff --quiet README.md || fail "the update command wrote the README with a cog it refused"
fails no-sources.log "cmake -S . -B build -DFETCHCONTENT_SOURCE_DIR_COGAPP=$PWD"
says no-sources.log "holds no cogapp/__init__.py"
passes configure.log "cmake -S . -B build -DFETCHCONTENT_SOURCE_DIR_COGAPP= -DDEMOS_COG_URL=file://$archive -DDEMOS_COG_SHA256=$sha"
passes update.log "$update_command"
says update.log "cog: downloaded into"
git diff --quiet README.md && fail "the update command with the downloaded cog left the README as it was"
passes tests.log "$test_command"
echo "$move: passed"
