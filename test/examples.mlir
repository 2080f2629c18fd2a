// The example design of the README verifies and survives a round trip.
// RUN: nexil-opt %S/../examples/counter.mlir | nexil-opt | FileCheck %s
// RUN: nexil-opt %S/../examples/counter.mlir -emit-bytecode | nexil-opt | FileCheck %s

// CHECK: nexil.component @counter(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done})
// CHECK: nexil.register @r
// CHECK: nexil.std_add @add
// CHECK: nexil.enable @incr
