// RUN: nexil-opt %s -split-input-file -verify-diagnostics

// Group syntax and structure, and the group verifier's write and read rules.
// Splits without an expected diagnostic verify.

//===----------------------------------------------------------------------===//
// Syntax
//===----------------------------------------------------------------------===//

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{expected valid '@'-identifier for symbol name}}
    nexil.group A {
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{invalid kind of attribute specified}}
    nexil.static_group latency<"four"> @S {
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{expected 'latency'}}
    nexil.static_group @S {
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{expected '>'}}
    nexil.static_group latency<4 @S {
    }
  }
}

// -----

// An inherent attribute in the trailing dictionary must satisfy its
// constraint; the error is at the dictionary.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.comb_group @B {
    // expected-error @below {{'nexil.comb_group' op attribute 'sym_name' failed to satisfy constraint: string attribute}}
    } {sym_name = 5 : i32}
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<1> @S {
    // expected-error @below {{'nexil.static_group' op attribute 'latency' failed to satisfy constraint: 64-bit signless integer attribute}}
    } {latency = 1 : i32}
  }
}

//===----------------------------------------------------------------------===//
// Structure and generated checks
//===----------------------------------------------------------------------===//

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  // expected-error @below {{'nexil.group' op expects parent op 'nexil.wires'}}
  nexil.group @A {
    nexil.group_done %go : i1
  }
  nexil.control {}
}

// -----

// A plain group needs its done hole: an empty body fails.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{'nexil.group' op expects a non-empty block}}
    nexil.group @A {
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// -----

// ... and the body must end with it.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i1, %done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{block with no terminator}}
      nexil.assign %out = %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{'nexil.static_group' op requires attribute 'latency'}}
    "nexil.static_group"() <{sym_name = "S"}> ({
    ^bb0:
    }) : () -> ()
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{'nexil.static_group' op attribute 'latency' failed to satisfy constraint: 64-bit signless integer attribute}}
    "nexil.static_group"() <{latency = 4 : i32, sym_name = "S"}> ({
    ^bb0:
    }) : () -> ()
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{'nexil.static_group' op region #0 ('body') failed to verify constraint: region with 1 blocks}}
    "nexil.static_group"() <{latency = 1 : i64, sym_name = "S"}> ({
    }) : () -> ()
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{Invalid attribute `sym_name` in property conversion: 1 : i64}}
    "nexil.group"() <{sym_name = 1}> ({
      "nexil.group_done"(%go) : (i1) -> ()
    }) : () -> ()
  }
  nexil.control {}
}

// -----

// A static group of latency 0 with an empty body verifies.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<0> @S {
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

//===----------------------------------------------------------------------===//
// Write rule: registers
//===----------------------------------------------------------------------===//

// -----

