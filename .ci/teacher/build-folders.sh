#!/usr/bin/env bash
# A teacher's move: build folders by other names than the README's, which
# git leaves out.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
# Build folders by other names than the README's, as a teacher makes
# them for a second compiler or a release build.
passes clang.log "cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++"
passes release.log "cmake -S . -B release -DCMAKE_BUILD_TYPE=Release && cmake --build release --parallel"
passes tests.log "$test_command"
git add -A
left=$(git diff --cached --name-only | grep -v '\.log$' || true)
[[ -z $left ]] || fail "git add -A took build files: $(head -n 3 <<<"$left")"
echo "$move: passed"
