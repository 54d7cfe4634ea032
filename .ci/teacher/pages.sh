#!/usr/bin/env bash
# A teacher's move: a page of the teacher's own in docs/, and a README.fr.md.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
mkdir -p docs
printf '%s\n' "# How ratiomember adds" "" \
    '<!-- [[[cog show("ratiomember/main.cpp", "Ratio r(") ]]] -->' "<!-- [[[end]]] -->" \
    >docs/adding.md
cp README.md README.fr.md
passes update.log "$update_command"
says update.log "marked for the next commit (git add -N): README.fr.md, docs/adding.md"
grep -qxF "Ratio r(3, 4);" docs/adding.md || fail "docs/adding.md does not show ratiomember's code"
passes tests.log "$test_command"
commit "a page in docs/, and the README in French"
another_fraction
fails stale.log "$test_command"
says stale.log "FAILED: README.fr.md, README.md, docs/adding.md" \
    "not what the sources make now" "--target update"
passes update-again.log "$update_command"
grep -qxF "Ratio r(1, 2);" docs/adding.md || fail "docs/adding.md does not show the new fraction"
clone_passes "another fraction, on every page"
echo "$move: passed"
