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

  // Comparisons: left and right share one type, out is i1 whatever they are.
  // CHECK: %lt0.left, %lt0.right, %lt0.out = nexil.std_lt @lt0 : i32, i32, i1
  // GENERIC: "nexil.std_lt"() <{sym_name = "lt0"}> : () -> (i32, i32, i1)
  %lt0.left, %lt0.right, %lt0.out = nexil.std_lt @lt0 : i32, i32, i1
  // CHECK: %gt.left, %gt.right, %gt.out = nexil.std_gt @gt : f32, f32, i1
  %10:3 = nexil.std_gt @gt : f32, f32, i1
  // CHECK: %eq1.left, %eq1.right, %eq1.out = nexil.std_eq @eq1 : index, index, i1
  %11:3 = nexil.std_eq @eq1 : index, index, i1
  // CHECK: %neq.left, %neq.right, %neq.out = nexil.std_neq @neq : i1, i1, i1
  %12:3 = nexil.std_neq @neq : i1, i1, i1
  // CHECK: %ge.left, %ge.right, %ge.out = nexil.std_ge @ge : si8, si8, i1
  %13:3 = nexil.std_ge @ge : si8, si8, i1
  // CHECK: %le.left, %le.right, %le.out = nexil.std_le @le {keep} : i8, i8, i1
  %14:3 = nexil.std_le @le {keep} : i8, i8, i1
  // CHECK: %slt.left, %slt.right, %slt.out = nexil.std_slt @slt : i8, i8, i1
  %15:3 = nexil.std_slt @slt : i8, i8, i1
  // CHECK: %sgt.left, %sgt.right, %sgt.out = nexil.std_sgt @sgt : i8, i8, i1
  %16:3 = nexil.std_sgt @sgt : i8, i8, i1
  // CHECK: %seq.left, %seq.right, %seq.out = nexil.std_seq @seq : i8, i8, i1
  %17:3 = nexil.std_seq @seq : i8, i8, i1
  // CHECK: %sneq.left, %sneq.right, %sneq.out = nexil.std_sneq @sneq : i8, i8, i1
  %18:3 = nexil.std_sneq @sneq : i8, i8, i1
  // CHECK: %sge.left, %sge.right, %sge.out = nexil.std_sge @sge : ui8, ui8, i1
  %19:3 = nexil.std_sge @sge : ui8, ui8, i1
  // CHECK: %sle.left, %sle.right, %sle.out = nexil.std_sle @sle : i64, i64, i1
  // GENERIC: "nexil.std_sle"() <{sym_name = "sle"}> : () -> (i64, i64, i1)
  %20:3 = nexil.std_sle @sle : i64, i64, i1

  // One-input cells: integers of any signedness. Pad widens strictly, slice
  // narrows strictly; not and sign extension tie no widths; a wire keeps
  // its type.
  // CHECK: %p.in, %p.out = nexil.std_pad @p : i8, i16
  // GENERIC: "nexil.std_pad"() <{sym_name = "p"}> : () -> (i8, i16)
  %p.in, %p.out = nexil.std_pad @p : i8, i16
  // CHECK: %ps.in, %ps.out = nexil.std_pad @ps : si8, ui16
  %21:2 = nexil.std_pad @ps : si8, ui16
  // CHECK: %s.in, %s.out = nexil.std_slice @s : i16, i8
  // GENERIC: "nexil.std_slice"() <{sym_name = "s"}> : () -> (i16, i8)
  %22:2 = nexil.std_slice @s : i16, i8
  // CHECK: %n.in, %n.out = nexil.std_not @n : i8, i16
  %23:2 = nexil.std_not @n : i8, i16
  // CHECK: %w.in, %w.out = nexil.std_wire @w {keep} : i8, i8
  // GENERIC: "nexil.std_wire"() <{sym_name = "w"}> {keep} : () -> (i8, i8)
  %24:2 = nexil.std_wire @w {keep} : i8, i8
  // CHECK: %x.in, %x.out = nexil.std_signext @x : i16, i8
  // GENERIC: "nexil.std_signext"() <{sym_name = "x"}> : () -> (i16, i8)
  %25:2 = nexil.std_signext @x : i16, i8

  // The multiplexer: a one-bit select and data ports of one non-token type.
  // CHECK: %m.cond, %m.tru, %m.fal, %m.out = nexil.std_mux @m : i1, i32, i32, i32
  // GENERIC: "nexil.std_mux"() <{sym_name = "m"}> : () -> (i1, i32, i32, i32)
  %m.cond, %m.tru, %m.fal, %m.out = nexil.std_mux @m : i1, i32, i32, i32
  // CHECK: %mf.cond, %mf.tru, %mf.fal, %mf.out = nexil.std_mux @mf : i1, f32, f32, f32
  %26:4 = nexil.std_mux @mf : i1, f32, f32, f32

  "nexil.wires"() ({
    "nexil.assign"(%out, %in) : (i32, i32) -> ()
  }) : () -> ()
}

// Cells verify in a sequential component as well.
// CHECK-LABEL: nexil.component @sequential
// CHECK: %c.left, %c.right, %c.out = nexil.std_add @c : i32, i32, i32
nexil.component @sequential(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %c.left, %c.right, %c.out = nexil.std_add @c : i32, i32, i32
  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}
