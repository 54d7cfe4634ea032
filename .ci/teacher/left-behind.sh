#!/usr/bin/env bash
# A teacher's move: a unit test, a page of the teacher's own and what the
# pages link to marked for the commit, and a CMakeLists.txt in a program's
# folder named.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
# What the update command does not write, it marks or names: a unit
# test, a page of the teacher's own, a page and a picture the pages link
# to, and a CMakeLists.txt in a program's folder, which the build does not
# read.
write_greet greet
cp tests/unit/ratiomember_test.cpp tests/unit/extra_test.cpp
printf '%s\n' "# Notes for the class" "" "Read the README first." "" "![The sum](docs/sum.svg)" >notes.md
mkdir -p notes
printf '%s\n' "# Week 1" "" "Two fractions." >notes/week1.md
printf '<svg xmlns="http://www.w3.org/2000/svg"/>\n' >docs/sum.svg
printf '%s\n' "" "[Notes](notes.md), [week 1](notes/week1.md)" >>README.md
passes update.log "$update_command"
says update.log "marked for the next commit (git add -N)" notes.md tests/unit/extra_test.cpp \
    notes/week1.md docs/sum.svg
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
