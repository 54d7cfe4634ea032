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

# A fork's first hosted run, as the workflow's Linux jobs start it: a fresh
# Debian 12 root with only what the workflow installs before .ci/run (git,
# ca-certificates and zstd), no TERM, no LANG and no caches, in which
# .ci/run installs all that the proofs it is given need, then runs them.
# They are chosen to need every kind of need a proof can declare: Debian's
# packages, cog, the comma locale and npm's packages.
bare_runner_proofs='^(readme\.test-command|readme\.debugger\.g\+\+|exercises\.routes-g\+\+\.swapdemo|lint\.jobs)$'
proof_bare-runner() {
    local work=out/bare-runner
    fresh_copy "$work"
    (cd "$work" && git init -q && git add -A &&
        git -c user.name=ci -c user.email=ci@localhost commit -qm "as cloned")
    # Where this machine's network names a certificate authority of its own
    # for Node.js, npm in the root trusts it too.
    local trust=()
    if [[ -f ${NODE_EXTRA_CA_CERTS:-} ]]; then
        mkdir -p "$work/out"
        cp "$NODE_EXTRA_CA_CERTS" "$work/out/network-ca.crt"
        trust=(NODE_EXTRA_CA_CERTS=/project/out/network-ca.crt)
    fi
    .ci/debian-root --fresh bookworm "git ca-certificates zstd" "$work" \
        env CI=true "${trust[@]}" bash .ci/run -R "$bare_runner_proofs" ||
        fail "in a fresh Debian 12 root with git, ca-certificates and zstd alone," \
            ".ci/run -R '$bare_runner_proofs' failed, above"
}

run_proof "$@"