nexil.component @C(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    // expected-error @below {{'nexil.group' op with cell: nexil.register "r" is performing a write and failed to drive all necessary ports.}}
    nexil.group @A {
      nexil.assign %r.in = %in : i32
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// -----

// The rule asks the group as a whole; write_en alone needs in too, and it
// holds for static and comb groups as well.
nexil.component @C(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    // expected-error @below {{'nexil.static_group' op with cell: nexil.register "r" is performing a write and failed to drive all necessary ports.}}
    nexil.static_group latency<1> @S {
      nexil.assign %r.write_en = %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

// Driving both passes, in any order; driving only the reset, or nothing of
// the register, passes. Assignments of another group or of the wires body
// do not count for a group.
nexil.component @C(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @Both {
      nexil.assign %r.write_en = %go : i1
      nexil.assign %r.in = %go ? %in : i32
      nexil.group_done %r.done : i1
    }
    nexil.group @Reset {
      nexil.assign %r.reset = %go : i1
      nexil.group_done %r.done : i1
    }
    nexil.group @Nothing {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @Both
      nexil.enable @Reset
      nexil.enable @Nothing
    }
  }
}

// -----

nexil.component @C(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @Other {
      nexil.assign %r.write_en = %go : i1
      nexil.assign %r.in = %in : i32
      nexil.group_done %r.done : i1
    }
    // expected-error @below {{'nexil.group' op with cell: nexil.register "r" is performing a write}}
    nexil.group @A {
      nexil.assign %r.in = %in : i32
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @Other
      nexil.enable @A
    }
  }
}

//===----------------------------------------------------------------------===//
// Write rule: memories
//===----------------------------------------------------------------------===//

// -----

nexil.component @C(%in: i32, %a: i6, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[64] x 32> [6] : i6, i32, i1, i1, i32, i1
  nexil.wires {
    // expected-error @below {{'nexil.group' op with cell: nexil.memory "m" is performing a write and failed to drive all necessary ports.}}
    nexil.group @A {
      nexil.assign %m.write_data = %in : i32
      nexil.assign %m.write_en = %go : i1
      nexil.group_done %m.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// -----

// Every address port is required.
nexil.component @C(%in: i32, %a: i4, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %m.addr0, %m.addr1, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[16, 16] x 32> [4, 4] : i4, i4, i32, i1, i1, i32, i1
  nexil.wires {
    // expected-error @below {{with cell: nexil.memory "m" is performing a write}}
    nexil.group @A {
      nexil.assign %m.addr0 = %a : i4
      nexil.assign %m.write_data = %in : i32
      nexil.assign %m.write_en = %go : i1
      nexil.group_done %m.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// -----

nexil.component @C(%in: i32, %a: i4, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %m.addr0, %m.addr1, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[16, 16] x 32> [4, 4] : i4, i4, i32, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.assign %m.addr1 = %a : i4
      nexil.assign %m.addr0 = %a : i4
      nexil.assign %m.write_data = %in : i32
      nexil.assign %m.write_en = %go : i1
      nexil.group_done %m.done : i1
    }
    // Addressing alone writes nothing.
    nexil.group @Address {
      nexil.assign %m.addr0 = %a : i4
      nexil.group_done %m.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
      nexil.enable @Address
    }
  }
}

//===----------------------------------------------------------------------===//
// Write rule: two-input cells
//===----------------------------------------------------------------------===//

// -----

nexil.component @C(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %add.left, %add.right, %add.out = nexil.std_add @add : i32, i32, i32
  nexil.wires {
    // expected-error @below {{'nexil.group' op with cell: nexil.std_add "add" is performing a write and failed to drive all necessary ports.}}
    nexil.group @A {
      nexil.assign %add.left = %in : i32
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// -----

nexil.component @C(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %sle.left, %sle.right, %sle.out = nexil.std_sle @sle : i32, i32, i1
  nexil.wires {
    // expected-error @below {{'nexil.comb_group' op with cell: nexil.std_sle "sle" is performing a write and failed to drive all necessary ports.}}
    nexil.comb_group @B {
      nexil.assign %sle.right = %in : i32
    }
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      "nexil.while"(%sle.out) <{groupName = @B}> ({
        nexil.enable @A
      }) : (i1) -> ()
    }
  }
}

// -----

// "nexil.std_shru" has no write rule; one-input cells neither.
nexil.component @C(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %shru.left, %shru.right, %shru.out = nexil.std_shru @shru : i32, i32, i32
  %not.in, %not.out = nexil.std_not @not : i32, i32
  nexil.wires {
    nexil.group @A {
      nexil.assign %shru.left = %in : i32
      nexil.assign %not.in = %in : i32
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

//===----------------------------------------------------------------------===//
// Read rule
//===----------------------------------------------------------------------===//

// -----

// Reading read_data into a cell needs every address port driven.
nexil.component @C(%a: i6, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[64] x 32> [6] : i6, i32, i1, i1, i32, i1
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    // expected-error @below {{'nexil.group' op with cell: nexil.memory "m" is having a read performed upon it, and failed to drive all necessary ports.}}
    nexil.group @A {
      nexil.assign %r.write_en = %go : i1
      nexil.assign %r.in = %m.read_data : i32
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// -----

// With the address driven it passes; a read into a component port is not
// looked at; a read_data used only as a guard is no read.
nexil.component @C(%a: i6, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %flag: i1, %done: i1 {done}) {
  %m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[64] x 32> [6] : i6, i32, i1, i1, i32, i1
  %f.addr0, %f.write_data, %f.write_en, %f.clk, %f.read_data, %f.done = nexil.memory @f <[64] x 1> [6] : i6, i1, i1, i1, i1, i1
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @Addressed {
      nexil.assign %m.addr0 = %a : i6
      nexil.assign %r.write_en = %go : i1
      nexil.assign %r.in = %m.read_data : i32
      nexil.group_done %r.done : i1
    }
    nexil.group @ToPort {
      nexil.assign %out = %m.read_data : i32
      nexil.group_done %go : i1
    }
    nexil.group @Guard {
      nexil.assign %r.write_en = %go : i1
      nexil.assign %r.in = %f.read_data ? %r.out : i32
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @Addressed
      nexil.enable @ToPort
      nexil.enable @Guard
    }
  }
}

// -----

// The write rule comes before the read rule of the same assignment.
nexil.component @C(%a: i6, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[64] x 32> [6] : i6, i32, i1, i1, i32, i1
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    // expected-error @below {{with cell: nexil.register "r" is performing a write}}
    nexil.group @A {
      nexil.assign %r.in = %m.read_data : i32
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

//===----------------------------------------------------------------------===//
// Cells that are not well formed yet
//===----------------------------------------------------------------------===//

// -----

// A cell written after the wires is verified after the groups. With too few
// results or no instance name, the group check leaves it to the cell's own
// verifier rather than reading ports that are not there.
nexil.component @C(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.assign %short = %in : i32
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
  // expected-error @below {{'nexil.register' op expected 6 results}}
  %short = "nexil.register"() <{sym_name = "r"}> : () -> i32
}

// -----

nexil.component @C(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.assign %r#0 = %in : i32
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
  // expected-error @below {{'nexil.register' op requires attribute 'sym_name'}}
  %r:6 = "nexil.register"() : () -> (i32, i1, i1, i1, i32, i1)
}

// -----

nexil.component @C(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.assign %m#1 = %in : i32
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
  // expected-error @below {{'nexil.memory' op incorrect number of address ports, expected 1}}
  %m:2 = "nexil.memory"() <{addrSizes = [6], sizes = [64], sym_name = "m", width = 32 : i64}> : () -> (i6, i32)
}

// -----

nexil.component @C(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.assign %add = %in : i32
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
  // expected-error @below {{'nexil.std_add' op expected 3 results}}
  %add = "nexil.std_add"() <{sym_name = "add"}> : () -> i32
}
