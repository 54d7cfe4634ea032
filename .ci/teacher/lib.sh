# shellcheck shell=bash
# What a teacher's moves share. Each move is a script of its own,
# .ci/teacher/MOVE.sh, that sources this file: alone in a fresh copy of the
# tree made a git repository, out/teacher/MOVE, with the README's commands
# word for word, it ends in a working set, or in the project's message
# naming the file and what to change, which the move then follows: never a
# traceback, a raw CMake error, a hang or a test lost without a word.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=.ci/lib.sh
source .ci/lib.sh
load_pages

move=$(basename "$0" .sh)
script=${0#"$PWD/"}
fail() {
    echo "$script: $*" >&2
    exit 1
}
mapfile -t fraction < <(readme_block "another fraction")
mapfile -t greet < <(readme_block "fifth program")
((${#fraction[@]} == 2 && ${#greet[@]} > 0)) ||
    fail "the README's \"another fraction\" or \"fifth program\" block is not as expected"
work=out/teacher/$move

start() {
    fresh_copy "$work"
    cd "$work"
    git init -q && git add -A && commit "as cloned"
}
commit() { git -c user.name=teacher -c user.email=teacher@localhost commit -qam "$1"; }
# passes|fails LOG COMMAND...: COMMAND passes, or fails, writing LOG.
passes() { bash -c "$2" >"$1" 2>&1 || fail "$2 failed: $work/$1"; }
fails() { ! bash -c "$2" >"$1" 2>&1 || fail "$2 passed: $work/$1"; }
# says LOG TEXT...: LOG holds each TEXT, and nothing a teacher should not
# have to read.
says() {
    local log=$1 text
    shift
    for text in "$@"; do
        holds "$log" "$text" || fail "$work/$log does not say \"$text\""
    done
    if grep -nE 'Traceback|CMake Error at (CMakeLists|tests)|CMake Error:|No target|not valid' "$log"; then
        fail "$work/$log: a raw error, above"
    fi
}
another_fraction() {
    local line declared
    for line in "${fraction[@]}"; do
        declared=${line%%(*}
        sed -i "s/^${declared}(.*/${line}/" ratiomember/main.cpp
    done
}
write_greet() {
    mkdir -p "$1"
    printf '%s\n' "${greet[@]}" >"$1/main.cpp"
}
# greet_as NAME [SED]: the README's fifth program as NAME, edited by SED.
greet_as() {
    mkdir -p "$1"
    printf '%s\n' "${greet[@]}" | sed "s/greet/$1/g; ${2:-}" >"$1/main.cpp"
}
# link_holds PAGE NAME [KEY=]FILE...: PAGE's link [ce-NAME] opens each FILE,
# byte for byte, by the name KEY (its path if none is given), and no other.
link_holds() {
    python3 - "$@" <<'EOF_PYTHON' || fail "the link [ce-$2] in $1 is not as its sources make it"
import re
import sys

sys.path.insert(0, "tools")
import compiler_explorer as ce

page, name, *files = sys.argv[1:]
text = open(page, encoding="utf-8").read()
link = re.search(rf"^\[ce-{re.escape(name)}\]: (\S+)$", text, re.M)[1]
held = ce.sources_of(ce.state_of(link))
want = {}
for entry in files:
    key, _, path = entry.rpartition("=")
    want[key or path] = open(path, "rb").read()
if held != want:
    sys.exit(f"it holds {sorted(held)}, not {sorted(want)} as they are")
EOF_PYTHON
}
# Every test the test command skipped is named, with why, in its output.
skips_said() {
    local test
    while read -r test; do
        grep -q "^  $test: " "$1" || fail "$work/$1: $test skipped without a word"
    done < <(sed -nE 's/.*Test +#[0-9]+: ([^ ]+) .*(Skipped|Not Run).*/\1/p' "$1")
}
# How many tests of PROGRAM the build registers.
count_tests() { ctest --test-dir build -N | grep -c "Test *#[0-9]*: $1\\." || true; }
# clone_passes: git commit -am, then the test command in a clone of it.
clone_passes() {
    commit "$1"
    rm -rf "$PWD-clone"
    git clone -q . "$PWD-clone"
    (cd "$PWD-clone" && passes clone.log "$test_command") || exit
    echo "$move: git commit -am, then a clone passes the test command"
}
# remove_parts_named LOG: each part of a page that LOG names as taking from a
# program that is gone goes, from its cog line to its end line, as the
# update command says; the other lines LOG names are left.
remove_parts_named() {
    local page named
    while read -r page; do
        mapfile -t named < <(grep -F "$page, line " "$1" | grep -F ": takes from" |
            cut -d: -f1 | sed 's/.*, line //' | grep -oE '[0-9]+')
        awk -v named="${named[*]}" 'BEGIN { split(named, n, " ") }
            { line[NR] = $0 }
            END { for (i in n) { s = n[i]; while (line[s] !~ /\[\[\[cog/) s--
                      e = n[i]; while (line[e] !~ /\[\[\[end/) e++
                      for (j = s; j <= e; j++) gone[j] = 1 }
                  for (j = 1; j <= NR; j++) if (!gone[j]) print line[j] }' "$page" >"$page.new"
        mv "$page.new" "$page"
    done < <(grep -oE '^[^ ]+\.md, line [0-9, ]+: takes' "$1" | sed 's/, line.*//' | sort -u)
}
