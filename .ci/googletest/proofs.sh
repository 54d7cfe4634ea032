#!/usr/bin/env bash
# Proves, with no network and every installed GoogleTest hidden, each way
# cmake/googletest.cmake can go, each STEP in a copy of the tree of its own
# under out/googletest-fetch:
#   sources     Debian's sources of the pinned release, fetched by an apt of
#               their own, for the steps below;
#   offline     the README's test command passes without the unit tests, and
#               configuring says why and what to install;
#   source-dir  with those sources as FETCHCONTENT_SOURCE_DIR_GOOGLETEST,
#               nothing is downloaded and the unit tests run and pass;
#   download    downloaded from a file:// URL, the archive is kept for the
#               next configure; FETCHCONTENT_FULLY_DISCONNECTED downloads
#               nothing, using only sources unpacked before; and an archive
#               whose SHA256 differs stops configuring, showing both.
#
#   .ci/googletest/proofs.sh STEP
#
# The pin is GitHub's release asset, which cannot be had offline. Debian's
# archive of the same release (googletest_VERSION.orig.tar.gz) is packed
# apart, so its SHA256 differs: download takes it with DEMOS_GTEST_SHA256
# set to that, and checks that, unset, the pin is what is expected.
#
# It installs nothing, needs no root, and writes only in out/.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=.ci/lib.sh
source .ci/lib.sh
load_pages

step=${1:-}
copy=out/googletest-fetch/$step
work=$PWD/out/googletest-fetch/debian

fail() {
    echo ".ci/googletest/proofs.sh: $*" >&2
    exit 1
}

