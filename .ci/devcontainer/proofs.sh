#!/usr/bin/env bash
# The proofs of the job devcontainer, the dev container in Debian 12, which .ci/devcontainer/proofs.cmake
# registers, one function each:
#
#   .ci/devcontainer/proofs.sh PROOF [ARG...]
#
# Each works in a folder of its own under out/, and fails with a line that
# says what is wrong.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=.ci/lib.sh
source .ci/lib.sh
load_pages

# The dev container: its postCreateCommand, then the README's commands, in a
# fresh copy, in Debian 12 with the build tools of the C++ image the
# container names, as the image's user, vscode. Every download is refused,
# so the unit tests are skipped, as the README says they are offline.
proof_bookworm-root() {
    mkdir -p out/devcontainer
    .ci/debian-root bookworm "$bookworm_packages" out/devcontainer true
}

proof_first-steps() {
    local post_create
    post_create=$(python3 .ci/lint/configs.py post-create)
    fresh_copy out/devcontainer
    # shellcheck disable=SC2016 # expanded in the root
    .ci/debian-root bookworm "$bookworm_packages" out/devcontainer bash -c '
        set -euo pipefail
        id vscode >/dev/null 2>&1 || useradd --create-home --shell /bin/bash vscode
        chown -R vscode: /project
        exec runuser -u vscode -- env HOME=/home/vscode USER=vscode \
            http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 \
            bash -euc "sh -c \"\$1\" && bash -c \"\$2\" && bash -c \"\$3\"" \
            as_vscode "$@"' inside "$post_create" "$run_command" "$test_command"
}

run_proof "$@"
