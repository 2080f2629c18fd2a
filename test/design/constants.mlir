// RUN: nexil-opt %s | FileCheck %s
// RUN: nexil-opt %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -emit-bytecode | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// Constants name their result after their value; undefined cells after the
// cell and their port; undefined values get no name.

// CHECK-LABEL: nexil.component @Main
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // CHECK: %c42_i32 = nexil.constant @c <42 : i32> : i32
  // GENERIC: "nexil.constant"() <{sym_name = "c", value = 42 : i32}> : () -> i32
  %0 = nexil.constant @c <42 : i32> : i32

  // CHECK: %c-1_i8 = nexil.constant @m <-1 : i8> : i8
  %1 = nexil.constant @m <-1 : i8> : i8

  // A 64-bit value written without a type.
  // CHECK: %c42_i64 = nexil.constant @w <42 : i64> : i64
  %2 = nexil.constant @w <42> : i64

  // One-bit values are named true and false, however they are written.
  // CHECK: %true = nexil.constant @t <true> : i1
  // CHECK: %true_0 = nexil.constant @t1 <true> : i1
  // CHECK: %false = nexil.constant @f <false> : i1
  %3 = nexil.constant @t <1 : i1> : i1
  %4 = nexil.constant @t1 <true> : i1
  %5 = nexil.constant @f <0 : i1> : i1

  // A float of the result's width, with extra attributes.
  // CHECK: %cst = nexil.constant @fl <1.500000e+00 : f32> {keep} : i32
  // GENERIC: "nexil.constant"() <{sym_name = "fl", value = 1.500000e+00 : f32}> {keep} : () -> i32
  %6 = nexil.constant @fl <1.5 : f32> {keep} : i32

  // CHECK: %u.out = nexil.undefined @u : i32
  // GENERIC: "nexil.undefined"() <{sym_name = "u"}> : () -> i32
  %7 = nexil.undefined @u : i32
  // CHECK: %v.out = nexil.undefined @v {note} : f32
  %8 = nexil.undefined @v {note} : f32

  // CHECK: %{{[0-9]+}} = nexil.undef : i32
  // CHECK: %{{[0-9]+}} = nexil.undef {note} : i32
  // GENERIC: "nexil.undef"() : () -> i32
  // GENERIC: "nexil.undef"() {note} : () -> i32
  %9 = nexil.undef : i32
  %10 = nexil.undef {note} : i32

  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// An undefined value needs no component.
// CHECK: %{{.*}} = nexil.undef : i8
%0 = nexil.undef : i8
