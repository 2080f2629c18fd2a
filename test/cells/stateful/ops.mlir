// RUN: nexil-opt %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | nexil-opt | FileCheck %s
// RUN: nexil-opt -emit-bytecode %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// Round trips of every stateful cell in a component: the custom form, the
// generic form with its properties and bytecode all read back the same cells,
// and every result is named after the instance and its port.

"nexil.component"() <{function_type = (i1, i1, i1, i1) -> (), portNames = ["go", "clk", "reset", "done"], portAttributes = [{go}, {clk}, {reset}, {done}], portDirections = 8 : i4}> ({
^bb0(%go: i1, %clk: i1, %reset: i1, %done: i1):

  // CHECK: %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  // GENERIC: "nexil.register"() <{sym_name = "r"}> : () -> (i32, i1, i1, i1, i32, i1)
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1

  // Any non-token data type; extra attributes print after the name, never
  // repeating sym_name.
  // CHECK: %rf.in, %rf.write_en, %rf.clk, %rf.reset, %rf.out, %rf.done = nexil.register @rf {keep} : f32, i1, i1, i1, f32, i1
  // GENERIC: "nexil.register"() <{sym_name = "rf"}> {keep} : () -> (f32, i1, i1, i1, f32, i1)
  %0:6 = nexil.register @rf {keep} : f32, i1, i1, i1, f32, i1

  // A one-dimension memory: one address port, then write_data, write_en,
  // clk, read_data and done.
  // CHECK: %m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[64] x 32> [6] : i6, i32, i1, i1, i32, i1
  // GENERIC: "nexil.memory"() <{addrSizes = [6], sizes = [64], sym_name = "m", width = 32 : i64}> : () -> (i6, i32, i1, i1, i32, i1)
  %m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[64] x 32> [6] : i6, i32, i1, i1, i32, i1

  // Two dimensions give two address ports; extra attributes print after the
  // address sizes.
  // CHECK: %m2.addr0, %m2.addr1, %m2.write_data, %m2.write_en, %m2.clk, %m2.read_data, %m2.done = nexil.memory @m2 <[4, 8] x 16> [2, 3] {keep} : i2, i3, i16, i1, i1, i16, i1
  %2:7 = nexil.memory @m2 <[4, 8] x 16> [2, 3] {keep} : i2, i3, i16, i1, i1, i16, i1

  // No dimension: no address port.
  // CHECK: %m0.write_data, %m0.write_en, %m0.clk, %m0.read_data, %m0.done = nexil.memory @m0 <[] x 8> [] : i8, i1, i1, i8, i1
  %3:5 = nexil.memory @m0 <[] x 8> [] : i8, i1, i1, i8, i1

  // Address widths at the edge of the range: one word needs no address bit,
  // 17 words need 5, a size of 0 needs 64. The result widths are not tied
  // to the properties.
  // CHECK: nexil.memory @edges <[1, 17, 0] x 4> [0, 5, 64] : i1, i1, i1, i8, i1, i1, i8, i1
  %4:8 = nexil.memory @edges <[1, 17, 0] x 4> [0, 5, 64] : i1, i1, i1, i8, i1, i1, i8, i1

  // A sequential memory: clk, reset, content_en, write_en, write_data,
  // read_data and done after the address ports.
  // CHECK: %s.addr0, %s.addr1, %s.clk, %s.reset, %s.content_en, %s.write_en, %s.write_data, %s.read_data, %s.done = nexil.seq_mem @s <[4, 16] x 8> [2, 4] : i2, i4, i1, i1, i1, i1, i8, i8, i1
  // GENERIC: "nexil.seq_mem"() <{addrSizes = [2, 4], sizes = [4, 16], sym_name = "s", width = 8 : i64}> : () -> (i2, i4, i1, i1, i1, i1, i8, i8, i1)
  %5:9 = nexil.seq_mem @s <[4, 16] x 8> [2, 4] : i2, i4, i1, i1, i1, i1, i8, i8, i1

  // CHECK: %s0.clk, %s0.reset, %s0.content_en, %s0.write_en, %s0.write_data, %s0.read_data, %s0.done = nexil.seq_mem @s0 <[] x 32> [] : i1, i1, i1, i1, i32, i32, i1
  %6:7 = nexil.seq_mem @s0 <[] x 32> [] : i1, i1, i1, i1, i32, i32, i1

  // The pipelined cells share one layout; only the data output's name
  // differs. Their data type may be any non-token type.
  // CHECK: %mul.clk, %mul.reset, %mul.go, %mul.left, %mul.right, %mul.out, %mul.done = nexil.std_mult_pipe @mul : i1, i1, i1, i32, i32, i32, i1
  // GENERIC: "nexil.std_mult_pipe"() <{sym_name = "mul"}> : () -> (i1, i1, i1, i32, i32, i32, i1)
  %7:7 = nexil.std_mult_pipe @mul : i1, i1, i1, i32, i32, i32, i1
  // CHECK: %du.clk, %du.reset, %du.go, %du.left, %du.right, %du.out_quotient, %du.done = nexil.std_divu_pipe @du {keep} : i1, i1, i1, f32, f32, f32, i1
  %8:7 = nexil.std_divu_pipe @du {keep} : i1, i1, i1, f32, f32, f32, i1
  // CHECK: %ds.clk, %ds.reset, %ds.go, %ds.left, %ds.right, %ds.out_quotient, %ds.done = nexil.std_divs_pipe @ds : i1, i1, i1, si8, si8, si8, i1
  %9:7 = nexil.std_divs_pipe @ds : i1, i1, i1, si8, si8, si8, i1
  // CHECK: %ru.clk, %ru.reset, %ru.go, %ru.left, %ru.right, %ru.out_remainder, %ru.done = nexil.std_remu_pipe @ru : i1, i1, i1, index, index, index, i1
  %10:7 = nexil.std_remu_pipe @ru : i1, i1, i1, index, index, index, i1
  // CHECK: %rs.clk, %rs.reset, %rs.go, %rs.left, %rs.right, %rs.out_remainder, %rs.done = nexil.std_rems_pipe @rs : i1, i1, i1, i64, i64, i64, i1
  %11:7 = nexil.std_rems_pipe @rs : i1, i1, i1, i64, i64, i64, i1

  // The IEEE 754 cells.
  // CHECK: %a.clk, %a.reset, %a.go, %a.control, %a.subOp, %a.left, %a.right, %a.roundingMode, %a.out, %a.exceptionalFlags, %a.done = nexil.ieee754.add @a : i1, i1, i1, i1, i1, i32, i32, i3, i32, i5, i1
  // GENERIC: "nexil.ieee754.add"() <{sym_name = "a"}> : () -> (i1, i1, i1, i1, i1, i32, i32, i3, i32, i5, i1)
  %12:11 = nexil.ieee754.add @a : i1, i1, i1, i1, i1, i32, i32, i3, i32, i5, i1
  // CHECK: %mf.clk, %mf.reset, %mf.go, %mf.control, %mf.left, %mf.right, %mf.roundingMode, %mf.out, %mf.exceptionalFlags, %mf.done = nexil.ieee754.mul @mf {keep} : i1, i1, i1, i1, i64, i64, i3, i64, i5, i1
  %13:10 = nexil.ieee754.mul @mf {keep} : i1, i1, i1, i1, i64, i64, i3, i64, i5, i1
  // CHECK: %c.clk, %c.reset, %c.go, %c.left, %c.right, %c.signaling, %c.lt, %c.eq, %c.gt, %c.unordered, %c.exceptionalFlags, %c.done = nexil.ieee754.compare @c : i1, i1, i1, i32, i32, i1, i1, i1, i1, i1, i5, i1
  %14:12 = nexil.ieee754.compare @c : i1, i1, i1, i32, i32, i1, i1, i1, i1, i1, i5, i1
  // The conversions may change the width.
  // CHECK: %f2i.clk, %f2i.reset, %f2i.go, %f2i.in, %f2i.signedOut, %f2i.out, %f2i.done = nexil.ieee754.fpToInt @f2i : i1, i1, i1, i32, i1, i16, i1
  %15:7 = nexil.ieee754.fpToInt @f2i : i1, i1, i1, i32, i1, i16, i1
  // CHECK: %i2f.clk, %i2f.reset, %i2f.go, %i2f.in, %i2f.signedIn, %i2f.out, %i2f.done = nexil.ieee754.intToFp @i2f : i1, i1, i1, i8, i1, i64, i1
  %16:7 = nexil.ieee754.intToFp @i2f : i1, i1, i1, i8, i1, i64, i1
  // CHECK: %dq.clk, %dq.reset, %dq.go, %dq.control, %dq.sqrtOp, %dq.left, %dq.right, %dq.roundingMode, %dq.out, %dq.exceptionalFlags, %dq.done = nexil.ieee754.divSqrt @dq : i1, i1, i1, i1, i1, i16, i16, i3, i16, i5, i1
  %17:11 = nexil.ieee754.divSqrt @dq : i1, i1, i1, i1, i1, i16, i16, i3, i16, i5, i1

  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}) {sym_name = "main"} : () -> ()
