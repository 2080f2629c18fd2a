// At the deepest nesting the driver accepts, a control program that cycles
// through sequences, conditionals and loops parses, verifies and prints, and
// a chain of sequences canonicalizes into one sequence, each within a CPU
// limit that a path quadratic in the depth cannot meet.

// RUN: python3 %S/deep.py 8192 --cycle > %t.cycle.mlir
// RUN: ( ulimit -t %{cpu_limit}; nexil-opt %t.cycle.mlir -canonicalize \
// RUN:   -o %t.cycle.out; echo "exit code $?" ) 2>&1 \
// RUN:   | FileCheck %s --check-prefix=CYCLE
// RUN: FileCheck %s --check-prefix=CYCLE-OUT < %t.cycle.out
// CYCLE: exit code 0
// CYCLE-OUT: nexil.while %go {
// CYCLE-OUT: nexil.if %go {

// RUN: python3 %S/deep.py 8192 > %t.chain.mlir
// RUN: ( ulimit -t %{cpu_limit}; nexil-opt %t.chain.mlir -canonicalize ) \
// RUN:   | FileCheck %s --check-prefix=CHAIN
// CHAIN:      nexil.control {
// CHAIN-NEXT:   nexil.seq {
// CHAIN-COUNT-8191: nexil.enable @A
// CHAIN-NEXT:   }
// CHAIN-NEXT: }
