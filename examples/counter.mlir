// A counter: each time the component runs, the group `incr` adds the
// register's value to itself through an adder and writes the sum back, and
// then the register `last` is invoked to keep the sum.
// `nexil-opt examples/counter.mlir` parses, verifies and prints it.
module {
  nexil.component @counter(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
    %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
    %add.left, %add.right, %add.out = nexil.std_add @add : i32, i32, i32
    %last.in, %last.write_en, %last.clk, %last.reset, %last.out, %last.done = nexil.register @last : i32, i1, i1, i1, i32, i1
    nexil.wires {
      nexil.group @incr {
        nexil.assign %add.left = %r.out : i32
        nexil.assign %add.right = %r.out : i32
        nexil.assign %r.in = %add.out : i32
        nexil.assign %r.write_en = %go : i1
        nexil.group_done %r.done : i1
      }
      nexil.assign %out = %r.out : i32
    }
    nexil.control {
      nexil.seq {
        nexil.enable @incr
        nexil.invoke @last(%last.in = %r.out) -> (i32)
      }
    }
  }
}
