#!/usr/bin/env bash
# A teacher's move: swapdemo's first string made long, too long to lie
# inside the string object: the tests and the docs check fail until the
# update command draws the swap's picture again, which then shows its
# characters in a block on the heap, handed over by the swap.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
long="Walnut, the nut of a tree of the genus Juglans"
sed -i "s/string mr(\"Walnut\");/string mr(\"$long\");/" swapdemo/main.cpp
grep -qF "$long" swapdemo/main.cpp || fail "swapdemo/main.cpp has no string mr(\"Walnut\") to change"
fails stale.log "$test_command"
says stale.log "FAILED: swapdemo.output: standard output differs" "not what the sources make now"
cp docs/pictures/swap-strings.svg before.svg
passes update.log "$update_command"
! cmp -s before.svg docs/pictures/swap-strings.svg ||
    fail "the update command left docs/pictures/swap-strings.svg as it was"
grep -qF "| \`mr\` | \"$long\", in a block on the heap |" docs/deeper.md ||
    fail "docs/deeper.md's table does not show mr's characters in a block on the heap"
grep -qF "the block that was mr's, handed over" docs/deeper.md ||
    fail "docs/deeper.md's table does not show mr's block handed over to ms"
passes tests.log "$test_command"
clone_passes "swapdemo's long string"
echo "$move: passed"
