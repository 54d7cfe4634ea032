#!/usr/bin/env bash
# A teacher's move: a hand edit inside a generated part of a page, refused.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
# A line inside the part that shows ratiomember's code, and that part's
# [[[cog line.
line=$(grep -nxF 't = r.sum(s);' README.md | head -n 1 | cut -d: -f1)
part=$(head -n "$line" README.md | grep -n '\[\[\[cog' | tail -n 1 | cut -d: -f1)
sed -i "${line}s|\$| // the sum|" README.md
cp README.md edited.txt
fails stale.log "$test_command"
says stale.log "FAILED: README.md: not what the sources make now"
fails update.log "$update_command"
says update.log "README.md, line $part: the part that starts there was edited by hand" \
    "Make the change in the sources" "delete the lines between the part's [[[cog line and its [[[end]]] line"
cmp -s README.md edited.txt || fail "the update command overwrote the edit"
# As the message says: the part emptied, it is made anew.
sed -i "$((part + 1)),/\[\[\[end\]\]\]/{/\[\[\[end\]\]\]/!d}" README.md
passes update-again.log "$update_command"
git diff --quiet README.md || fail "the part made anew is not the one first made"
passes tests.log "$test_command"
echo "$move: passed"
