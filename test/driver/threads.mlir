// A threaded run on every CPU of a design of 100,000 operations fits in an
// address space of 4 GiB: MLIR's worker threads get the stack they need,
// not the driver's own.
// UNSUPPORTED: asan

// RUN: python3 %nexil_src_root/bench/generate.py --ops 100000 -o %t.mlir
// RUN: ( ulimit -v 4194304; nexil-opt %t.mlir -mlir-disable-threading=false \
// RUN:   -canonicalize -o /dev/null; echo "exit code $?" ) 2>&1 \
// RUN:   | FileCheck %s
// CHECK: exit code 0
