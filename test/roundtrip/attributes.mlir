// RUN: nexil-opt %s -split-input-file | FileCheck %s

// Every operation kind, in generic form, carrying a discardable attribute:
// the custom print keeps each one (a region operation after its region), and
// the round-trip check compares the generic form that print reads back with
// this one.

// CHECK: nexil.ieee754.add @a {tag} :
// CHECK: nexil.std_add @add {tag} :
// CHECK: nexil.std_and @and {tag} :
// CHECK: nexil.ieee754.compare @c {tag} :
// CHECK: nexil.ieee754.divSqrt @dq {tag} :
// CHECK: nexil.std_divs_pipe @ds {tag} :
// CHECK: nexil.std_divu_pipe @du {tag} :
// CHECK: nexil.std_eq @eq1 {tag} :
// CHECK: nexil.ieee754.fpToInt @f2i {tag} :
// CHECK: nexil.std_ge @ge {tag} :
// CHECK: nexil.std_gt @gt {tag} :
// CHECK: nexil.ieee754.intToFp @i2f {tag} :
// CHECK: nexil.std_le @le {tag} :
// CHECK: nexil.std_lsh @lsh {tag} :
// CHECK: nexil.std_lt @lt0 {tag} :
// CHECK: nexil.memory @m <[64] x 32> [6] {tag} :
// CHECK: nexil.std_mux @mux {tag} :
// CHECK: nexil.ieee754.mul @mf {tag} :
// CHECK: nexil.std_mult_pipe @mul {tag} :
// CHECK: nexil.std_not @n {tag} :
// CHECK: nexil.std_neq @neq {tag} :
// CHECK: nexil.std_or @or {tag} :
// CHECK: nexil.std_pad @p {tag} :
// CHECK: nexil.register @r {tag} :
// CHECK: nexil.std_rems_pipe @rs {tag} :
// CHECK: nexil.std_rsh @rsh {tag} :
// CHECK: nexil.std_remu_pipe @ru {tag} :
// CHECK: nexil.seq_mem @s <[4, 16] x 8> [2, 4] {tag} :
// CHECK: nexil.std_slice @sl {tag} :
// CHECK: nexil.std_seq @seq {tag} :
// CHECK: nexil.std_sge @sge {tag} :
// CHECK: nexil.std_sgt @sgt {tag} :
// CHECK: nexil.std_shru @shru {tag} :
// CHECK: nexil.std_sle @sle {tag} :
// CHECK: nexil.std_slt @slt {tag} :
// CHECK: nexil.std_sneq @sneq {tag} :
// CHECK: nexil.std_srsh @srsh {tag} :
// CHECK: nexil.std_sub @sub {tag} :
// CHECK: nexil.std_wire @w {tag} :
// CHECK: nexil.std_signext @x {tag} :
// CHECK: nexil.std_xor @xor {tag} :
// CHECK: nexil.constant @k <42 : i32> {tag} :
// CHECK: nexil.undefined @u {tag} :
// CHECK: nexil.instance @i of @Sub {tag} :
// CHECK: nexil.primitive @e of @Ext {tag} :
// CHECK: } {tag}
// CHECK: } {tag}
// CHECK: } {tag}
"builtin.module"() ({
  "hw.module.extern"() <{module_type = !hw.modty<in x : i8, out y : i8>, sym_name = "Ext"}> : () -> ()
  "nexil.component"() <{function_type = (i32, i1, i1, i1, i1) -> (), portAttributes = [{}, {go}, {clk}, {reset}, {done}], portDirections = -16 : i5, portNames = ["in", "go", "clk", "reset", "done"]}> ({
  ^bb0(%arg4: i32, %arg5: i1, %arg6: i1, %arg7: i1, %arg8: i1):
    "nexil.wires"() ({
      "nexil.assign"(%arg8, %arg5) : (i1, i1) -> ()
    }) : () -> ()
    "nexil.control"() ({
    ^bb0:
    }) : () -> ()
  }) {sym_name = "Sub"} : () -> ()
  "nexil.component"() <{function_type = (i1, i1, i1, i1) -> (), portAttributes = [{go}, {clk}, {reset}, {done}], portDirections = -8 : i4, portNames = ["go", "clk", "reset", "done"]}> ({
  ^bb0(%arg0: i1, %arg1: i1, %arg2: i1, %arg3: i1):
    %0:11 = "nexil.ieee754.add"() <{sym_name = "a"}> {tag} : () -> (i1, i1, i1, i1, i1, i32, i32, i3, i32, i5, i1)
    %1:3 = "nexil.std_add"() <{sym_name = "add"}> {tag} : () -> (i32, i32, i32)
    %2:3 = "nexil.std_and"() <{sym_name = "and"}> {tag} : () -> (f32, f32, f32)
    %3:12 = "nexil.ieee754.compare"() <{sym_name = "c"}> {tag} : () -> (i1, i1, i1, i32, i32, i1, i1, i1, i1, i1, i5, i1)
    %4:11 = "nexil.ieee754.divSqrt"() <{sym_name = "dq"}> {tag} : () -> (i1, i1, i1, i1, i1, i16, i16, i3, i16, i5, i1)
    %5:7 = "nexil.std_divs_pipe"() <{sym_name = "ds"}> {tag} : () -> (i1, i1, i1, si8, si8, si8, i1)
    %6:7 = "nexil.std_divu_pipe"() <{sym_name = "du"}> {tag} : () -> (i1, i1, i1, f32, f32, f32, i1)
    %7:3 = "nexil.std_eq"() <{sym_name = "eq1"}> {tag} : () -> (index, index, i1)
    %8:7 = "nexil.ieee754.fpToInt"() <{sym_name = "f2i"}> {tag} : () -> (i1, i1, i1, i32, i1, i16, i1)
    %9:3 = "nexil.std_ge"() <{sym_name = "ge"}> {tag} : () -> (si8, si8, i1)
    %10:3 = "nexil.std_gt"() <{sym_name = "gt"}> {tag} : () -> (f32, f32, i1)
    %11:7 = "nexil.ieee754.intToFp"() <{sym_name = "i2f"}> {tag} : () -> (i1, i1, i1, i8, i1, i64, i1)
    %12:3 = "nexil.std_le"() <{sym_name = "le"}> {tag} : () -> (i8, i8, i1)
    %13:3 = "nexil.std_lsh"() <{sym_name = "lsh"}> {tag} : () -> (i1, i1, i1)
    %14:3 = "nexil.std_lt"() <{sym_name = "lt0"}> {tag} : () -> (i32, i32, i1)
    %15:6 = "nexil.memory"() <{addrSizes = [6], sizes = [64], sym_name = "m", width = 32 : i64}> {tag} : () -> (i6, i32, i1, i1, i32, i1)
    %16:4 = "nexil.std_mux"() <{sym_name = "mux"}> {tag} : () -> (i1, i32, i32, i32)
    %17:10 = "nexil.ieee754.mul"() <{sym_name = "mf"}> {tag} : () -> (i1, i1, i1, i1, i64, i64, i3, i64, i5, i1)
    %18:7 = "nexil.std_mult_pipe"() <{sym_name = "mul"}> {tag} : () -> (i1, i1, i1, i32, i32, i32, i1)
    %19:2 = "nexil.std_not"() <{sym_name = "n"}> {tag} : () -> (i8, i16)
    %20:3 = "nexil.std_neq"() <{sym_name = "neq"}> {tag} : () -> (i1, i1, i1)
    %21:3 = "nexil.std_or"() <{sym_name = "or"}> {tag} : () -> (index, index, index)
    %22:2 = "nexil.std_pad"() <{sym_name = "p"}> {tag} : () -> (i8, i16)
    %23:6 = "nexil.register"() <{sym_name = "r"}> {tag} : () -> (i32, i1, i1, i1, i32, i1)
    %24:7 = "nexil.std_rems_pipe"() <{sym_name = "rs"}> {tag} : () -> (i1, i1, i1, i64, i64, i64, i1)
    %25:3 = "nexil.std_rsh"() <{sym_name = "rsh"}> {tag} : () -> (si8, si8, si8)
    %26:7 = "nexil.std_remu_pipe"() <{sym_name = "ru"}> {tag} : () -> (i1, i1, i1, index, index, index, i1)
    %27:9 = "nexil.seq_mem"() <{addrSizes = [2, 4], sizes = [4, 16], sym_name = "s", width = 8 : i64}> {tag} : () -> (i2, i4, i1, i1, i1, i1, i8, i8, i1)
    %28:2 = "nexil.std_slice"() <{sym_name = "sl"}> {tag} : () -> (i16, i8)
    %29:3 = "nexil.std_seq"() <{sym_name = "seq"}> {tag} : () -> (i8, i8, i1)
    %30:3 = "nexil.std_sge"() <{sym_name = "sge"}> {tag} : () -> (ui8, ui8, i1)
    %31:3 = "nexil.std_sgt"() <{sym_name = "sgt"}> {tag} : () -> (i8, i8, i1)
    %32:3 = "nexil.std_shru"() <{sym_name = "shru"}> {tag} : () -> (i16, i16, i16)
    %33:3 = "nexil.std_sle"() <{sym_name = "sle"}> {tag} : () -> (i64, i64, i1)
    %34:3 = "nexil.std_slt"() <{sym_name = "slt"}> {tag} : () -> (i8, i8, i1)
    %35:3 = "nexil.std_sneq"() <{sym_name = "sneq"}> {tag} : () -> (i8, i8, i1)
    %36:3 = "nexil.std_srsh"() <{sym_name = "srsh"}> {tag} : () -> (ui4, ui4, ui4)
    %37:3 = "nexil.std_sub"() <{sym_name = "sub"}> {tag} : () -> (i8, i8, i8)
    %38:2 = "nexil.std_wire"() <{sym_name = "w"}> {tag} : () -> (i8, i8)
    %39:2 = "nexil.std_signext"() <{sym_name = "x"}> {tag} : () -> (i16, i8)
    %40:3 = "nexil.std_xor"() <{sym_name = "xor"}> {tag} : () -> (i32, i32, i32)
    %41 = "nexil.constant"() <{sym_name = "k", value = 42 : i32}> {tag} : () -> i32
    %42 = "nexil.undefined"() <{sym_name = "u"}> {tag} : () -> i32
    %43:5 = "nexil.instance"() <{componentName = @Sub, sym_name = "i"}> {tag} : () -> (i32, i1, i1, i1, i1)
    %44:2 = "nexil.primitive"() <{parameters = [], primitiveName = @Ext, sym_name = "e"}> {tag} : () -> (i8, i8)
    "nexil.wires"() ({
      "nexil.assign"(%arg3, %arg0) : (i1, i1) -> ()
    }) {tag} : () -> ()
    "nexil.control"() ({
    ^bb0:
    }) {tag} : () -> ()
  }) {sym_name = "Cells", tag} : () -> ()
}) : () -> ()

