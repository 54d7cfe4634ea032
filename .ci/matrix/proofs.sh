#!/usr/bin/env bash
# The proofs of the job matrix, the cells of compilers, standards and levels, which .ci/matrix/proofs.cmake
# registers, one function each:
#
#   .ci/matrix/proofs.sh PROOF [ARG...]
#
# Each works in a folder of its own under out/, and fails with a line that
# says what is wrong.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=.ci/lib.sh
source .ci/lib.sh

# cell-tests BUILD [EMULATOR...]: a matrix cell's tests, bar the
# documentation's, which are the same in every cell. Every cell runs the unit
# tests: one that found no GoogleTest would pass without them. Under an
# EMULATOR, whose every start is slow, each unit test program runs once,
# whole, and passes every test ctest registers of it.
proof_cell-tests() {
    local build=$1 registered passed=0 program said count
    shift
    registered=$(ctest --test-dir "$build" -N -L unit | sed -n 's/^Total Tests: //p')
    ((registered > 0)) || fail "no unit test is registered"
    if (($# == 0)); then
        ctest --test-dir "$build" --output-on-failure --no-tests=error --parallel 2 -LE docs
        return
    fi
    ctest --test-dir "$build" --output-on-failure --no-tests=error --parallel 2 -LE 'docs|unit'
    for program in "$build"/tests/unit/*_test "$build"/tests/unit/*_test.exe; do
        [[ -f $program ]] || continue
        said=$("$@" "$program" 2>&1 | tr -d '\r') || fail "$program: $said"
        count=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\.$/\1/p' <<<"$said")
        passed=$((passed + ${count:-0}))
    done
    ((passed == registered)) ||
        fail "the unit test programs passed $passed tests, of the $registered ctest registers"
    echo "the unit test programs passed all $passed tests"
}

# versions oldest|newest|within BUILD...: CONTRIBUTING.md's table of the
# oldest and newest g++, clang++ and CMake CI proves, against what the
# BUILDs used, as CMake recorded it in each: every tool they used is within
# the table's range, and with oldest (or newest) each tool's oldest (or
# newest) among them is the table's.
proof_versions() {
    local which=$1 build records=() record cmake_version used tool low high
    local oldest newest stated found status=0
    shift
    for build in "$@"; do
        records+=("$build"/CMakeFiles/*/CMakeCXXCompiler.cmake)
    done
    for record in "${records[@]}"; do
        [[ -f $record ]] || fail "CMake recorded no compiler in ${record%%/CMakeFiles/*}"
    done
    used=$(for record in "${records[@]}"; do
        cmake_version=$(basename "$(dirname "$record")")
        awk -v cmake="${cmake_version%.*}" '
            /^set\(CMAKE_CXX_COMPILER_ID "/ { split($0, f, "\""); id = f[2] }
            /^set\(CMAKE_CXX_COMPILER_VERSION "/ { split($0, f, "\""); version = f[2] }
            END {
                split(version, v, ".")
                print (id == "GNU" ? "g++" : "clang++"), v[1]
                print "CMake", cmake
            }' "$record"
    done | sort -u)
    for tool in g++ clang++ CMake; do
        read -r low high < <(awk -v tool="$tool" '$1 == tool { print $2 }' <<<"$used" |
            sort -V | sed -n '1p;$p' | paste -sd' ')
        if [[ -z ${low:-} ]]; then
            [[ $which == within ]] && continue
            fail "no build used $tool, so none shows the $which"
        fi
        high=${high:-$low}
        read -r oldest newest < <(awk -F' *[|] *' -v tool="$tool" \
            '$2 == tool { print $3, $4; exit }' CONTRIBUTING.md)
        stated="" found=""
        [[ $which == oldest ]] && stated=$oldest found=$low
        [[ $which == newest ]] && stated=$newest found=$high
        if [[ -z ${newest:-} ]]; then
            echo "CONTRIBUTING.md's table has no row for $tool" >&2
            status=1
        elif [[ $found != "$stated" ]]; then
            echo "CONTRIBUTING.md says the $which $tool CI proves is $stated," \
                "but the builds used $found: make it $found" >&2
            status=1
        elif [[ $(printf '%s\n' "$oldest" "$low" "$high" "$newest" | sort -V | paste -sd' ') != \
            "$oldest $low $high $newest" ]]; then
            echo "CONTRIBUTING.md says CI proves $tool $oldest to $newest, but the" \
                "builds used $low to $high" >&2
            status=1
        else
            echo "$tool: the builds used $low to $high, within the $oldest to $newest" \
                "CONTRIBUTING.md says${stated:+, and its $which}"
        fi
    done
    return "$status"
}

run_proof "$@"
