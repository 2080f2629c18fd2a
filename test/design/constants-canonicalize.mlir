// RUN: nexil-opt %s -canonicalize | FileCheck %s
// RUN: nexil-opt %s -canonicalize | nexil-opt | FileCheck %s

// A constant folds to its own value, so canonicalization keeps it as it is,
// used or not. As for any constant-like operation, MLIR's rewrite driver
// moves constants to the front of the body and merges those of one value
// and type, keeping the first one.

// CHECK-LABEL: nexil.component @Main
// CHECK-DAG:     %c8_i32 = nexil.constant @c <8 : i32> : i32
// CHECK-DAG:     %c7_i32 = nexil.constant @a <7 : i32> : i32
// CHECK-DAG:     %cst = nexil.constant @f <1.500000e+00 : f32> : i32
// CHECK-NOT:     nexil.constant @b
// CHECK:         %u.out = nexil.undefined @u : i32
// CHECK:         nexil.assign %o = %c7_i32 : i32
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}, %o: i32) {
  %u = nexil.undefined @u : i32
  %a = nexil.constant @a <7 : i32> : i32
  %b = nexil.constant @b <7 : i32> : i32
  %c = nexil.constant @c <8 : i32> : i32
  %f = nexil.constant @f <1.5 : f32> : i32
  nexil.wires {
    nexil.assign %o = %b : i32
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
