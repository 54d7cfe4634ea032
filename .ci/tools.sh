# shellcheck shell=bash
# Finds what CI needs; installs what is missing only on a CI machine
# (CI=true) or when asked (CI_INSTALL=true, or .ci/run --install).

# The cells of CI's matrix (see .ci/cell): g++ and clang++ at every standard
# and two optimisation levels, clang++ with libc++, the oldest and newest
# compilers Debian offers besides the defaults, and the other platforms.
matrix_cells() {
    local compiler std
    local standards=(98 11 14 17 20 23)
    for compiler in g++ clang++; do
        for std in "${standards[@]}"; do
            echo "$compiler-c++$std-O0" "$compiler-c++$std-O2"
        done
    done
    for std in "${standards[@]}"; do
        echo "libc++-c++$std"
    done
    for compiler in g++-11 clang++-13 clang++-19; do
        echo "$compiler-c++98-O2" "$compiler-c++23-O2"
    done
    echo i686 s390x aarch64 windows
}

# What every build needs, as need_tools takes it.
base_tools() {
    echo cmake:cmake make:make ninja:ninja-build g++:g++ clang++:clang \
        /usr/include/gtest/gtest.h:libgtest-dev \
        /usr/src/googletest/CMakeLists.txt:googletest
}

# What one cell needs besides the base.
cell_tools() {
    case $1 in
    libc++-*)
        echo /usr/include/c++/v1/iostream:libc++-dev \
            /usr/lib/x86_64-linux-gnu/libc++abi.so:libc++abi-dev
        ;;
    g++-11-*) echo g++-11:g++-11 ;;
    clang++-13-*) echo clang++-13:clang-13 ;;
    clang++-19-*) echo clang++-19:clang-19 ;;
    i686 | s390x | aarch64) echo "$1-linux-gnu-g++:g++-$1-linux-gnu" ;;&
    s390x | aarch64) echo "qemu-$1:qemu-user" ;;
    windows)
        echo x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix \
            wine:wine /usr/lib/wine/wine64:wine64
        ;;
    esac
}

# fresh_copy DIR puts the tracked tree, and nothing else, in DIR: no build
# folder or cache left from an earlier run can change the result.
fresh_copy() {
    rm -rf "$1"
    mkdir -p "$1"
    git ls-files -z | xargs -0 cp --parents -t "$1"
}

# need_tools CHECK:PACKAGE ... finds each CHECK, a command on PATH or, when
# it holds a slash, a file, and installs the PACKAGEs of those it lacks.
need_tools() {
    local missing=() item check
    for item in "$@"; do
        check=${item%%:*}
        if [[ $check == */* ]]; then
            [[ -e $check ]] && continue
        else
            command -v "$check" >/dev/null && continue
        fi
        [[ " ${missing[*]} " == *" ${item#*:} "* ]] || missing+=("${item#*:}")
    done
    ((${#missing[@]} == 0)) && return 0
    if [[ ${CI:-} != true && ${CI_INSTALL:-} != true ]]; then
        echo "missing: ${missing[*]}" >&2
        echo "install them with:" >&2
        echo "  sudo apt-get install --no-install-recommends ${missing[*]}" >&2
        echo "or let this script do it: .ci/run --install" >&2
        return 1
    fi
    if [[ $(id -u) != 0 ]] || ! command -v apt-get >/dev/null; then
        echo "cannot install ${missing[*]}: need root and apt-get" >&2
        return 1
    fi
    echo "installing: ${missing[*]}"
    apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
            --no-install-recommends "${missing[@]}" >/dev/null
}

# A locale that writes decimals with a comma lets swapdemo's comma-locale
# test run; without one, that test reports itself skipped.
need_comma_locale() {
    if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        return 0
    fi
    if [[ ${CI:-} != true && ${CI_INSTALL:-} != true ]]; then
        echo "no de_DE.UTF-8 locale, so swapdemo.comma-locale will skip;"
        echo "  sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8  builds it"
        return 0
    fi
    localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
        echo "could not build de_DE.UTF-8; swapdemo.comma-locale will skip"
}
