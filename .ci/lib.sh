# shellcheck shell=bash
# What every CI script shares: the README's commands, the programs, fresh
# copies of the tree, and finding what a script needs, which is installed
# only on a CI machine (CI=true) or when asked (CI_INSTALL=true, or .ci/run
# --install), and otherwise named.

# fresh_copy DIR puts the tracked tree, and nothing else, in DIR: no build
# folder or cache left from an earlier run can change the result.
fresh_copy() {
    rm -rf "$1"
    mkdir -p "$1"
    git ls-files -z | xargs -0 cp --parents -t "$1"
}

# holds LOG TEXT: whether LOG holds TEXT, with runs of spaces and line
# breaks taken as one space either side, as CMake wraps a message at its own
# width, which the length of a path in it moves.
holds() {
    local said
    said=$(tr '\n' ' ' <"$1" | tr -s ' ')
    [[ $said == *"$(tr '\n' ' ' <<<"$2" | tr -s ' ' | sed 's/ $//')"* ]]
}

# How to run the script again, letting it install what it lacks.
install_again="CI_INSTALL=true $0"
(($# == 0)) || install_again+=$(printf ' %q' "$@")

# may_install [--hint TEXT] WHAT COMMAND... runs COMMAND, which installs
# WHAT, on a CI machine or when asked; otherwise it names WHAT and how to
# install it (TEXT, or else COMMAND), and fails.
may_install() {
    local hint=""
    if [[ $1 == --hint ]]; then
        hint=$2
        shift 2
    fi
    local what=$1
    shift
    if [[ ${CI:-} != true && ${CI_INSTALL:-} != true ]]; then
        echo "missing: $what" >&2
        echo "install it with:  ${hint:-$*}" >&2
        echo "or let the script do it:  $install_again" >&2
        return 1
    fi
    echo "installing: $what"
    "$@" || {
        echo "missing: $what, which could not be installed (above)" >&2
        return 1
    }
}

# debian_mirror prints the Debian mirror this machine's apt uses for its own
# release.
debian_mirror() {
    local codename mirror
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    # shellcheck disable=SC2016 # apt expands these itself
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' |
        awk -v release="$codename" '$2 == release { print $1; exit }')
    if [[ -z $mirror ]]; then
        echo "apt's sources name no Debian mirror for $codename" >&2
        return 1
    fi
    echo "${mirror%/}"
}

# debian_apt [--sources] SUITE... sets apt_options to a private apt
# configuration, in out/apt/, that reaches Debian's SUITEs through the mirror
# this machine's apt uses, and brings its lists up to date: those of the
# packages, or with --sources those of the source packages alone. It sets
# apt_lists to the folder of those lists, writes nothing outside out/apt,
# and leaves the machine's own configuration as it was. Lists already there
# are downloaded again only if the mirror's have changed.
debian_apt() {
    local type=deb
    if [[ $1 == --sources ]]; then
        type=deb-src
        shift
    fi
    local IFS=-
    local dir=$PWD/out/apt/$type-$* mirror suite
    unset IFS
    mirror=$(debian_mirror) || return
    mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial"
    for suite in "$@"; do
        echo "$type [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main"
    done >"$dir/sources.list"
    apt_lists=$dir/lists
    apt_options=(-o "Dir::Etc::sourcelist=$dir/sources.list"
        -o Dir::Etc::sourceparts=- -o "Dir::State::Lists=$apt_lists"
        -o "Dir::Cache=$dir/cache" -o DPkg::Lock::Timeout=600
        # A mirror that serves a snapshot may hold a Release file past its
        # Valid-Until date: its signature is still checked.
        -o Acquire::Check-Valid-Until=false
        # apt's own user could not write into a root's folder.
        -o APT::Sandbox::User=root)
    # One update of these lists at a time: apt refuses a second, and roots of
    # one suite may be made side by side.
    flock "$dir/update.lock" apt-get "${apt_options[@]}" update -qq
}

# cog_sources prints the folder of cog's own sources, which holds cogapp/:
# Debian trixie's python-cogapp source package, its archive downloaded alone
# from the mirror's pool, checked against the SHA256 that trixie's signed
# lists give it, and unpacked once into out/tools. The update command takes
# it offline as -DFETCHCONTENT_SOURCE_DIR_COGAPP; on PYTHONPATH (need_cog)
# it is an installed cog for the scripts that check the documentation.
cog_archive=$PWD/out/tools/python-cogapp_3.4.1.orig.tar.gz
cog_sha256=40bcba65e671918b8b541620c36550059b39bc58f6ce4269328d3e324f1acdff
cog_dir=$PWD/out/tools/cog-3.4.1
cog_sources() {
    if [[ ! -f $cog_dir/cogapp/__init__.py ]]; then
        local archive=out/tools/${cog_archive##*/}
        cog_url=$(debian_mirror)/pool/main/p/python-cogapp/${cog_archive##*/} || return
        may_install --hint "mkdir -p out/tools && /usr/lib/apt/apt-helper download-file $cog_url $archive SHA256:$cog_sha256 && tar -xzf $archive -C out/tools" \
            "cog's sources, Debian's python-cogapp" fetch_cog >&2 || return
    fi
    echo "$cog_dir"
}
fetch_cog() {
    local new
    mkdir -p "${cog_archive%/*}"
    /usr/lib/apt/apt-helper -o APT::Sandbox::User=root download-file \
        "$cog_url" "$cog_archive" "SHA256:$cog_sha256" >/dev/null || return
    new=$(mktemp -d "$cog_dir.XXXX")
    tar -xzf "$cog_archive" -C "$new" && mv -T "$new/cog-3.4.1" "$cog_dir" 2>/dev/null
    rm -rf "$new"
    [[ -f $cog_dir/cogapp/__init__.py ]]
}
need_cog() {
    python3 -c 'import cogapp' 2>/dev/null && return 0
    local dir
    dir=$(cog_sources) || return
    export PYTHONPATH=$dir${PYTHONPATH:+:$PYTHONPATH}
}

# The Debian 12 root's packages: the build tools of the C++ image the dev
# container names, and Python, for cog.
# shellcheck disable=SC2034 # used by the scripts that source this file
bookworm_packages="build-essential clang cmake ninja-build pkg-config python3"

# apt_install PACKAGE... installs them, and brings the machine's lists up
# to date first only if they lack one: lists just brought up to date are
# not downloaded again.
apt_install() {
    if [[ $(id -u) != 0 ]] || ! command -v apt-get >/dev/null; then
        echo "cannot install $*: need root and apt-get" >&2
        return 1
    fi
    local install=(apt-get install -y -qq -o DPkg::Lock::Timeout=600
        --no-install-recommends "$@")
    DEBIAN_FRONTEND=noninteractive "${install[@]}" >/dev/null 2>&1 || {
        apt-get update -qq -o DPkg::Lock::Timeout=600 &&
            DEBIAN_FRONTEND=noninteractive "${install[@]}" >/dev/null
    }
}

# The command that installs Debian's PACKAGEs, as anyone types it.
apt_command() {
    local sudo=""
    [[ $(id -u) == 0 ]] || sudo="sudo "
    echo "${sudo}apt-get install --no-install-recommends $*"
}

# need_tools CHECK:PACKAGE ... finds each CHECK, a command on PATH or, when
# it holds a slash, a file (a pattern, where a version is in its path), and
# installs the PACKAGEs of those it lacks.
need_tools() {
    local missing=() item check
    for item in "$@"; do
        check=${item%%:*}
        if [[ $check == */* ]]; then
            [[ -n $(compgen -G "$check") ]] && continue
        else
            command -v "$check" >/dev/null && continue
        fi
        [[ " ${missing[*]} " == *" ${item#*:} "* ]] || missing+=("${item#*:}")
    done
    ((${#missing[@]} == 0)) ||
        may_install --hint "$(apt_command "${missing[@]}")" "${missing[*]}" \
            apt_install "${missing[@]}"
}

# need_npm_packages NAME@VERSION... puts each npm package, at its version,
# in out/npm-tools, the checkers' own folder.
npm_tools=out/npm-tools
need_npm_packages() {
    local package version missing=()
    for package in "$@"; do
        version=$(node -p "try { require('./$npm_tools/node_modules/${package%@*}/package.json').version }
            catch { '' }")
        [[ $version == "${package##*@}" ]] || missing+=("$package")
    done
    ((${#missing[@]} == 0)) ||
        may_install --hint "npm install --prefix $npm_tools --save-exact --ignore-scripts $*" \
            "${missing[*]} in $npm_tools" npm_install "$@"
}
npm_install() {
    mkdir -p "$npm_tools"
    npm install --prefix "$npm_tools" --save-exact --ignore-scripts --no-audit \
        --no-fund "$@" >"$npm_tools.log" 2>&1 || {
        tail -n 20 "$npm_tools.log" >&2
        echo "npm could not install $*; its log is $npm_tools.log" >&2
        return 1
    }
}

# A locale that writes decimals with a comma lets swapdemo's comma-locale
# test run; without one, that test reports itself skipped, and on CI fails.
need_comma_locale() {
    locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' ||
        may_install "the de_DE.UTF-8 locale, without which swapdemo.comma-locale skips" \
            localedef -i de_DE -f UTF-8 de_DE.UTF-8 || [[ ${CI:-} != true ]]
}

# The pages' commands, word for word, as configuring .ci/ wrote them in
# out/proofs/blocks, from whichever of README.md and docs/*.md holds each
# (cmake/readme.cmake reads them). load_pages sets:
#
#   run_command   the line of the block "run command": builds and runs
#   test_command  the line of the block "test command": builds and tests
#   update_command  the line of the block "update command": brings what
#                 follows from the sources up to date
#   separate_compilation  the lines of the block "separate compilation",
#                         steps that run one after another
blocks_dir=$PWD/out/proofs/blocks

# readme_block NAME [FILE] prints the lines of each block marked NAME in FILE,
# or else in the page that has them.
readme_block() {
    if [[ -n ${2:-} ]]; then
        cmake -DBLOCK="$1" -DFILE="$2" -P cmake/readme.cmake
        return
    fi
    if [[ ! -f $blocks_dir/$1 ]]; then
        echo "no block \"$1\" in $blocks_dir: configure the proofs first (.ci/run -N)" >&2
        return 1
    fi
    cat "$blocks_dir/$1"
}

# readme_command NAME prints the one line of the one block marked NAME.
readme_command() {
    local lines
    mapfile -t lines < <(readme_block "$1")
    if ((${#lines[@]} != 1)); then
        echo "README.md or a page of docs/ should hold one command, in one" \
            "fenced block after the line <!-- ci: $1 -->; they hold ${#lines[@]}" >&2
        return 1
    fi
    echo "${lines[0]}"
}

load_pages() {
    # shellcheck disable=SC2034 # used by the scripts that source this file
    run_command=$(readme_command "run command") || exit
    # shellcheck disable=SC2034
    test_command=$(readme_command "test command") || exit
    # shellcheck disable=SC2034
    update_command=$(readme_command "update command") || exit
    # shellcheck disable=SC2034
    mapfile -t separate_compilation < <(readme_block "separate compilation")
}

# The programs, one line each: the name, then its files (see
# cmake/programs.cmake, which the build takes them from too).
programs_and_files() {
    cmake -P cmake/programs.cmake
}

# The exercises, as exercises/starts.cmake says: a line each, the name,
# untouched or answered, then the starting point's files. An answered one
# differs from the starting point noted in exercises/starts.sha256: it is a
# learner's answer, which CI checks and lints as the learner's, not as the
# project's.
exercises_and_states() {
    cmake -P exercises/starts.cmake
}

# The files of a starting point: its sources but its check.
start_files() {
    exercises_and_states | awk -v name="$1" \
        '$1 == name { for (i = 3; i <= NF; i++) print $i }'
}

# note_exercises sets exercises, every exercise by name, pristine, those
# whose starting point is as noted, and answered, the others.
note_exercises() {
    local name state _
    exercises=()
    pristine=()
    answered=()
    while read -r name state _; do
        exercises+=("$name")
        if [[ $state == untouched ]]; then
            pristine+=("$name")
        else
            answered+=("$name")
            echo "exercises/$name differs from its starting point in" \
                "exercises/starts.sha256: it is a learner's answer. If you" \
                "changed the starting point itself, note it: cmake -DNOTE=ON" \
                "-P exercises/starts.cmake"
        fi
    done < <(exercises_and_states)
}

fail() {
    echo "FAIL  $*" >&2
    exit 1
}

# compare PROGRAM NAME WORK BUILT_BY: the one comparison of a program's
# bytes with its expected output, tests/check_run.cmake's.
compare() {
    local said
    said=$(cmake -DNAME="$2" -DSCENARIO=output -DPROGRAM="$1" \
        -DEXPECTED="$PWD/tests/output/expected/$2.txt" -DWORK="$3/$2" \
        -DBUILD_COMMAND="$4" -DUPDATE_COMMAND="$update_command" \
        -P tests/check_run.cmake 2>&1)
    [[ -z $said ]] || printf '%s\n' "$said"
    ! grep -q '^FAILED: ' <<<"$said"
}

# run_proof PROOF [ARG...] runs the function proof_PROOF of the job's script
# that sourced this file.
run_proof() {
    local proof=${1:-}
    if [[ $(type -t "proof_$proof") != function ]]; then
        echo "usage: $0 PROOF [ARG...]; PROOF is one of:" \
            "$(declare -F | sed -n 's/^declare -f proof_//p' | paste -sd' ')" >&2
        exit 2
    fi
    shift
    "proof_$proof" "$@"
}