# The pin, read from the one place that holds it.
mapfile -t pins < <(grep -oE '\b[0-9a-f]{64}\b' cmake/googletest.cmake)
((${#pins[@]} == 1)) || fail "cmake/googletest.cmake should pin one SHA256"
pin=${pins[0]}
mapfile -t versions < <(sed -n 's/^set(demos_gtest_version \(.*\))$/\1/p' \
    cmake/googletest.cmake)
((${#versions[@]} == 1)) ||
    fail "cmake/googletest.cmake should set demos_gtest_version once"
version=${versions[0]}
archive=googletest_$version.orig.tar.gz

fetch_sources() {
rm -rf "$work"
mkdir -p "$work/src"
# Debian's unstable and testing suites, read through out/apt alone.
debian_apt --sources sid forky >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    fail "apt cannot read Debian's lists of source packages"
}
apt_own=("${apt_options[@]}")
debian_version=$(apt-cache "${apt_own[@]}" madison googletest |
    awk -v want="$version-" 'index($3, want) == 1 { print $3; exit }')
[[ -n $debian_version ]] ||
    fail "Debian's sid and forky have no googletest $version, only" \
        "$(apt-cache "${apt_own[@]}" madison googletest | tr -s ' ' | paste -sd ';')"
# --download-only: only the archive is wanted, so dpkg-dev is not needed.
(cd "$work/src" && apt-get "${apt_own[@]}" source --download-only \
    "googletest=$debian_version") >>"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    fail "apt cannot download googletest $debian_version's sources"
}
[[ -f $work/src/$archive ]] || fail "apt got no $archive: $(ls "$work/src")"
read -r local_sum _ < <(sha256sum "$work/src/$archive")
echo "googletest $debian_version: $archive, SHA256 $local_sum"
echo "the pin, GitHub's release asset: SHA256 $pin"
mkdir "$work/tree"
tar -xzf "$work/src/$archive" -C "$work/tree" --no-same-owner
trees=("$work"/tree/*)
[[ ${#trees[@]} == 1 && -f ${trees[0]}/CMakeLists.txt ]] ||
    fail "$archive holds no single GoogleTest source tree"
src=${trees[0]}
grep -qF "set(GOOGLETEST_VERSION $version)" "$src/CMakeLists.txt" ||
    fail "$archive is not GoogleTest $version"
}

case $step in
sources)
    fetch_sources
    exit
    ;;
offline | source-dir | download) ;;
*)
    echo "usage: .ci/googletest/proofs.sh sources|offline|source-dir|download" >&2
    exit 2
    ;;
esac
[[ -f $work/src/$archive ]] || fail "no $archive: run .ci/googletest/proofs.sh sources first"
read -r local_sum _ < <(sha256sum "$work/src/$archive")
src=$(echo "$work"/tree/*)

# No network from here on: every download goes to a port that refuses it.
unset no_proxy NO_PROXY
export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 \
    HTTPS_PROXY=http://127.0.0.1:9 ALL_PROXY=http://127.0.0.1:9
export CMAKE_BUILD_PARALLEL_LEVEL=2
hide=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
use="GoogleTest: the unit tests use"
skip="GoogleTest: skipping the unit tests of Ratio, because"
good=file://$work/src/$archive
# Debian's archive, taken for the pinned one.
as_pinned=(-DDEMOS_GTEST_URL="$good" -DDEMOS_GTEST_SHA256="$local_sum")

fresh_copy "$copy"
cd "$copy"

# configure LOG ARG... runs cmake with ARGs, its output shown and in LOG.
configure() {
    local log=$1
    shift
    cmake "$@" 2>&1 | tee "$log"
}

# said LOG TEXT... fails unless configuring wrote each TEXT into LOG.
said() {
    local log=$1 text
    shift
    for text in "$@"; do
        holds "$log" "$text" || fail "configuring did not say \"$text\" ($copy/$log)"
    done
}

unit_tests() {
    ctest --test-dir "$1" -N -L unit | sed -n 's/^Total Tests: //p'
}

# Fails if anything was downloaded into the build tree BUILD.
none_downloaded() {
    [[ -z $(find "$1" -name '*.tar.gz*') ]] ||
        fail "$1: something was downloaded"
}

# refused LOG ARG... fails unless configuring with ARGs stops on an archive
# whose SHA256 differs, with cmake/googletest.cmake's own error, not one of
# a later step. That error is the one expected, so it goes to LOG alone.
refused() {
    local log=$1
    shift
    if cmake "$@" >"$log" 2>&1; then
        fail "configuring went on with an archive whose SHA256 differs ($log)"
    fi
    awk 'stop && /^  GoogleTest: the archive downloaded from/ { found = 1 }
        { stop = /^CMake Error at cmake\/googletest.cmake:/ }
        END { exit !found }' "$log" ||
        fail "configuring stopped, but not on the archive's SHA256 ($copy/$log)"
}

case $step in
offline)
    configure offline.log -S . -B build "${hide[@]}"
    bash -c "$test_command" || fail "the README's test command failed offline"
    said offline.log "$skip" \
        "GoogleTest: downloading $version from https://github.com/google/googletest/" \
        "GoogleTest is not installed and could not be downloaded" \
        "sudo apt-get install libgtest-dev" "brew install googletest" \
        "vcpkg install gtest" "-DFETCHCONTENT_SOURCE_DIR_GOOGLETEST=path"
    count=$(unit_tests build)
    [[ $count == 0 ]] || fail "offline, $count unit tests are registered, not 0"
    ;;
source-dir)
    configure sources.log -S . -B build "${hide[@]}" \
        -DFETCHCONTENT_SOURCE_DIR_GOOGLETEST="$src" "${as_pinned[@]}"
    none_downloaded build
    bash -c "$test_command" || fail "the README's test command failed"
    said sources.log "$use GoogleTest's sources in $src"
    count=$(unit_tests build)
    ((count > 0)) || fail "no unit test is registered"
    echo "$count unit tests passed"
    ;;
download)
    # Unset, DEMOS_GTEST_SHA256 is the pin, which Debian's archive does not have.
    refused pinned.log -S . -B build-pinned "${hide[@]}" -DDEMOS_GTEST_URL="$good"
    said pinned.log "its SHA256 is   $local_sum" "it should be    $pin"
    configure download.log -S . -B build-download "${hide[@]}" "${as_pinned[@]}"
    said download.log "GoogleTest: downloading $version from $good" \
        "$use GoogleTest $version, downloaded to"
    cmake --build build-download --target gtest_main
    # The archive kept, a second configure downloads nothing: the URL is gone.
    configure again.log -S . -B build-download -DDEMOS_GTEST_URL=file:///gone
    said again.log "$use GoogleTest $version, downloaded before"
    # Disconnected, it uses the sources unpacked before; where there are none,
    # it downloads nothing and skips the unit tests.
    configure unpacked.log -S . -B build-download \
        -DFETCHCONTENT_FULLY_DISCONNECTED=ON
    said unpacked.log "$use GoogleTest $version, unpacked before"

    configure disconnected.log -S . -B build-disconnected "${hide[@]}" \
        "${as_pinned[@]}" -DFETCHCONTENT_FULLY_DISCONNECTED=ON
    none_downloaded build-disconnected
    said disconnected.log "$skip" \
        "FETCHCONTENT_FULLY_DISCONNECTED is ON, was not downloaded"

    cp "$work/src/$archive" "$work/corrupt.tar.gz"
    echo >>"$work/corrupt.tar.gz"
    read -r bad _ < <(sha256sum "$work/corrupt.tar.gz")
    refused corrupt.log -S . -B build-corrupt "${hide[@]}" \
        -DDEMOS_GTEST_URL="file://$work/corrupt.tar.gz" \
        -DDEMOS_GTEST_SHA256="$local_sum"
    said corrupt.log "its SHA256 is   $bad" "it should be    $local_sum"
    echo "an archive whose SHA256 differs stops configuring, as it should"
    ;;
esac
