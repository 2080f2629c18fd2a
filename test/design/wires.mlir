// RUN: nexil-opt %s | FileCheck %s
// RUN: nexil-opt %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -emit-bytecode | nexil-opt | FileCheck %s
// RUN: nexil-opt %s | nexil-opt -mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// Round trips of the wires region, the three groups, assignments, the go and
// done holes and cycle references.

// Continuous assignments, unguarded and guarded, and a plain group with its
// holes. The guard is written before the source, followed by " ? "; the go
// hole is named after its group.
// CHECK-LABEL: nexil.component @Holes(
// CHECK:         %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r
// CHECK:         nexil.wires {
// CHECK-NEXT:      nexil.group @A {
// CHECK-NEXT:        %A.go = nexil.group_go %[[T:.+]] : i1
// CHECK-NEXT:        %[[G2:.+]] = nexil.group_go %go ? %[[T]] : i1
// CHECK-NEXT:        nexil.assign %r.in = %in : i32
// CHECK-NEXT:        nexil.assign %r.write_en = %A.go ? %[[T]] : i1
// CHECK-NEXT:        nexil.group_done %go ? %r.done : i1
// CHECK-NEXT:      }
// CHECK-NEXT:      nexil.assign %out = %r.out : i32
// CHECK-NEXT:      nexil.assign %done = %go ? %r.done : i1
// CHECK-NEXT:      nexil.assign %done = %reset ? %[[T]] : i1
// CHECK-NEXT:    }
// CHECK-NEXT:    nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.enable @A
// GENERIC-LABEL: "nexil.component"()
// GENERIC:         "nexil.wires"() ({
// GENERIC-NEXT:      "nexil.group"() <{sym_name = "A"}> ({
// GENERIC-NEXT:        %{{.+}} = "nexil.group_go"(%{{.+}}) : (i1) -> i1
// GENERIC-NEXT:        %{{.+}} = "nexil.group_go"(%{{[0-9]+}}, %arg{{[0-9]+}}) : (i1, i1) -> i1
// GENERIC-NEXT:        "nexil.assign"(%{{[0-9]+}}#0, %arg{{[0-9]+}}) : (i32, i32) -> ()
// GENERIC-NEXT:        "nexil.assign"(%{{[0-9]+}}#1, %{{[0-9]+}}, %{{[0-9]+}}) : (i1, i1, i1) -> ()
// GENERIC-NEXT:        "nexil.group_done"(%{{[0-9]+}}#5, %arg{{[0-9]+}}) : (i1, i1) -> ()
// GENERIC-NEXT:      }) : () -> ()
// GENERIC-NEXT:      "nexil.assign"(%arg{{[0-9]+}}, %{{[0-9]+}}#4) : (i32, i32) -> ()
// GENERIC-NEXT:      "nexil.assign"(%arg{{[0-9]+}}, %{{[0-9]+}}#5, %arg{{[0-9]+}}) : (i1, i1, i1) -> ()
nexil.component @Holes(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  %true = hw.constant true
  nexil.wires {
    nexil.group @A {
      %A.go = nexil.group_go %true : i1
      %again = nexil.group_go %go ? %true : i1
      nexil.assign %r.in = %in : i32
      nexil.assign %r.write_en = %A.go ? %true : i1
      nexil.group_done %go ? %r.done : i1
    }
    nexil.assign %out = %r.out : i32
    // Two guarded continuous assignments may share a destination.
    nexil.assign %done = %go ? %r.done : i1
    nexil.assign %done = %reset ? %true : i1
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// A static group with its latency and cycle references; `[2:]` is the
// single cycle 2. Attributes other than the inherent ones follow the body,
// on the groups and on the wires.
// CHECK-LABEL: nexil.component @Static(
// CHECK:         nexil.wires {
// CHECK-NEXT:      nexil.static_group latency<4> @S {
// CHECK-NEXT:        %[[C3:.+]] = nexil.cycle 3
// CHECK-NEXT:        %[[C13:.+]] = nexil.cycle [1:3]
// CHECK-NEXT:        %[[C2:.+]] = nexil.cycle 2
// CHECK-NEXT:        nexil.assign %r.in = %[[C13]] ? %in : i32
// CHECK-NEXT:        nexil.assign %r.write_en = %[[C3]] : i1
// CHECK-NEXT:      } {note = "static"}
// CHECK-NEXT:      nexil.group @P {
// CHECK-NEXT:        nexil.group_done %r.done : i1
// CHECK-NEXT:      } {note = 1 : i32}
// CHECK-NEXT:    } {note = "wires"}
// GENERIC-LABEL: "nexil.component"()
// GENERIC:         "nexil.static_group"() <{latency = 4 : i64, sym_name = "S"}> ({
// GENERIC-NEXT:      %{{.+}} = "nexil.cycle"() <{start = 3 : i32}> : () -> i1
// GENERIC-NEXT:      %{{.+}} = "nexil.cycle"() <{end = 3 : i32, start = 1 : i32}> : () -> i1
// GENERIC-NEXT:      %{{.+}} = "nexil.cycle"() <{start = 2 : i32}> : () -> i1
// GENERIC:         }) {note = "static"} : () -> ()
// GENERIC:         "nexil.group"() <{sym_name = "P"}> ({
// GENERIC:         }) {note = 1 : i32} : () -> ()
// GENERIC-NEXT:  }) {note = "wires"} : () -> ()
nexil.component @Static(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.static_group latency<4> @S {
      %c3 = nexil.cycle 3
      %c13 = nexil.cycle [1:3]
      %c2 = nexil.cycle [2:]
      nexil.assign %r.in = %c13 ? %in : i32
      nexil.assign %r.write_en = %c3 : i1
    } {note = "static"}
    nexil.group @P {
      nexil.group_done %r.done : i1
    } {note = 1 : i32}
  } {note = "wires"}
  nexil.control {
    nexil.seq {
      nexil.enable @S
      nexil.enable @P
    }
  }
}

// Latencies print as plain integers of any size. A cycle reference is
// checked against the whole latency: 2^32 + 1 admits cycles 1 and 2, which a
// latency truncated to 32 bits (1) would reject.
// CHECK-LABEL: nexil.component @Latencies(
// CHECK:         nexil.static_group latency<0> @Zero {
// CHECK-NEXT:    }
// CHECK:         nexil.static_group latency<4294967297> @Wide {
// CHECK-NEXT:      nexil.cycle 1
// CHECK-NEXT:      nexil.cycle [1:2]
// CHECK-NEXT:      nexil.cycle [4294967294:4294967295]
// CHECK:         nexil.static_group latency<1099511627776> @Huge {
nexil.component @Latencies(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<0> @Zero {
    }
    nexil.static_group latency<4294967297> @Wide {
      %c1 = nexil.cycle 1
      %c12 = nexil.cycle [1:2]
      %c = nexil.cycle [4294967294:4294967295]
    }
    nexil.static_group latency<1099511627776> @Huge {
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @Zero
      nexil.enable @Wide
      nexil.enable @Huge
    }
  }
}

