// RUN: nexil-opt %s -split-input-file -verify-diagnostics

// Conventions of operations that need their parents: property constraints,
// optional operand groups and result checks, each after the parent check.
// Each group is enabled, so that the wires check (every group is used) lets
// the group's own checks run.

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  "nexil.wires"() ({
    // expected-error @below {{'nexil.static_group' op attribute 'latency' failed to satisfy constraint: 64-bit signless integer attribute}}
    "nexil.static_group"() <{sym_name = "g", latency = 2 : i32}> ({
    ^bb0:
    }) : () -> ()
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
    "nexil.seq"() ({
      "nexil.enable"() <{groupName = @g}> : () -> ()
    }) : () -> ()
  }) : () -> ()
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  "nexil.wires"() ({
    "nexil.static_group"() <{sym_name = "g", latency = 2 : i64}> ({
    ^bb0:
      // expected-error @below {{'nexil.cycle' op attribute 'start' failed to satisfy constraint: 32-bit signless integer attribute}}
      %0 = "nexil.cycle"() <{start = 1 : i64}> : () -> i1
    }) : () -> ()
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
    "nexil.seq"() ({
      "nexil.enable"() <{groupName = @g}> : () -> ()
    }) : () -> ()
  }) : () -> ()
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  "nexil.wires"() ({
    "nexil.static_group"() <{sym_name = "g", latency = 2 : i64}> ({
    ^bb0:
      // expected-error @below {{'nexil.cycle' op result #0 must be 1-bit signless integer, but got 'i2'}}
      %0 = "nexil.cycle"() <{start = 1 : i32}> : () -> i2
    }) : () -> ()
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
    "nexil.seq"() ({
      "nexil.enable"() <{groupName = @g}> : () -> ()
    }) : () -> ()
  }) : () -> ()
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  "nexil.wires"() ({
    "nexil.group"() <{sym_name = "g"}> ({
    ^bb0:
      // expected-error @below {{'nexil.group_go' op operand group starting at #1 requires 0 or 1 element, but found 2}}
      %0 = "nexil.group_go"(%go, %go, %go) : (i1, i1, i1) -> i1
      "nexil.group_done"(%go) : (i1) -> ()
    }) : () -> ()
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
    "nexil.seq"() ({
      "nexil.enable"() <{groupName = @g}> : () -> ()
    }) : () -> ()
  }) : () -> ()
}

// -----

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  "nexil.wires"() ({
    "nexil.group"() <{sym_name = "g"}> ({
    ^bb0:
      // expected-error @below {{'nexil.group_done' op operand #1 must be 1-bit signless integer, but got 'i32'}}
      "nexil.group_done"(%go, %x) : (i1, i32) -> ()
    }) : () -> ()
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
    "nexil.seq"() ({
      "nexil.enable"() <{groupName = @g}> : () -> ()
    }) : () -> ()
  }) : () -> ()
}

// -----

// An assignment outside the wires and groups fails its parent check first.
// (Its destination is no continuously driven one, which the wires check would
// report before the control is verified.)
nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  "nexil.wires"() ({
    "nexil.assign"(%done, %go) : (i1, i1) -> ()
  }) : () -> ()
  "nexil.control"() ({
  ^bb0:
    // expected-error @below {{'nexil.assign' op expects parent op to be one of 'nexil.group, nexil.comb_group, nexil.static_group, nexil.wires'}}
    "nexil.assign"(%clk, %go) : (i1, i1) -> ()
  }) : () -> ()
}
