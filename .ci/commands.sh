# shellcheck shell=bash
# The README's two commands, word for word: the line in each of its two
# ```sh blocks, the one that builds and runs the programs first, then the
# one that builds and runs the tests. .ci/run runs them; bench/first-build
# times them.
mapfile -t readme_commands < <(awk '/^```sh$/ { getline; print }' README.md)
if ((${#readme_commands[@]} != 2)); then
    echo "README.md should hold two \`\`\`sh blocks, the two commands" >&2
    exit 1
fi
# shellcheck disable=SC2034 # used by the scripts that source this file
run_command=${readme_commands[0]}
# shellcheck disable=SC2034
test_command=${readme_commands[1]}
