// RUN: nexil-opt %s | FileCheck %s
// RUN: nexil-opt %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -emit-bytecode | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// Primitives of external modules: one result per module port, named after
// the cell and the port, each of the port's type with the cell's parameter
// values substituted.

hw.module.extern @Ext<DEPTH: i32, WIDTH: i32>(in in : !hw.int<"WIDTH"> {nexil.go}, in addr : i4, out out : !hw.int<"WIDTH"> {nexil.done})
hw.module.extern @Plain(in a : i1, out b : i1)
hw.module.extern @Odd<"with space": i1, "0lead": i8>(in a : i1)

// CHECK-LABEL: nexil.component @Main
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // The parameter list follows the reference without a blank.
  // CHECK: %ext0.in, %ext0.addr, %ext0.out = nexil.primitive @ext0 of @Ext<DEPTH: i32 = 16, WIDTH: i32 = 8> : i8, i4, i8
  // GENERIC: "nexil.primitive"() <{parameters = [#hw.param.decl<DEPTH: i32 = 16>, #hw.param.decl<WIDTH: i32 = 8>], primitiveName = @Ext, sym_name = "ext0"}> : () -> (i8, i4, i8)
  %0:3 = nexil.primitive @ext0 of @Ext<DEPTH: i32 = 16, WIDTH: i32 = 8> : i8, i4, i8

  // Without parameters nothing stands between the reference and the rest;
  // the parsed cell still holds an empty parameter array.
  // CHECK: %p.a, %p.b = nexil.primitive @p of @Plain {keep} : i1, i1
  // GENERIC: "nexil.primitive"() <{parameters = [], primitiveName = @Plain, sym_name = "p"}> {keep} : () -> (i1, i1)
  %1:2 = nexil.primitive @p of @Plain {keep} : i1, i1

  // Names that are no bare keyword are quoted, so that they read back.
  // CHECK: %odd.a = nexil.primitive @odd of @Odd<"with space": i1 = true, "0lead": i8 = 3> : i1
  // GENERIC: "nexil.primitive"() <{parameters = [#hw.param.decl<"with space": i1 = true>, #hw.param.decl<"0lead": i8 = 3>], primitiveName = @Odd, sym_name = "odd"}> : () -> i1
  %2 = nexil.primitive @odd of @Odd<"with space": i1 = true, "0lead": i8 = 3> : i1

  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// A primitive built without a parameter array prints like one with an
// empty array.
// CHECK-LABEL: nexil.component @Built
// CHECK: %q.a, %q.b = nexil.primitive @q of @Plain : i1, i1
// GENERIC: "nexil.primitive"() <{primitiveName = @Plain, sym_name = "q"}> : () -> (i1, i1)
nexil.component @Built(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %0:2 = "nexil.primitive"() <{primitiveName = @Plain, sym_name = "q"}> : () -> (i1, i1)
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
