#!/usr/bin/env bash
# A teacher's move: programs that print nothing, whose expected output is empty.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
# Programs that print nothing: an expected output that is empty.
greet_as greet 's|^    std::cout << "Hello from greet" << std::endl;$||'
greet_as quiet 's|^    std::cout << "Hello from quiet" << std::endl;$|    int unused = 0;\n    (void)unused;|'
fails stale.log "$test_command"
says stale.log "FAILED: greet.output: greet has no expected output"
passes update.log "$update_command"
for name in greet quiet; do
    [[ -f tests/output/expected/$name.txt && ! -s tests/output/expected/$name.txt ]] ||
        fail "$name has no empty expected output"
done
passes tests.log "$test_command"
clone_passes "greet and quiet say nothing"
echo "$move: passed"
