#!/usr/bin/env bash
# A teacher's move: a unit test and a page of the teacher's own marked for the commit, and a CMakeLists.txt in a program's folder named.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
# What the update command does not write, it marks or names: a unit
# test and a page of the teacher's own, and a CMakeLists.txt in a
# program's folder, which the build does not read.
write_greet greet
cp tests/unit/ratiomember_test.cpp tests/unit/extra_test.cpp
printf '%s\n' "# Notes for the class" "" "Read the README first." >notes.md
printf '%s\n' "" "[Notes](notes.md)" >>README.md
passes update.log "$update_command"
says update.log "marked for the next commit (git add -N)" notes.md tests/unit/extra_test.cpp
left=$(git ls-files --others --exclude-standard | grep -v '\.log$' || true)
[[ -z $left ]] || fail "not marked for the commit: $left"
git rm -q --cached tests/unit/extra_test.cpp && rm tests/unit/extra_test.cpp
printf 'add_executable(greet main.cpp helper.cc)\n' >greet/CMakeLists.txt
printf 'int helper() { return 0; }\n' >greet/helper.cc
passes configure.log "cmake -S . -B build"
says configure.log "greet/CMakeLists.txt is not read" "greet/helper.cc is not built" "Rename it so"
rm greet/CMakeLists.txt greet/helper.cc
passes tests.log "$test_command"
clone_passes "greet, and notes"
echo "$move: passed"
