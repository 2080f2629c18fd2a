// RUN: nexil-opt %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | nexil-opt | FileCheck %s
// RUN: nexil-opt -emit-bytecode %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// A module with parameters, a parametric port, interleaved directions and
// port attributes on some ports only.
// CHECK-LABEL: hw.module.extern @Adder<WIDTH: i32 = 8, MODE: i32, NAME: none = "fast">
// CHECK-SAME: (in a : !hw.int<"WIDTH"> {nexil.go}, out sum : !hw.int<"WIDTH">, in b : i32, out done : i1 {nexil.done, other.x = 1 : i64})
// CHECK-SAME: attributes {extra}
// GENERIC-LABEL: "hw.module.extern"() <{
// GENERIC-SAME: module_type = !hw.modty<in a : !hw.int<"WIDTH">, out sum : !hw.int<"WIDTH">, in b : i32, out done : i1>
// GENERIC-SAME: parameters = [#hw.param.decl<WIDTH: i32 = 8>, #hw.param.decl<MODE: i32>, #hw.param.decl<NAME: none = "fast">]
// GENERIC-SAME: port_attrs = [{nexil.go}, {}, {}, {nexil.done, other.x = 1 : i64}]
// GENERIC-SAME: sym_name = "Adder"
hw.module.extern @Adder<WIDTH: i32 = 8, MODE: i32, NAME: none = "fast">(
    in a : !hw.int<"WIDTH"> {nexil.go}, out sum : !hw.int<"WIDTH">,
    in b : i32, out done : i1 {other.x = 1, nexil.done}) attributes {extra}

// Without parameters or port attributes nothing of them is printed or stored.
// CHECK-LABEL: hw.module.extern @Plain(in x : i8, out y : i8){{$}}
// GENERIC-LABEL: "hw.module.extern"() <{module_type = !hw.modty<in x : i8, out y : i8>, sym_name = "Plain"}>
hw.module.extern @Plain(in x : i8, out y : i8)

// Names that are not bare identifiers are quoted.
// CHECK-LABEL: hw.module.extern @Empty<"my param": i1 = true>(){{$}}
hw.module.extern @Empty<"my param": i1 = true>()

// CHECK-LABEL: hw.module.extern @Quoted(in "a b" : i1, out "" : i1)
hw.module.extern @Quoted(in "a b" : i1, out "" : i1)

// CHECK-LABEL: func.func @constants
// CHECK: hw.constant true
// CHECK: hw.constant -3 : i8
// GENERIC-LABEL: sym_name = "constants"
// GENERIC: "hw.constant"() <{value = true}> : () -> i1
func.func @constants() -> (i1, i8) {
  %0 = hw.constant 1 : i1
  %1 = hw.constant -3 : i8
  return %0, %1 : i1, i8
}

// CHECK-LABEL: func.func @comb
// CHECK: %[[A:.*]] = comb.and %arg0, %arg1 : i8
// CHECK: %[[O:.*]] = comb.or %[[A]] : i8
// CHECK: comb.xor %[[A]], %[[O]], %arg0 : i8
func.func @comb(%a: i8, %b: i8) -> i8 {
  %0 = comb.and %a, %b : i8
  %1 = comb.or %0 : i8
  %2 = comb.xor %0, %1, %a : i8
  return %2 : i8
}

// A machine needs no terminator, may be empty and may use values from the
// enclosing block.
// CHECK-LABEL: func.func @machines
// CHECK: fsm.machine {
// CHECK-NEXT: }
// CHECK: fsm.machine attributes {tag} {
// CHECK-NEXT: comb.and %arg0, %arg0 : i1
// CHECK-NEXT: fsm.machine {
// CHECK-NEXT: }
// CHECK-NEXT: }
func.func @machines(%x: i1) {
  fsm.machine {
  }
  fsm.machine attributes {tag} {
    %0 = comb.and %x, %x : i1
    fsm.machine {}
  }
  return
}
