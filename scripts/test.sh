#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (lit and unit tests).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh "$@"
ninja -C "${NEXIL_BUILD_DIR:-build}" check-nexil
