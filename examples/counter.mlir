// A counter: the register `r` starts at 0 after reset and the loop adds one
// to it until it reaches 10; then the instance `last` of the component @Hold
// is invoked to keep the count, which drives `out`.
// `nexil-opt examples/counter.mlir` parses, verifies and prints it.
module attributes {nexil.entrypoint = "counter"} {
  // Keeps the value at `in` each time it runs and shows it at `out`.
  nexil.component @Hold(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
    %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
    nexil.wires {
      nexil.group @store {
        nexil.assign %r.in = %in : i32
        nexil.assign %r.write_en = %go : i1
        nexil.group_done %r.done : i1
      }
      nexil.assign %out = %r.out : i32
      nexil.assign %done = %r.done : i1
    }
    nexil.control {
      nexil.enable @store
    }
  }

  nexil.component @counter(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
    %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
    %add.left, %add.right, %add.out = nexil.std_add @add : i32, i32, i32
    %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
    %c1_i32 = nexil.constant @one <1 : i32> : i32
    %limit = hw.constant 10 : i32
    %true = hw.constant true
    %last.in, %last.go, %last.clk, %last.reset, %last.out, %last.done = nexil.instance @last of @Hold : i32, i1, i1, i1, i32, i1
    nexil.wires {
      // The loop condition: r < 10.
      nexil.comb_group @below {
        nexil.assign %lt.left = %r.out : i32
        nexil.assign %lt.right = %limit : i32
      }
      // r := r + 1, done when the register has taken the sum.
      nexil.group @incr {
        nexil.assign %add.left = %r.out : i32
        nexil.assign %add.right = %c1_i32 : i32
        nexil.assign %r.in = %add.out : i32
        nexil.assign %r.write_en = %true : i1
        nexil.group_done %r.done : i1
      }
      nexil.assign %out = %last.out : i32
    }
    nexil.control {
      nexil.seq {
        nexil.while %lt.out with @below {
          nexil.enable @incr
        }
        nexil.invoke @last(%last.in = %r.out) -> (i32)
      }
    }
  }
}
