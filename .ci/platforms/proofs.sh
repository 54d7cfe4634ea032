#!/usr/bin/env bash
# The proofs of the job platforms, the other standard library and the other platforms, which .ci/platforms/proofs.cmake
# registers, one function each:
#
#   .ci/platforms/proofs.sh PROOF [ARG...]
#
# Each works in a folder of its own under out/, and fails with a line that
# says what is wrong.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=.ci/lib.sh
source .ci/lib.sh

proof_wine-start() {
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot -i </dev/null >/dev/null 2>&1
}

run_proof "$@"
