// A design read from bytecode is verified once read, before the pipeline:
// a faulty one reports as it would from text, exits 1 and leaves no output;
// a sound one runs any pipeline.

// RUN: nexil-opt %s --mlir-very-unsafe-disable-verifier-on-parsing \
// RUN:   -emit-bytecode -o %t.bc
// RUN: rm -f %t.out
// RUN: { nexil-opt %t.bc -canonicalize -o %t.out; echo "exit code $?"; } 2>&1 \
// RUN:   | FileCheck %s --check-prefix=FAULTY
// RUN: not test -e %t.out
// FAULTY:      error: 'nexil.assign' op requires zero results
// FAULTY-NEXT: "nexil.assign"(%c, %a) : (i8, i8) -> (i1)
// FAULTY:      exit code 1

// RUN: sed -e 's/-> (i1)/-> ()/' %s | nexil-opt -emit-bytecode -o %t.sound.bc
// RUN: nexil-opt %t.sound.bc --pass-pipeline='builtin.module(canonicalize)' \
// RUN:   | FileCheck %s --check-prefix=SOUND
// SOUND: nexil.comb_component @Faulty(%a: i8) -> (%c: i8) {
// SOUND:   nexil.assign %c = %a : i8

nexil.comb_component @Faulty(%a: i8) -> (%c: i8) {
  nexil.wires {
    "nexil.assign"(%c, %a) : (i8, i8) -> (i1)
  }
}
