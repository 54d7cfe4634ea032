#!/usr/bin/env bash
# A teacher's move: a header two programs share, in a folder of its own.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
mkdir common
printf '%s\n' "// The word that ends every greeting." "#ifndef COMMON_FAREWELL_H" \
    "#define COMMON_FAREWELL_H" "" "inline const char* farewell() { return \"Goodbye\"; }" \
    "" "#endif" >common/farewell.h
for name in greet hello; do
    greet_as "$name" 's|^#include <cstdlib>|#include "../common/farewell.h"\n\n&|
        0,/<< std::endl;/s//<< std::endl;\n    std::cout << farewell() << std::endl;/'
done
# Kept out of git by the teacher's own excludes, it is named, with the
# command that adds it all the same.
echo "common/" >>.git/info/exclude
fails ignored.log "$update_command"
says ignored.log "common/farewell.h is ignored by git" "git add -f \"common/farewell.h\""
git add -f common/farewell.h
passes update.log "$update_command"
! grep -n "no main.cpp\|not built" update.log || fail "a folder that programs share was warned of, above"
for name in greet hello; do
    grep -qxF "<summary><code>$name</code>: $name/main.cpp, common/farewell.h</summary>" README.md ||
        fail "\"Every program, whole\" does not show $name with common/farewell.h"
    link_holds README.md "$name" "$name/main.cpp" common/farewell.h
done
passes tests.log "$test_command"
commit "greet and hello share common/farewell.h"
# A change to what they share is a change to both programs.
sed -i 's/Goodbye/Farewell/' common/farewell.h
fails stale.log "$test_command"
says stale.log "FAILED: greet.output" "FAILED: hello.output" "FAILED: README.md: not what the sources make now"
passes update-again.log "$update_command"
passes tests-again.log "$test_command"
# A unit there is compiled into no program, and a file from outside the
# project no commit holds: both are said.
printf 'int unused() { return 0; }\n' >common/unused.cpp
cp common/farewell.h ../shared-header-outside.h
sed -i 's|"../common/farewell.h"|"../../shared-header-outside.h"|' hello/main.cpp
fails outside.log "$update_command"
says outside.log "common/unused.cpp is compiled into no program" \
    "hello includes $(cd .. && pwd)/shared-header-outside.h, which is outside the project" \
    "$(cd .. && pwd)/shared-header-outside.h is included by a program but lies outside the project"
rm common/unused.cpp
git checkout -q hello/main.cpp
passes update-last.log "$update_command"
clone_passes "farewell is Farewell"
echo "$move: passed"
