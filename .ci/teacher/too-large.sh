#!/usr/bin/env bash
# A teacher's move: a program whose sources are too large for a link.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
cp README.md before.txt
# 21 KB of sources, most of them words no compressor shortens much.
greet_as marks
python3 -c '
import random
words = random.Random(29).choices("abcdefghijklmnopqrstuvwxyz", k=18000)
for start in range(0, len(words), 60):
    print("// " + "".join(words[start:start + 60]))' >>marks/main.cpp
fails big.log "$update_command"
says big.log "marks: its link would be" "links must stay under 8000" "bytes of them would fit"
cmp -s README.md before.txt || fail "the update command wrote the README without marks's link"
rm -r marks
# 1 MB of output.
greet_as greet 's|^    std::cout << "Hello from greet" << std::endl;|    for (int i = 0; i < 65536; ++i)\n    &|'
fails loud.log "$update_command"
says loud.log "greet prints 1114112 bytes, and a page shows at most 5000 bytes"
cmp -s README.md before.txt || fail "the update command wrote the README with greet's output"
echo "$move: passed"
