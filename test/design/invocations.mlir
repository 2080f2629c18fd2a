// RUN: nexil-opt %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | nexil-opt | FileCheck %s
// RUN: nexil-opt -emit-bytecode %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// Invocations of each cell kind with fixed go and done ports, with and
// without cells passed by reference.
// CHECK-LABEL: nexil.component @main
nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  %m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[64] x 32> [6] : i6, i32, i1, i1, i32, i1
  %mul.clk, %mul.reset, %mul.go, %mul.left, %mul.right, %mul.out, %mul.done = nexil.std_mult_pipe @mul : i1, i1, i1, i32, i32, i32, i1
  %c = hw.constant 3 : i6
  nexil.wires {
  }
  nexil.control {
    nexil.seq {
      // CHECK: nexil.invoke @r(%r.in = %x, %y = %r.out) -> (i32, i32)
      // GENERIC: "nexil.invoke"(%{{.*}}, %{{.*}}, %{{.*}}, %{{.*}}) <{callee = @r, inputNames = ["%x", "%r.out"], portNames = ["%r.in", "%y"], refCellsMap = []}> : (i32, i32, i32, i32) -> ()
      nexil.invoke @r(%r.in = %x, %y = %r.out) -> (i32, i32)
      // CHECK: nexil.invoke @m(%m.addr0 = %{{.*}}, %m.write_data = %x) -> (i6, i32)
      nexil.invoke @m(%m.addr0 = %c, %m.write_data = %x) -> (i6, i32)
      // CHECK: nexil.invoke @mul(%mul.left = %x, %mul.right = %r.out) -> (i32, i32)
      nexil.invoke @mul(%mul.left = %x, %mul.right = %r.out) -> (i32, i32)
      // Names of reference cells that are not bare identifiers stay quoted.
      // CHECK: nexil.invoke @r[mem = m, "a b" = "m 1"](%r.in = %x) -> (i32)
      // GENERIC: refCellsMap = [{mem = @m}, {"a b" = @"m 1"}]
      nexil.invoke @r[mem = m, "a b" = "m 1"](%r.in = %x) -> (i32)
      // Passing a cell by reference is enough to invoke without connections.
      // CHECK: nexil.invoke @r[mem = m]() -> ()
      nexil.invoke @r[mem = m]() -> ()
    }
  }
}

// Instances and primitives are invoked through their marked go and done
// ports, wherever those stand among the ports.
nexil.component @Adder(%left: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
  nexil.wires {
    nexil.assign %out = %left : i32
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
hw.module.extern @Ext(out done : i1 {nexil.done}, in x : i8, in start : i1 {nexil.go}, out y : i8)

// CHECK-LABEL: nexil.component @user
nexil.component @user(%x: i32, %b: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %c: i8, %done: i1 {done}) {
  %a.left, %a.go, %a.clk, %a.reset, %a.out, %a.done = nexil.instance @a of @Adder : i32, i1, i1, i1, i32, i1
  %e.done, %e.x, %e.start, %e.y = nexil.primitive @e of @Ext : i1, i8, i1, i8
  nexil.wires {
  }
  nexil.control {
    nexil.par {
      // CHECK: nexil.invoke @a(%a.left = %x, %y = %a.out) -> (i32, i32)
      nexil.invoke @a(%a.left = %x, %y = %a.out) -> (i32, i32)
      // CHECK: nexil.invoke @e(%e.x = %b, %c = %e.y) -> (i8, i8)
      nexil.invoke @e(%e.x = %b, %c = %e.y) -> (i8, i8)
    }
  }
}