// An empty wires body verifies and prints as an empty pair of braces. In a
// combinational component the wires check only the continuous drivers.
// CHECK-LABEL: nexil.component @EmptyWires(
// CHECK:         nexil.wires {
// CHECK-NEXT:    }
// CHECK-LABEL: nexil.comb_component @Comb(
// CHECK:         nexil.wires {
// CHECK-NEXT:      nexil.static_group latency<1> @Unused {
// CHECK:           nexil.assign %c = %a : i8
nexil.component @EmptyWires(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {}
  nexil.control {
    fsm.machine {
    }
  }
}
nexil.comb_component @Comb(%a: i8) -> (%c: i8) {
  nexil.wires {
    nexil.static_group latency<1> @Unused {
    }
    nexil.assign %c = %a : i8
  }
}

// Uses of a group are the symbol references anywhere in the control body:
// an enable nested at any depth, the condition group of a conditional or a
// loop, and any other reference whose root is the group's name.
// CHECK-LABEL: nexil.component @Uses(
// CHECK:         nexil.comb_group @Cond {
// CHECK:         nexil.comb_group @Loop {
// CHECK:         nexil.group @Deep {
// CHECK:         nexil.group @Named {
// CHECK:         nexil.enable @Deep
// CHECK:         note = @Named
nexil.component @Uses(%a: i8, %b: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
  %le.left, %le.right, %le.out = nexil.std_le @le : i8, i8, i1
  nexil.wires {
    nexil.comb_group @Cond {
      nexil.assign %lt.left = %a : i8
      nexil.assign %lt.right = %b : i8
    }
    nexil.comb_group @Loop {
      nexil.assign %le.left = %a : i8
      nexil.assign %le.right = %b : i8
    }
    nexil.group @Deep {
      nexil.group_done %go : i1
    }
    nexil.group @Named {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      "nexil.if"(%lt.out) <{groupName = @Cond}> ({
        nexil.par {
          nexil.seq {
            nexil.enable @Deep
          }
        }
      }, {
      }) : (i1) -> ()
      "nexil.while"(%le.out) <{groupName = @Loop}> ({
        nexil.enable @Deep
      }) : (i1) -> ()
    } {note = @Named}
  }
}
