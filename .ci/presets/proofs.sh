#!/usr/bin/env bash
# The proofs of the job presets, the presets IDEs offer, which .ci/presets/proofs.cmake
# registers, one function each:
#
#   .ci/presets/proofs.sh PROOF [ARG...]
#
# Each works in a folder of its own under out/, and fails with a line that
# says what is wrong.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=.ci/lib.sh
source .ci/lib.sh

proof_preset() {
    rm -rf "out/$1"
    cmake --preset "$1" && cmake --build --preset "$1" && ctest --preset "$1"
}

run_proof "$@"
