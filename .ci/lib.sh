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
        echo "or let the script do it: CI_INSTALL=true $0" >&2
        return 1
    fi
    echo "installing: $what"
    "$@"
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

# debian_apt SUITE... sets apt_options to a private apt configuration, in
# out/apt/SUITE..., that reaches Debian's SUITEs, packages and sources,
# through the mirror this machine's apt uses, and brings its lists up to
# date. It writes nothing outside that folder, and leaves the machine's own
# configuration as it was.
debian_apt() {
    local IFS=-
    local dir=$PWD/out/apt/$* mirror entry suite
    unset IFS
    mirror=$(debian_mirror) || return
    mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial"
    for suite in "$@"; do
        entry="[signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main"
        printf 'deb %s\ndeb-src %s\n' "$entry" "$entry"
    done >"$dir/sources.list"
    apt_options=(-o "Dir::Etc::sourcelist=$dir/sources.list"
        -o Dir::Etc::sourceparts=- -o "Dir::State::Lists=$dir/lists"
        -o "Dir::Cache=$dir/cache" -o DPkg::Lock::Timeout=600
        # apt's own user could not write into a root's folder.
        -o APT::Sandbox::User=root)
    apt-get "${apt_options[@]}" update -qq
}

# cog_sources prints the folder of cog's own sources, which holds cogapp/:
# Debian trixie's python-cogapp source package, unpacked once into
# out/tools. The update command takes it offline as
# -DFETCHCONTENT_SOURCE_DIR_COGAPP; on PYTHONPATH (need_cog) it is an
# installed cog for the scripts that check the documentation.
cog_archive=$PWD/out/tools/python-cogapp_3.4.1.orig.tar.gz
cog_dir=$PWD/out/tools/cog-3.4.1
cog_sources() {
    if [[ ! -f $cog_dir/cogapp/__init__.py ]]; then
        may_install "cog's sources, Debian's python-cogapp" fetch_cog >&2 || return
    fi
    echo "$cog_dir"
}
fetch_cog() {
    debian_apt trixie || return
    # The archive is all that is needed; the mirror may lack the rest.
    mkdir -p "${cog_archive%/*}"
    (cd "${cog_archive%/*}" && apt-get "${apt_options[@]}" source \
        --download-only -qq python-cogapp=3.4.1-1 2>/dev/null) || true
    [[ -f $cog_archive ]] || { echo "could not download $cog_archive" >&2; return 1; }
    local new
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

apt_install() {
    if [[ $(id -u) != 0 ]] || ! command -v apt-get >/dev/null; then
        echo "cannot install $*: need root and apt-get" >&2
        return 1
    fi
    apt-get update -qq -o DPkg::Lock::Timeout=600 &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
            -o DPkg::Lock::Timeout=600 --no-install-recommends "$@" >/dev/null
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
    ((${#missing[@]} == 0)) ||
        may_install "${missing[*]}" apt_install "${missing[@]}"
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
        may_install "${missing[*]} in $npm_tools" npm install --prefix "$npm_tools" \
            --save-exact --ignore-scripts --no-audit --no-fund --silent "$@"
}

# A locale that writes decimals with a comma lets swapdemo's comma-locale
# test run; without one, that test reports itself skipped.
need_comma_locale() {
    locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' ||
        may_install "the de_DE.UTF-8 locale, without which swapdemo.comma-locale skips" \
            localedef -i de_DE -f UTF-8 de_DE.UTF-8 || true
}

# The pages' commands, word for word, as cmake/readme.cmake reads them from
# whichever of README.md and docs/*.md holds each.
#
#   run_command   the line of the block "run command": builds and runs
#   test_command  the line of the block "test command": builds and tests
#   update_command  the line of the block "update command": brings what
#                 follows from the sources up to date
#   separate_compilation  the lines of the block "separate compilation",
#                         steps that run one after another

# readme_block NAME [FILE] prints the lines of each block marked NAME in FILE,
# or else in the page that has them.
readme_block() {
    cmake -DBLOCK="$1" -DFILE="${2:-}" -P cmake/readme.cmake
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

# shellcheck disable=SC2034 # used by the scripts that source this file
run_command=$(readme_command "run command") || exit
# shellcheck disable=SC2034
test_command=$(readme_command "test command") || exit
# shellcheck disable=SC2034
update_command=$(readme_command "update command") || exit
# shellcheck disable=SC2034
mapfile -t separate_compilation < <(readme_block "separate compilation")

# The programs, one line each: the name, then its files (see
# cmake/programs.cmake, which the build takes them from too).
programs_and_files() {
    cmake -P cmake/programs.cmake
}
# shellcheck disable=SC2034
mapfile -t programs < <(programs_and_files | cut -d' ' -f1)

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
