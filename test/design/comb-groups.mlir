// RUN: nexil-opt %s | FileCheck %s

// Combinational groups that pass their check: component ports, ports of
// combinational library cells and of instances, the register's out port, a
// memory's address and read ports, values of the hw dialect and of the
// floating-point conversion cells (which carry the Combinational trait). The
// guard is never examined.

nexil.component @Leaf(%a: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%b: i8, %done: i1 {done}) {
  nexil.wires {
    nexil.assign %b = %a : i8
  }
  nexil.control {}
}

// CHECK-LABEL: nexil.component @Main
// CHECK:         nexil.comb_group @cond {
// CHECK:           nexil.assign %f.in = %p.out ? %l.b : i8
nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i8, %done: i1 {done}) {
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
  %add.left, %add.right, %add.out = nexil.std_add @add : i8, i8, i8
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i8, i1, i1, i1, i8, i1
  %m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[16] x 8> [4] : i4, i8, i1, i1, i8, i1
  %l.a, %l.go, %l.clk, %l.reset, %l.b, %l.done = nexil.instance @l of @Leaf : i8, i1, i1, i1, i8, i1
  %f.clk, %f.reset, %f.go, %f.in, %f.signedOut, %f.out, %f.done = nexil.ieee754.fpToInt @f : i1, i1, i1, i8, i1, i8, i1
  %p.clk, %p.reset, %p.go, %p.left, %p.right, %p.out, %p.done = nexil.std_mult_pipe @p : i1, i1, i1, i1, i1, i1, i1
  %c4 = hw.constant 4 : i4
  nexil.wires {
    nexil.comb_group @cond {
      nexil.assign %add.left = %in : i8
      nexil.assign %add.right = %r.out : i8
      nexil.assign %lt.left = %add.out : i8
      nexil.assign %lt.right = %m.read_data : i8
      nexil.assign %m.addr0 = %c4 : i4
      nexil.assign %l.a = %f.out : i8
      nexil.assign %f.in = %p.out ? %l.b : i8
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    "nexil.if"(%lt.out) <{groupName = @cond}> ({
    ^bb0:
    }, {
    }) : (i1) -> ()
  }
}
