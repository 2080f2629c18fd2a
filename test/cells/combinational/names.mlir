// RUN: nexil-opt %s | FileCheck %s

// An empty instance name gives result names that start with the dot. MLIR
// prints the empty symbol itself in a form that does not parse back, so this
// case is only printed.
// NO-ROUNDTRIP: MLIR prints an empty symbol name as text that does not parse.

// CHECK: %.left, %.right, %.out = nexil.std_add
nexil.comb_component @main(%in: i1) -> (%out: i1) {
  %0:3 = "nexil.std_add"() <{sym_name = ""}> : () -> (i1, i1, i1)
  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
  }) : () -> ()
}

// CHECK: %.in, %.out = nexil.std_wire
nexil.comb_component @other(%in: i1) -> (%out: i1) {
  %0:2 = "nexil.std_wire"() <{sym_name = ""}> : () -> (i1, i1)
  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
  }) : () -> ()
}
