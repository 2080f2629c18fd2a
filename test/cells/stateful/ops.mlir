// RUN: nexil-opt %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | nexil-opt | FileCheck %s
// RUN: nexil-opt -emit-bytecode %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// Round trips of the stateful cells in a component: the custom form, the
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

  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
  }) : () -> ()
}) {sym_name = "main"} : () -> ()
