// The example designs verify and survive the round trips (text, generic form
// and bytecode); the main one prints back in the same syntax.
// RUN: python3 %S/roundtrip/check.py --opt nexil-opt %S/../examples | FileCheck %s --check-prefix=ROUNDTRIP
// RUN: nexil-opt %S/../examples/counter.mlir | FileCheck %s
// RUN: nexil-opt %S/../examples/counter.mlir | nexil-opt | FileCheck %s
// RUN: nexil-opt %S/../examples/counter.mlir -emit-bytecode | nexil-opt | FileCheck %s
// RUN: nexil-opt %S/../examples/counter.mlir -mlir-print-op-generic | nexil-opt | FileCheck %s

// ROUNDTRIP: 2 inputs verified and checked, {{[0-9]+}} nexil operation kinds, 0 failures

// CHECK:      module attributes {nexil.entrypoint = "counter"} {
// CHECK-NEXT:   nexil.component @Hold(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
// CHECK-NEXT:     %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
// CHECK-NEXT:     nexil.wires {
// CHECK-NEXT:       nexil.group @store {
// CHECK-NEXT:         nexil.assign %r.in = %in : i32
// CHECK-NEXT:         nexil.assign %r.write_en = %go : i1
// CHECK-NEXT:         nexil.group_done %r.done : i1
// CHECK-NEXT:       }
// CHECK-NEXT:       nexil.assign %out = %r.out : i32
// CHECK-NEXT:       nexil.assign %done = %r.done : i1
// CHECK-NEXT:     }
// CHECK-NEXT:     nexil.control {
// CHECK-NEXT:       nexil.enable @store
// CHECK-NEXT:     }
// CHECK-NEXT:   }
// CHECK-NEXT:   nexil.component @counter(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
// CHECK-NEXT:     %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
// CHECK-NEXT:     %add.left, %add.right, %add.out = nexil.std_add @add : i32, i32, i32
// CHECK-NEXT:     %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
// CHECK-NEXT:     %c1_i32 = nexil.constant @one <1 : i32> : i32
// CHECK-NEXT:     %[[LIMIT:[0-9]+]] = hw.constant 10 : i32
// CHECK-NEXT:     %[[TRUE:[0-9]+]] = hw.constant true
// CHECK-NEXT:     %last.in, %last.go, %last.clk, %last.reset, %last.out, %last.done = nexil.instance @last of @Hold : i32, i1, i1, i1, i32, i1
// CHECK-NEXT:     nexil.wires {
// CHECK-NEXT:       nexil.comb_group @below {
// CHECK-NEXT:         nexil.assign %lt.left = %r.out : i32
// CHECK-NEXT:         nexil.assign %lt.right = %[[LIMIT]] : i32
// CHECK-NEXT:       }
// CHECK-NEXT:       nexil.group @incr {
// CHECK-NEXT:         nexil.assign %add.left = %r.out : i32
// CHECK-NEXT:         nexil.assign %add.right = %c1_i32 : i32
// CHECK-NEXT:         nexil.assign %r.in = %add.out : i32
// CHECK-NEXT:         nexil.assign %r.write_en = %[[TRUE]] : i1
// CHECK-NEXT:         nexil.group_done %r.done : i1
// CHECK-NEXT:       }
// CHECK-NEXT:       nexil.assign %out = %last.out : i32
// CHECK-NEXT:     }
// CHECK-NEXT:     nexil.control {
// CHECK-NEXT:       nexil.seq {
// CHECK-NEXT:         nexil.while %lt.out with @below {
// CHECK-NEXT:           nexil.enable @incr
// CHECK-NEXT:         }
// CHECK-NEXT:         nexil.invoke @last(%last.in = %r.out) -> (i32)
// CHECK-NEXT:       }
// CHECK-NEXT:     }
// CHECK-NEXT:   }
// CHECK-NEXT: }
