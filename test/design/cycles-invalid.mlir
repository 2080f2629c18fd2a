// RUN: nexil-opt %s -split-input-file -verify-diagnostics

// Cycle references. Splits without an expected diagnostic
// verify.

// In a static group of latency 4.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<4> @S {
      // expected-error @below {{'nexil.cycle' op start cycle must be less than the group latency}}
      %c = nexil.cycle 4
    }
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
    nexil.static_group latency<4> @S {
      // expected-error @below {{'nexil.cycle' op start cycle must be less than end cycle}}
      %c = nexil.cycle [3:3]
    }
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
    nexil.static_group latency<4> @S {
      // expected-error @below {{'nexil.cycle' op start cycle must be less than end cycle}}
      %c = nexil.cycle [3:1]
    }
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
    nexil.static_group latency<4> @S {
      // expected-error @below {{'nexil.cycle' op end cycle must be less than the group latency}}
      %c = nexil.cycle [1:4]
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

// The start is checked first.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<4> @S {
      // expected-error @below {{'nexil.cycle' op start cycle must be less than the group latency}}
      %c = nexil.cycle [4:5]
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

// These pass.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<4> @S {
      %c3 = nexil.cycle 3
      %c13 = nexil.cycle [1:3]
      %c0 = nexil.cycle [0:]
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

// In a static group of latency 0 every cycle fails.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<0> @S {
      // expected-error @below {{'nexil.cycle' op start cycle must be less than the group latency}}
      %c = nexil.cycle 0
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

// The latency is compared in 64 bits: 2^32 + 1 admits cycle 1 and the
// range up to the largest cycle number. Truncated to 32 bits it would be 1
// and reject both.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<4294967297> @S {
      %c1 = nexil.cycle 1
      %c = nexil.cycle [1:4294967295]
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

// 2^32 truncates to 0, which would report the start; compared in full the
// start passes and the range is found empty.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<4294967296> @S {
      // expected-error @below {{'nexil.cycle' op start cycle must be less than end cycle}}
      %c = nexil.cycle [4294967295:0]
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

// Cycle numbers are unsigned: a start of -1 : i32 is 2^32 - 1.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<4> @S {
      // expected-error @below {{'nexil.cycle' op start cycle must be less than the group latency}}
      %c = "nexil.cycle"() <{start = -1 : i32}> : () -> i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

// Parsing: a missing start number.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<4> @S {
      // expected-error @below {{expected integer value}}
      // expected-error @below {{Could not parse start cycle}}
      %c = nexil.cycle ]
    }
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
    nexil.static_group latency<4> @S {
      // expected-error @below {{expected integer value}}
      // expected-error @below {{Could not parse start cycle}}
      %c = nexil.cycle [:3]
    }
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
    nexil.static_group latency<4> @S {
      // expected-error @below {{integer value too large}}
      // expected-error @below {{Could not parse start cycle}}
      %c = nexil.cycle 4294967296
    }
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
    nexil.static_group latency<4> @S {
      // expected-error @below {{expected ':'}}
      %c = nexil.cycle [2]
    }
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
    nexil.static_group latency<4> @S {
      // expected-error @below {{expected ']'}}
      %c = nexil.cycle [1:2
    }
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
    nexil.static_group latency<4> @S {
      // expected-error @below {{integer value too large}}
      %c = nexil.cycle [1:4294967296]
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

// Generated checks.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<4> @S {
      // expected-error @below {{'nexil.cycle' op requires attribute 'start'}}
      %c = "nexil.cycle"() <{end = 3 : i32}> : () -> i1
    }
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
    nexil.static_group latency<4> @S {
      // expected-error @below {{'nexil.cycle' op attribute 'start' failed to satisfy constraint: 32-bit signless integer attribute}}
      %c = "nexil.cycle"() <{start = 1 : i64}> : () -> i1
    }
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
    nexil.static_group latency<4> @S {
      // expected-error @below {{'nexil.cycle' op attribute 'end' failed to satisfy constraint: 32-bit signless integer attribute}}
      %c = "nexil.cycle"() <{start = 1 : i32, end = 3 : i64}> : () -> i1
    }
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
    nexil.static_group latency<4> @S {
      // expected-error @below {{'nexil.cycle' op result #0 must be 1-bit signless integer, but got 'i2'}}
      %c = "nexil.cycle"() <{start = 1 : i32}> : () -> i2
    }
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
    nexil.static_group latency<4> @S {
      // expected-error @below {{Invalid attribute `start` in property conversion: "one"}}
      %c = "nexil.cycle"() <{start = "one"}> : () -> i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

// A cycle reference outside a static group fails the parent check.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{'nexil.cycle' op expects parent op 'nexil.static_group'}}
      %c = nexil.cycle 0
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}
