#!/usr/bin/env bash
# A teacher's move: a program that prints where the project lies, which the
# update command refuses.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
# Where the project lies, printed: argv[0], then the folder it runs in.
number=0
for case in 's|^int main()$|int main(int, char** argv)|; s|"Hello from greet"|argv[0]|' \
    's|^#include <cstdlib>|#include <unistd.h>\n\n&|; s|^    std::cout << "Hello from greet"|    char here[4096];\n    std::cout << getcwd(here, sizeof here)|'; do
    greet_as greet "$case"
    fails "update-$((++number)).log" "$update_command"
    says "update-$number.log" "where this copy of the project or its build lies" \
        "a name, not a path" "mend greet/main.cpp"
    [[ ! -e tests/output/expected/greet.txt ]] || fail "greet got an expected output all the same"
done
write_greet greet
passes update.log "$update_command"
passes tests.log "$test_command"
clone_passes "greet says hello"
echo "$move: passed"
