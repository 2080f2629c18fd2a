// A control program ten thousand statements deep parses, verifies and
// round-trips through bytecode, and a chain of sequences that deep
// canonicalizes; a program far deeper than the driver's stack holds is
// rejected before parsing, with exit code 1.

// RUN: python3 %S/deep.py 10000 > %t.mlir
// RUN: nexil-opt %t.mlir -emit-bytecode -o %t.bc
// RUN: nexil-opt %t.bc -emit-bytecode -o %t.again.bc
// RUN: cmp %t.bc %t.again.bc

// RUN: python3 %S/deep.py 10000 chain | nexil-opt -emit-bytecode \
// RUN:   | nexil-opt -canonicalize | FileCheck %s --check-prefix=CHAIN
// CHAIN:      nexil.control {
// CHAIN-NEXT:   nexil.seq {
// CHAIN-COUNT-10001: nexil.enable @A
// CHAIN-NEXT:   }
// CHAIN-NEXT: }

// RUN: python3 %S/deep.py 1000000 > %t.deep.mlir
// RUN: { nexil-opt %t.deep.mlir -o %t.deep.out; echo "exit code $?"; } 2>&1 \
// RUN:   | FileCheck %s --check-prefix=DEEP
// DEEP: input nests 1000002 levels deep, deeper than the 262144 levels this driver accepts
// DEEP-NEXT: exit code 1
