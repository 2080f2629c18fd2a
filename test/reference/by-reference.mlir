// The reference of "nexil.invoke" and the README say what verification
// checks of the cells an invocation passes by reference, and it holds: the
// cells and names are not looked up.
// RUN: tr -s '\n ' ' ' < %nexil_obj_root/docs/NexilDialect.md \
// RUN:   | FileCheck %s --check-prefix=STATED
// RUN: tr -s '\n ' ' ' < %nexil_src_root/README.md \
// RUN:   | FileCheck %s --check-prefix=STATED
// RUN: nexil-opt %s | FileCheck %s
// STATED: verification checks only that an invocation without connections passes at least one
// STATED: The dialect does not declare, in the invoked component, what it receives

// A name that is no cell, a register where a memory might be meant, a name
// the callee does not know, and one name twice.
// CHECK: nexil.invoke @s0[mem = nosuch]() -> ()
// CHECK: nexil.invoke @s0[mem = r]() -> ()
// CHECK: nexil.invoke @s0[nothere = m]() -> ()
// CHECK: nexil.invoke @s0[a = m, a = m]() -> ()
nexil.component @S(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires { nexil.assign %done = %go : i1 }
  nexil.control {}
}
nexil.component @M(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[4] x 32> [2] : i2, i32, i1, i1, i32, i1
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  %s0.go, %s0.clk, %s0.reset, %s0.done = nexil.instance @s0 of @S : i1, i1, i1, i1
  nexil.wires {}
  nexil.control {
    nexil.seq {
      nexil.invoke @s0[mem = nosuch]() -> ()
      nexil.invoke @s0[mem = r]() -> ()
      nexil.invoke @s0[nothere = m]() -> ()
      nexil.invoke @s0[a = m, a = m]() -> ()
    }
  }
}
