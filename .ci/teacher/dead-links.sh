#!/usr/bin/env bash
# A teacher's move: a heading renamed and an exercise removed: the links to
# them named.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
# A heading renamed, and an exercise removed: the links to them are
# named, by page and line.
sed -i 's/^## With CMake$/## With CMake, and an IDE/' docs/building.md
git rm -rq exercises/swapdemo
fails removed.log "$update_command"
says removed.log "exercises/swapdemo/check.cpp is gone, yet exercises/kept.sha256 notes it" \
    "cmake -DNOTE=ON -P exercises/starts.cmake"
passes note.log "cmake -DNOTE=ON -P exercises/starts.cmake"
! grep -n "swapdemo" exercises/starts.sha256 exercises/kept.sha256 || fail "a record still notes swapdemo's exercise, above"
passes update.log "$update_command"
says update.log "Links that find nothing" \
    "docs/teaching.md, line $(grep -n 'building.md#with-cmake)' docs/teaching.md | head -n 1 | cut -d: -f1): links to building.md#with-cmake, a heading docs/building.md does not have" \
    "README.md, line $(grep -n '(exercises/swapdemo/README.md)' README.md | cut -d: -f1): links to exercises/swapdemo/README.md, which is not there"
sed -i 's/building.md#with-cmake)/building.md#with-cmake-and-an-ide)/' docs/teaching.md
sed -i '/(exercises\/swapdemo\/README.md)/d' README.md
passes update-again.log "$update_command"
! grep -n "Links that find nothing" update-again.log || fail "a link mended is still named, above"
passes tests.log "$test_command"
clone_passes "no swapdemo exercise, and a heading renamed"
echo "$move: passed"
