#!/usr/bin/env bash
# Sets up, builds and runs nexil-opt on the example design.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
"${NEXIL_BUILD_DIR:-build}"/bin/nexil-opt examples/counter.mlir
