// The example design of the README verifies and survives a round trip, in
// text and in bytecode, and prints back as it is written.
// RUN: nexil-opt %S/../examples/counter.mlir | FileCheck %s
// RUN: nexil-opt %S/../examples/counter.mlir | nexil-opt | FileCheck %s
// RUN: nexil-opt %S/../examples/counter.mlir -emit-bytecode | nexil-opt | FileCheck %s
// RUN: nexil-opt %S/../examples/counter.mlir -mlir-print-op-generic | nexil-opt | FileCheck %s

// CHECK:      nexil.component @counter(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
// CHECK-NEXT:   %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
// CHECK-NEXT:   %add.left, %add.right, %add.out = nexil.std_add @add : i32, i32, i32
// CHECK-NEXT:   %last.in, %last.write_en, %last.clk, %last.reset, %last.out, %last.done = nexil.register @last : i32, i1, i1, i1, i32, i1
// CHECK-NEXT:   nexil.wires {
// CHECK-NEXT:     nexil.group @incr {
// CHECK-NEXT:       nexil.assign %add.left = %r.out : i32
// CHECK-NEXT:       nexil.assign %add.right = %r.out : i32
// CHECK-NEXT:       nexil.assign %r.in = %add.out : i32
// CHECK-NEXT:       nexil.assign %r.write_en = %go : i1
// CHECK-NEXT:       nexil.group_done %r.done : i1
// CHECK-NEXT:     }
// CHECK-NEXT:     nexil.assign %out = %r.out : i32
// CHECK-NEXT:   }
// CHECK-NEXT:   nexil.control {
// CHECK-NEXT:     nexil.seq {
// CHECK-NEXT:       nexil.enable @incr
// CHECK-NEXT:       nexil.invoke @last(%last.in = %r.out) -> (i32)
// CHECK-NEXT:     }
// CHECK-NEXT:   }
// CHECK-NEXT: }