// -----

// CHECK: nexil.undef {tag} :
// CHECK: nexil.group_go %{{[0-9]+}} {tag} :
// CHECK: nexil.assign %r.in = %in {tag} :
// CHECK: nexil.assign %r.write_en = %A.go ? %{{[0-9]+}} {tag} :
// CHECK: nexil.group_done %r.done {tag} :
// CHECK: } {tag}
// CHECK: } {tag}
// CHECK: nexil.cycle 0 {tag}
// CHECK: nexil.cycle [0:1] {tag}
// CHECK: } {tag}
// CHECK: nexil.assign %out = %r.out {tag} :
// CHECK: } {tag}
// CHECK: nexil.enable @A {tag}
// CHECK: } {tag}
// CHECK: } {tag}
// CHECK: } {tag}
// CHECK: } {tag}
// CHECK: } {tag}
// CHECK: } {tag}
// CHECK: } {tag}
// CHECK: } {tag}
// CHECK: nexil.invoke @sub(%sub.in = %in) {tag} ->
// CHECK: nexil.invoke @r[mem = s](%r.in = %in, %out = %r.out) {tag} ->
// CHECK: } {tag}
// CHECK: } {tag}
// CHECK: } {tag}
// CHECK: nexil.assign %b = %a {tag} :
// CHECK: } {tag}
// CHECK: } {tag}
"builtin.module"() ({
  "nexil.component"() <{function_type = (i32, i1, i1, i1, i1) -> (), portAttributes = [{}, {go}, {clk}, {reset}, {done}], portDirections = -16 : i5, portNames = ["in", "go", "clk", "reset", "done"]}> ({
  ^bb0(%arg8: i32, %arg9: i1, %arg10: i1, %arg11: i1, %arg12: i1):
    "nexil.wires"() ({
      "nexil.assign"(%arg12, %arg9) : (i1, i1) -> ()
    }) : () -> ()
    "nexil.control"() ({
    ^bb0:
    }) : () -> ()
  }) {sym_name = "Sub"} : () -> ()
  "nexil.component"() <{function_type = (i32, i1, i1, i1, i32, i1) -> (), portAttributes = [{}, {go}, {clk}, {reset}, {}, {done}], portDirections = -16 : i6, portNames = ["in", "go", "clk", "reset", "out", "done"]}> ({
  ^bb0(%arg2: i32, %arg3: i1, %arg4: i1, %arg5: i1, %arg6: i32, %arg7: i1):
    %0:6 = "nexil.register"() <{sym_name = "r"}> : () -> (i32, i1, i1, i1, i32, i1)
    %1:6 = "nexil.register"() <{sym_name = "s"}> : () -> (i32, i1, i1, i1, i32, i1)
    %2:3 = "nexil.std_lt"() <{sym_name = "lt"}> : () -> (i32, i32, i1)
    %3:5 = "nexil.instance"() <{componentName = @Sub, sym_name = "sub"}> : () -> (i32, i1, i1, i1, i1)
    %4 = "hw.constant"() <{value = true}> : () -> i1
    %5 = "nexil.undef"() {tag} : () -> i32
    "nexil.wires"() ({
      "nexil.group"() <{sym_name = "A"}> ({
        %8 = "nexil.group_go"(%4) {tag} : (i1) -> i1
        "nexil.assign"(%0#0, %arg2) {tag} : (i32, i32) -> ()
        "nexil.assign"(%0#1, %4, %8) {tag} : (i1, i1, i1) -> ()
        "nexil.group_done"(%0#5) {tag} : (i1) -> ()
      }) {tag} : () -> ()
      "nexil.comb_group"() <{sym_name = "cond"}> ({
        "nexil.assign"(%2#0, %0#4) : (i32, i32) -> ()
        "nexil.assign"(%2#1, %arg2) : (i32, i32) -> ()
      }) {tag} : () -> ()
      "nexil.static_group"() <{latency = 2 : i64, sym_name = "S"}> ({
        %6 = "nexil.cycle"() <{start = 0 : i32}> {tag} : () -> i1
        %7 = "nexil.cycle"() <{end = 1 : i32, start = 0 : i32}> {tag} : () -> i1
        "nexil.assign"(%1#0, %5) : (i32, i32) -> ()
        "nexil.assign"(%1#1, %6) : (i1, i1) -> ()
      }) {tag} : () -> ()
      "nexil.assign"(%arg6, %0#4) {tag} : (i32, i32) -> ()
      "nexil.assign"(%arg7, %0#5, %arg3) : (i1, i1, i1) -> ()
    }) {tag} : () -> ()
    "nexil.control"() ({
      "nexil.seq"() ({
        "nexil.enable"() <{groupName = @A}> {tag} : () -> ()
        "nexil.par"() ({
          "nexil.enable"() <{groupName = @A}> : () -> ()
        }) {tag} : () -> ()
        "nexil.static_seq"() ({
          "nexil.static_par"() ({
            "nexil.enable"() <{groupName = @S}> : () -> ()
          }) {tag} : () -> ()
          "nexil.static_if"(%arg3) ({
            "nexil.enable"() <{groupName = @S}> : () -> ()
          }, {
            "nexil.enable"() <{groupName = @S}> : () -> ()
          }) {tag} : (i1) -> ()
          "nexil.static_repeat"() <{count = 2 : i32}> ({
            "nexil.enable"() <{groupName = @S}> : () -> ()
          }) {tag} : () -> ()
        }) {tag} : () -> ()
        "nexil.if"(%2#2) <{groupName = @cond}> ({
          "nexil.enable"() <{groupName = @A}> : () -> ()
        }, {
          "nexil.enable"() <{groupName = @S}> : () -> ()
        }) {tag} : (i1) -> ()
        "nexil.while"(%2#2) <{groupName = @cond}> ({
          "nexil.enable"() <{groupName = @A}> : () -> ()
        }) {tag} : (i1) -> ()
        "nexil.repeat"() <{count = 3 : i32}> ({
          "nexil.enable"() <{groupName = @A}> : () -> ()
        }) {tag} : () -> ()
        "nexil.invoke"(%3#0, %arg2) <{callee = @sub, inputNames = ["%in"], portNames = ["%sub.in"], refCellsMap = []}> {tag} : (i32, i32) -> ()
        "nexil.invoke"(%0#0, %arg6, %arg2, %0#4) <{callee = @r, inputNames = ["%in", "%r.out"], portNames = ["%r.in", "%out"], refCellsMap = [{mem = @s}]}> {tag} : (i32, i32, i32, i32) -> ()
      }) {tag} : () -> ()
    }) {tag} : () -> ()
  }) {sym_name = "Design", tag} : () -> ()
  "nexil.comb_component"() <{function_type = (i32, i32) -> (), portAttributes = [{}, {}], portDirections = -2 : i2, portNames = ["a", "b"]}> ({
  ^bb0(%arg0: i32, %arg1: i32):
    "nexil.wires"() ({
      "nexil.assign"(%arg1, %arg0) {tag} : (i32, i32) -> ()
    }) {tag} : () -> ()
  }) {sym_name = "Comb", tag} : () -> ()
}) : () -> ()
