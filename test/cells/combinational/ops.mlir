// RUN: nexil-opt %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | nexil-opt | FileCheck %s
// RUN: nexil-opt -emit-bytecode %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// Round trips of the combinational cells in a component: the custom form,
// the generic form with its properties and bytecode all read back the same
// cells, and every result is named after the instance and its port.

// CHECK-LABEL: nexil.comb_component @main
nexil.comb_component @main(%in: i32) -> (%out: i32) {
  // Two-input cells: left, right and out share one type.
  // CHECK: %add.left, %add.right, %add.out = nexil.std_add @add : i32, i32, i32
  // GENERIC: "nexil.std_add"() <{sym_name = "add"}> : () -> (i32, i32, i32)
  %add.left, %add.right, %add.out = nexil.std_add @add : i32, i32, i32
  // CHECK: %sub.left, %sub.right, %sub.out = nexil.std_sub @sub : i8, i8, i8
  %0:3 = nexil.std_sub @sub : i8, i8, i8
  // CHECK: %shru.left, %shru.right, %shru.out = nexil.std_shru @shru : i16, i16, i16
  %1:3 = nexil.std_shru @shru : i16, i16, i16
  // CHECK: %rsh.left, %rsh.right, %rsh.out = nexil.std_rsh @rsh : si8, si8, si8
  %2:3 = nexil.std_rsh @rsh : si8, si8, si8
  // CHECK: %srsh.left, %srsh.right, %srsh.out = nexil.std_srsh @srsh : ui4, ui4, ui4
  %3:3 = nexil.std_srsh @srsh : ui4, ui4, ui4
  // CHECK: %lsh.left, %lsh.right, %lsh.out = nexil.std_lsh @lsh : i1, i1, i1
  %4:3 = nexil.std_lsh @lsh : i1, i1, i1
  // Any non-token type is accepted, floats and index included.
  // CHECK: %and.left, %and.right, %and.out = nexil.std_and @and : f32, f32, f32
  %5:3 = nexil.std_and @and : f32, f32, f32
  // CHECK: %or.left, %or.right, %or.out = nexil.std_or @or : index, index, index
  %6:3 = nexil.std_or @or : index, index, index
  // Extra attributes print after the name, never repeating sym_name.
  // CHECK: %xor.left, %xor.right, %xor.out = nexil.std_xor @xor {keep} : i32, i32, i32
  // GENERIC: "nexil.std_xor"() <{sym_name = "xor"}> {keep} : () -> (i32, i32, i32)
  %7:3 = nexil.std_xor @xor {keep} : i32, i32, i32
  // A quoted instance name; the printer makes the result names valid
  // identifiers.
  // CHECK: %a_b.left, %a_b.right, %a_b.out = nexil.std_add @"a b" : i2, i2, i2
  %8:3 = nexil.std_add @"a b" : i2, i2, i2

  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i32, i32) -> ()
  }) : () -> ()
}
