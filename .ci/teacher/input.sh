#!/usr/bin/env bash
# A teacher's move: a program that reads standard input, which never ends, as a
# terminal's: the update command does not wait on it.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
write_greet greet
sed -i 's/    std::cout << "Hello from greet"/    std::string name;\n    std::getline(std::cin, name);\n&  << name/; s/#include <iostream>/&\n#include <string>/' greet/main.cpp
# Standard input that never ends, as a terminal's: the update command
# must not wait on it.
mkfifo input
exec {held}<>input
passes update.log "$update_command" <&"$held"
fails tests.log "$test_command" <&"$held"
exec {held}>&-
says tests.log "FAILED: greet.ignores-input" "so it reads them: mend greet/main.cpp"
sed -i 's/    std::getline(std::cin, name);/    while (!std::getline(std::cin, name))\n        std::cin.clear();/' greet/main.cpp
fails update-waits.log "$update_command"
says update-waits.log "greet did not end within 30 s, the longest the update command waits" \
    "mend greet/main.cpp"
echo "$move: passed"
