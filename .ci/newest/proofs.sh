#!/usr/bin/env bash
# The proofs of the job newest, the newest tools Debian offers, which .ci/newest/proofs.cmake
# registers, one function each:
#
#   .ci/newest/proofs.sh PROOF [ARG...]
#
# Each works in a folder of its own under out/, and fails with a line that
# says what is wrong.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=.ci/lib.sh
source .ci/lib.sh
load_pages

# The newest g++ and clang++ of Debian sid, in a root of their own, chosen
# from the lists that .ci/debian-root then makes the root from.
sid=out/newest-tools

sid_packages() {
    debian_apt sid >/dev/null || fail "apt cannot read Debian sid's lists"
    newest() {
        apt-cache "${apt_options[@]}" pkgnames "$1" |
            grep -xE "${1//+/\\+}[0-9]+" | sort -t- -k2 -n | tail -n 1
    }
    gxx=$(newest g++-)
    clang=$(newest clang-)
    [[ -n $gxx && -n $clang ]] || fail "Debian sid has no g++-N or no clang-N"
    packages="cmake make $gxx $clang googletest"
}

proof_sid-root() {
    sid_packages
    mkdir -p "$sid"
    echo "$gxx $clang" >"$sid/compilers"
    .ci/debian-root sid "$packages" "$sid" true
}

# newest g++|clang++: the README's commands in the sid root, in a fresh copy,
# at C++26, warnings as errors, GoogleTest from Debian's copy of its
# sources: no CMake warning, unit tests registered, every test passing.
proof_newest() {
    local compiler c_compiler copy
    read -r gxx clang <"$sid/compilers"
    packages="cmake make $gxx $clang googletest"
    if [[ $1 == g++ ]]; then
        compiler=$gxx c_compiler=gcc-${gxx#g++-}
    else
        compiler=clang++-${clang#clang-} c_compiler=$clang
    fi
    copy=$sid/$1
    fresh_copy "$copy"
    # shellcheck disable=SC2016 # expanded in the root
    .ci/debian-root sid "$packages" "$copy" bash -c '
        set -euo pipefail
        compiler=$1 run_command=$3 test_command=$4
        cmake -S . -B build -DCMAKE_CXX_COMPILER="$compiler" \
            -DCMAKE_C_COMPILER="$2" -DCMAKE_CXX_STANDARD=26 -DDEMOS_WARNINGS=ON \
            -DDEMOS_WERROR=ON -DFETCHCONTENT_SOURCE_DIR_GOOGLETEST=/usr/src/googletest \
            2>&1 | tee configure.log
        bash -c "$run_command" 2>&1 | tee run.log
        bash -c "$test_command" 2>&1 | tee test.log
        ! grep -nE "CMake Warning|Deprecation Warning" configure.log run.log test.log
        grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=/usr/bin/$compiler\$" build/CMakeCache.txt
        grep -qF -- "-std=c++26" build/CMakeFiles/ratiomember.dir/flags.make
        grep -qF "sources in /usr/src/googletest" configure.log
        ctest --test-dir build -N -L unit | grep -q "^Total Tests: [1-9]"
    ' inside "$compiler" "$c_compiler" "$run_command" "$test_command" ||
        fail "$compiler, C++26: see above, and $copy/*.log"
    echo "$compiler, C++26: the README's commands pass, with unit tests"
}

run_proof "$@"
