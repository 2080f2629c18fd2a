// The order in which a design's faults are reported, with and without
// threads: every error of each design, in the order printed.
//
// Components are checked in module order (in parallel when threads are on,
// and reported in that order); each faulty component reports its first
// fault. Within a component, operations are checked in body order, and the
// names that a control program uses (the groups that enables, conditionals
// and loops name, at any depth, and the cell an invocation names) are
// checked when that program's own checks end, after every statement in it
// has passed its own. The definitions of instances and primitives, and the
// assignments and invocations that use their ports, are checked last, as
// MLIR's symbol-use verification of the module, and only once every
// component has passed all its other checks. So a structural fault in a
// control program comes before a name fault in it, but a name fault in one
// component comes before a structural fault in a later one, and both are
// reported; a missing definition is reported only in a design without
// faults of the other kinds. Of these last faults, each faulty component
// reports its first, in module order; a definition is checked before the
// assignments and invocations that use it, so a missing or mismatched
// definition is reported alone.
// RUN: not nexil-opt %s -split-input-file --mlir-print-op-on-diagnostic=false -o /dev/null 2>&1 \
// RUN:   | FileCheck %s --implicit-check-not=error:
// RUN: not nexil-opt %s -split-input-file --mlir-print-op-on-diagnostic=false --mlir-disable-threading -o /dev/null 2>&1 \
// RUN:   | FileCheck %s --implicit-check-not=error:

// A name fault of a nested statement comes before a structural fault of a
// later component, and both are reported.
nexil.component @A(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @g {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @g
      // CHECK: [[@LINE+1]]:7: error: 'nexil.enable' op with group 'missing', which does not exist.
      nexil.enable @missing
    }
  }
}
nexil.component @B(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @g {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    // CHECK: [[@LINE+1]]:5: error: 'nexil.par' op cannot enable the same group: "g" more than once.
    nexil.par {
      nexil.enable @g
      nexil.enable @g
    }
  }
}

// -----

// So does that of a statement directly in the control program.
nexil.component @A(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {}
  nexil.control {
    // CHECK: [[@LINE+1]]:5: error: 'nexil.enable' op with group 'missing', which does not exist.
    nexil.enable @missing
  }
}
nexil.component @B(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @g {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    // CHECK: [[@LINE+1]]:5: error: 'nexil.par' op cannot enable the same group: "g" more than once.
    nexil.par {
      nexil.enable @g
      nexil.enable @g
    }
  }
}

// -----

// In one control program, a structural fault comes first, wherever it
// stands, and ends the component's checks.
nexil.component @A(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @g {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @missing
      nexil.invoke @nothing(%x = %x) -> (i32)
      // CHECK: [[@LINE+1]]:7: error: 'nexil.par' op cannot enable the same group: "g" more than once.
      nexil.par {
        nexil.enable @g
        nexil.enable @g
      }
    }
  }
}

// -----

// A missing definition is checked only once every component has passed
// its other checks.
nexil.component @A(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %m.go, %m.done = nexil.instance @m of @Missing : i1, i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
nexil.component @B(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @g {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    // CHECK: [[@LINE+1]]:5: error: 'nexil.par' op cannot enable the same group: "g" more than once.
    nexil.par {
      nexil.enable @g
      nexil.enable @g
    }
  }
}
