#!/usr/bin/env bash
# A teacher's move: a program of a later standard, in a build configured
# for it, which the update command refuses.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
# A program of a later standard, built so: the update command refuses
# what a clone and the links would not build.
greet_as greet 's|^    std::cout << "Hello from greet" << std::endl;|    auto word = "Hello from greet";\n    std::cout << word << std::endl;|'
for std in 17 20; do
    passes "configure-$std.log" "cmake -S . -B build -DCMAKE_CXX_STANDARD=$std"
    fails update.log "$update_command"
    says update.log "This build compiles the programs as C++$std" "the set is C++98" \
        "-U CMAKE_CXX_STANDARD"
    [[ ! -e tests/output/expected/greet.txt ]] || fail "greet got an expected output all the same"
done
write_greet greet
passes reset.log "$(sed -n 's/^  \(cmake -S .* -U CMAKE_CXX_STANDARD\)$/\1/p' update.log)"
passes update-again.log "$update_command"
passes tests.log "$test_command"
clone_passes "greet in C++98"
echo "$move: passed"
