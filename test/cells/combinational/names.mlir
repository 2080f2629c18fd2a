// RUN: nexil-opt %s | FileCheck %s
// RUN: nexil-opt %s | nexil-opt | FileCheck %s

// An empty instance name gives result names that start with the dot, and
// prints quoted so that it reads back.

// CHECK: %.left, %.right, %.out = nexil.std_add @"" : i1, i1, i1
nexil.comb_component @main(%in: i1) -> (%out: i1) {
  %0:3 = "nexil.std_add"() <{sym_name = ""}> : () -> (i1, i1, i1)
  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
  }) : () -> ()
}

// CHECK: %.in, %.out = nexil.std_wire @"" : i1, i1
nexil.comb_component @other(%in: i1) -> (%out: i1) {
  %0:2 = "nexil.std_wire"() <{sym_name = ""}> : () -> (i1, i1)
  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i1, i1) -> ()
  }) : () -> ()
}
