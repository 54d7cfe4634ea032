# shellcheck shell=bash
# The programs, found by folder: each top-level folder that holds a
# main.cpp, as CMakeLists.txt's list of programs names them.
# shellcheck disable=SC2034 # used by the scripts that source this file
programs=()
for main in */main.cpp; do
    programs+=("${main%/main.cpp}")
done
