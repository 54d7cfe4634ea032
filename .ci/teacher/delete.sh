#!/usr/bin/env bash
# A teacher's move: a program deleted: the update command names each part of a
# page that takes from it.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/lib.sh"

need_cog
start
git rm -rq swapdemo
fails stale.log "$test_command"
says stale.log "FAILED: README.md" "not what the sources make now"
fails update.log "$update_command"
says update.log "swapdemo/ is gone" "takes from swapdemo, which is"
# Each part named goes, from its cog line to its end line, in each page.
while read -r page; do
    mapfile -t named < <(grep -F "$page, line " update.log | cut -d: -f1 |
        sed 's/.*, line //' | grep -oE '[0-9]+')
    awk -v named="${named[*]}" 'BEGIN { split(named, n, " ") }
        { line[NR] = $0 }
        END { for (i in n) { s = n[i]; while (line[s] !~ /\[\[\[cog/) s--
                  e = n[i]; while (line[e] !~ /\[\[\[end/) e++
                  for (j = s; j <= e; j++) gone[j] = 1 }
              for (j = 1; j <= NR; j++) if (!gone[j]) print line[j] }' "$page" >"$page.new"
    mv "$page.new" "$page"
done < <(grep -oE '^[^ ]+\.md, line' update.log | sed 's/, line$//' | sort -u)
passes update-again.log "$update_command"
passes tests.log "$test_command"
(($(count_tests swapdemo) == 0)) || fail "swapdemo's tests are still there"
clone_passes "no swapdemo"
echo "$move: passed"
