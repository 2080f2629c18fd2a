// Sorts two numbers: a combinational group compares `a` with `b` while the
// conditional tests the result, and each branch loads both registers side by
// side, the smaller number into `min` and the larger into `max`.
// `nexil-opt examples/sort2.mlir` parses, verifies and prints it.
module attributes {nexil.entrypoint = "sort2"} {
  nexil.component @sort2(%a: i32, %b: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%lo: i32, %hi: i32, %done: i1 {done}) {
    %min.in, %min.write_en, %min.clk, %min.reset, %min.out, %min.done = nexil.register @min : i32, i1, i1, i1, i32, i1
    %max.in, %max.write_en, %max.clk, %max.reset, %max.out, %max.done = nexil.register @max : i32, i1, i1, i1, i32, i1
    %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
    %true = hw.constant true
    nexil.wires {
      nexil.comb_group @compare {
        nexil.assign %lt.left = %a : i32
        nexil.assign %lt.right = %b : i32
      }
      nexil.group @min_a {
        nexil.assign %min.in = %a : i32
        nexil.assign %min.write_en = %true : i1
        nexil.group_done %min.done : i1
      }
      nexil.group @min_b {
        nexil.assign %min.in = %b : i32
        nexil.assign %min.write_en = %true : i1
        nexil.group_done %min.done : i1
      }
      nexil.group @max_a {
        nexil.assign %max.in = %a : i32
        nexil.assign %max.write_en = %true : i1
        nexil.group_done %max.done : i1
      }
      nexil.group @max_b {
        nexil.assign %max.in = %b : i32
        nexil.assign %max.write_en = %true : i1
        nexil.group_done %max.done : i1
      }
      nexil.assign %lo = %min.out : i32
      nexil.assign %hi = %max.out : i32
    }
    nexil.control {
      nexil.if %lt.out with @compare {
        nexil.par {
          nexil.enable @min_a
          nexil.enable @max_b
        }
      } else {
        nexil.par {
          nexil.enable @min_b
          nexil.enable @max_a
        }
      }
    }
  }
}
