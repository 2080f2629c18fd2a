// RUN: nexil-opt %s | FileCheck %s
// RUN: nexil-opt %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -emit-bytecode | nexil-opt | FileCheck %s
// RUN: nexil-opt %s | nexil-opt -mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// Every composition operator, enables with and without compiledGroups, a
// group enabled both directly in a parallel block and in a sequence inside
// it, and static control of every kind in the static operators.
// CHECK-LABEL: nexil.component @Program
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:        nexil.enable @B {compiledGroups = [@A, @B]}
// CHECK-NEXT:        nexil.par {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.static_seq {
// CHECK-NEXT:          nexil.enable @S
// CHECK-NEXT:          nexil.static_par {
// CHECK-NEXT:            nexil.enable @S
// CHECK-NEXT:            nexil.enable @T
// CHECK-NEXT:          }
// CHECK-NEXT:          nexil.static_if %go {
// CHECK-NEXT:            nexil.enable @T
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.enable @S
// CHECK-NEXT:        nexil.static_par {
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.invoke @r(%r.in = %go) -> (i1)
// CHECK-NEXT:      {{^ *}$}}
// CHECK-NEXT:    } {note = "program"}
// GENERIC-LABEL: "nexil.component"
// GENERIC:         "nexil.control"() ({
// GENERIC:           "nexil.enable"() <{groupName = @A}> : () -> ()
// GENERIC-NEXT:      "nexil.enable"() <{compiledGroups = [@A, @B], groupName = @B}> : () -> ()
// GENERIC-NEXT:      "nexil.par"() ({
// GENERIC:         }) {note = "program"} : () -> ()
nexil.component @Program(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.group @B {
      nexil.group_done %go : i1
    }
    nexil.static_group latency<1> @S {
    }
    nexil.static_group latency<2> @T {
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
      nexil.enable @B {compiledGroups = [@A, @B]}
      nexil.par {
        nexil.enable @A
        nexil.seq {
          nexil.enable @A
        }
      }
      nexil.static_seq {
        nexil.enable @S
        nexil.static_par {
          nexil.enable @S
          nexil.enable @T
        }
        "nexil.static_if"(%go) ({
          nexil.enable @T
        }, {
        }) : (i1) -> ()
      }
      nexil.enable @S
      nexil.static_par {}
      nexil.invoke @r(%r.in = %go) -> (i1)
    }
  } {note = "program"}
}

// An empty control body parses into one empty block and prints as empty
// braces.
// CHECK-LABEL: nexil.component @Empty
// CHECK:         nexil.control {
// CHECK-NEXT:    }
// GENERIC-LABEL: "nexil.component"
// GENERIC:         "nexil.control"() ({
// GENERIC-NEXT:    ^bb0:
// GENERIC-NEXT:    }) : () -> ()
nexil.component @Empty(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// A lone enable may be the whole program; so may a sequence beside
// invocations, or invocations alone.
// CHECK-LABEL: nexil.component @Lone
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.enable @A
// CHECK-NEXT:    }
nexil.component @Lone(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.enable @A
  }
}

// CHECK-LABEL: nexil.component @SeqAndInvokes
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.invoke @r(%r.in = %go) -> (i1)
// CHECK-NEXT:      nexil.seq {
// CHECK:           nexil.invoke @r(%r.in = %go) -> (i1)
// CHECK-NEXT:    {{^ *}$}}
nexil.component @SeqAndInvokes(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.invoke @r(%r.in = %go) -> (i1)
    nexil.seq {
      nexil.enable @A
    }
    nexil.invoke @r(%r.in = %go) -> (i1)
  }
}

// CHECK-LABEL: nexil.component @Invokes
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.invoke @r(%r.in = %go) -> (i1)
// CHECK-NEXT:      nexil.invoke @r(%r.in = %go) -> (i1)
// CHECK-NEXT:    {{^ *}$}}
nexil.component @Invokes(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  nexil.wires {
  }
  nexil.control {
    nexil.invoke @r(%r.in = %go) -> (i1)
    nexil.invoke @r(%r.in = %go) -> (i1)
  }
}

// An enable inside an operation of another dialect is left to that
// operation's rules, and still finds its group.
// CHECK-LABEL: nexil.component @Machine
// CHECK:         nexil.control {
// CHECK-NEXT:      fsm.machine {
// CHECK-NEXT:        nexil.enable @A
nexil.component @Machine(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    fsm.machine {
      nexil.enable @A
    }
  }
}

// Loops and repetitions may hold one control-flow operation beside
// invocations, and a single enable.
// CHECK-LABEL: nexil.component @Loops
// CHECK:         nexil.while %go {
// CHECK:         nexil.repeat 2 {
nexil.component @Loops(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      "nexil.while"(%go) ({
        nexil.seq {
          nexil.enable @A
        }
        nexil.invoke @r(%r.in = %go) -> (i1)
      }) : (i1) -> ()
      "nexil.repeat"() <{count = 2 : i32}> ({
        nexil.enable @A
      }) : () -> ()
    }
  }
}
