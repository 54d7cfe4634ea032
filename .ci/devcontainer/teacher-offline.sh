#!/usr/bin/env bash
# A teacher's move: the update command in Debian 12 with neither
# cog nor a network, cog's sources given.
# shellcheck source=.ci/teacher/lib.sh
source "$(dirname "$0")/../teacher/lib.sh"

cog=$(cog_sources)
fresh_copy "$work/project"
rm -rf "$work/cog" && cp -r "$cog" "$work/cog"
# The update command names where cog's sources come from without the
# Python package index, and the command that gives them; it is typed
# as it says, with the folder they were unpacked to.
# shellcheck disable=SC2016 # expanded in the root
steps='set -e
    cd project
    sed -i "s/Ratio r(3, 4);/Ratio r(1, 2);/" ratiomember/main.cpp
    if bash -c "$1" >update.log 2>&1; then exit 1; fi
    grep -F "Debian'"'"'s source package python-cogapp" update.log
    given=$(sed -n "s/^  \(cmake -S .*-DFETCHCONTENT_SOURCE_DIR_COGAPP=\)<that folder>\"\$/\1\/project\/cog\"/p" update.log)
    [ -n "$given" ]
    bash -c "$given" >/dev/null
    bash -c "$1"
    grep -qxF "7/6" README.md
    bash -c "$2"'
unshare --net .ci/debian-root bookworm "$bookworm_packages" "$work" \
    bash -c "$steps" steps "$update_command" "$test_command" ||
    fail "the update command in Debian 12, offline, with cog's sources given"
echo "$move: passed"
