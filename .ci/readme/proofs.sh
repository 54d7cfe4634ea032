#!/usr/bin/env bash
# The proofs of the job readme, the pages' commands, word for word, which .ci/readme/proofs.cmake
# registers, one function each:
#
#   .ci/readme/proofs.sh PROOF [ARG...]
#
# Each works in a folder of its own under out/, and fails with a line that
# says what is wrong.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=.ci/lib.sh
source .ci/lib.sh
load_pages

# The README's test command, in a folder whose path holds a '#' and spaces,
# as a learner's may; it ends as the README says it does.
proof_test-command() {
    local copy="out/C# and C++/readme"
    fresh_copy "$copy"
    cd "$copy"
    bash -c "$test_command" 2>&1 | tee test.log
    ((PIPESTATUS[0] == 0)) || fail "the test command failed"
    grep -q '^100% tests passed, 0 tests failed out of [0-9]' test.log ||
        fail "the test command does not say \"100% tests passed, 0 tests failed out of\", as the README says"
    [[ $(grep -v '^$' test.log | tail -n 1) == "Total Test time (real) ="* ]] ||
        fail "the test command's last line is not the time taken, as the README says"
}

proof_multi-config() {
    fresh_copy out/multi-config
    cd out/multi-config
    export CMAKE_GENERATOR="Ninja Multi-Config"
    bash -c "$run_command" && bash -c "$test_command"
}

# one-line COMPILER LINE [WORK]: a page's LINE with COMPILER for g++, in
# a fresh copy: no word from the compiler, and the expected bytes.
proof_one-line() {
    local compiler=$1 steps=${2//g++/$1} program work
    program=$(grep -o '[a-z0-9_]*/main\.cpp' <<<"$2" | head -n 1)
    program=${program%/*}
    work=${3:-out/one-line/$program-$compiler}
    fresh_copy "$work"
    (cd "$work" && bash -e -c "$steps" >stdout 2>stderr) ||
        fail "$steps: $(cat "$work/stderr")"
    [[ ! -s $work/stderr ]] || fail "$steps: the compiler said: $(cat "$work/stderr")"
    compare "$work/a.out" "$program" "$work" "$steps"
}

proof_separate-compilation() {
    proof_one-line "$1" "$(printf '%s\n' "${separate_compilation[@]}")" \
        "out/separate-compilation/$1"
}

# debugger DIR|COMPILER: gdb shows every value of the run command's Debug
# build (DIR's, or one by COMPILER): swapdemo's string mr as "Walnut" at the
# swap and "Pebble" after it. Without full debug information, clang++ shows
# no std::string at all.
proof_debugger() {
    local work=$1 line program session
    if [[ ! -d $work ]]; then
        work=out/debugger/$1
        fresh_copy "$work"
        (cd "$work" && CXX=$1 bash -c "$run_command" >build.log 2>&1) ||
            fail "the run command failed: $(tail -n 20 "$work/build.log")"
    fi
    line=$(grep -n 'swap(mr, ms);' swapdemo/main.cpp | cut -d: -f1)
    program=$work/build/swapdemo/swapdemo
    session=$(gdb -batch -nx -ex "break main.cpp:$line" -ex run \
        -ex "print mr" -ex next -ex "print mr" "$program" 2>&1)
    # shellcheck disable=SC2016 # gdb's own names for the values
    [[ $(grep '^\$[0-9]' <<<"$session") == '$1 = "Walnut"'$'\n''$2 = "Pebble"' ]] ||
        fail "gdb should show mr as \"Walnut\", then \"Pebble\"; its session: $session"
    echo "gdb shows mr as \"Walnut\", then \"Pebble\""
}

# "cmake ." in the sources: refused with the README's run command, and the
# tree left as git had it.
proof_in-source() {
    local work=out/in-source left
    fresh_copy "$work"
    cd "$work"
    git init -q && git add -A && git -c user.name=ci -c user.email=ci@localhost commit -qm tree
    if cmake . >../in-source.out 2>../in-source.err; then
        fail "cmake . in the sources configured"
    fi
    sed 's/^ *//' ../in-source.err | grep -qxF "$run_command" ||
        fail "cmake . did not give the README's run command: $(cat ../in-source.err)"
    left=$(git status --porcelain)
    [[ -z $left ]] || fail "cmake . in the sources left files git shows: $left"
}

# ctest after the README's run command, which builds only the programs: each
# unit test program not built is named in the project's words, not ctest's.
proof_not-built() {
    local work=out/not-built source program message
    fresh_copy "$work"
    cd "$work"
    bash -c "$run_command" >/dev/null
    ! ctest --test-dir build >ctest.out 2>&1 || fail "ctest passed before the tests were built"
    ctest --test-dir build -L unit --output-on-failure >>ctest.out 2>&1 || true
    for source in tests/unit/*_test.cpp; do
        program=$(basename "$source" _test.cpp)
        for message in "FAILED: $program.unit-tests: ${program}_test is not built yet" \
            "Not built yet: .*${program}_test"; do
            grep -q "$message" ctest.out || fail "ctest does not say: $message"
        done
    done
    ! grep -A2 "Could not find executable" ctest.out || fail "ctest's own words, above"
}

# The README's Practise, word for word, in a fresh copy: without the
# exercises its ctest command fails, naming the option; with them, the
# unfinished starting points fail their checks, and the README's test
# command still passes.
proof_practise() {
    local work=out/practise configure check readme said
    { read -r configure && read -r check; } < <(readme_block practise)
    fresh_copy "$work"
    cd "$work"
    bash -c "$test_command" >test.log 2>&1 || fail "the test command failed: $work/test.log"
    ! bash -c "$check" >without.log 2>&1 || fail "$check passed without the exercises"
    grep -qF -- "-DDEMOS_EXERCISES=ON" without.log ||
        fail "$check, without the exercises, does not name -DDEMOS_EXERCISES=ON: $work/without.log"
    bash -c "$configure" >configure.log 2>&1 || fail "$configure failed: $work/configure.log"
    ! bash -c "$check" >with.log 2>&1 || fail "$check passed on the starting points"
    for readme in exercises/*/README.md; do
        said=$(readme_block "start fails with" "$readme" | head -n 1)
        grep -qF -- "$said" with.log ||
            fail "$check did not say, as $readme shows: $said ($work/with.log)"
    done
    bash -c "$test_command" >after.log 2>&1 ||
        fail "after the Practise section, the test command fails: $work/after.log"
    echo "the Practise section, then the test command: it passes"
}

# The README's Practise alone, in a fresh copy, as a learner may start: the
# checks fail on the starting points, and, needing none of the test
# programs, which nothing has built, their failures are told nothing of
# them.
proof_practise-alone() {
    local work=out/practise-alone configure check
    { read -r configure && read -r check; } < <(readme_block practise)
    fresh_copy "$work"
    cd "$work"
    bash -c "$configure" >configure.log 2>&1 || fail "$configure failed: $work/configure.log"
    ! bash -c "$check" >check.log 2>&1 || fail "$check passed on the starting points"
    grep -q "checks failed" check.log || fail "$check ran no check: $work/check.log"
    ! grep -F "Not built yet" check.log ||
        fail "$check names programs that the exercises' checks do not need: $work/check.log"
    echo "the Practise alone: the checks fail, and name no program they do not need"
}

run_proof "$@"
