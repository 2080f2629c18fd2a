// RUN: nexil-opt %s -split-input-file -verify-diagnostics

// The go and done holes. Splits without an expected diagnostic
// verify.

//===----------------------------------------------------------------------===//
// Done conditions
//===----------------------------------------------------------------------===//

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %true = hw.constant true
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{'nexil.group_done' op with constant source. This should be a combinational group.}}
      nexil.group_done %true : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// -----

// A guard that is a component port has no defining operation: the same
// message.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %true = hw.constant true
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{'nexil.group_done' op with constant source. This should be a combinational group.}}
      nexil.group_done %go ? %true : i1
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
  %true = hw.constant true
  %false = hw.constant false
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{'nexil.group_done' op with constant source and constant guard. This should be a combinational group.}}
      nexil.group_done %false ? %true : i1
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
  %x = comb.and %go, %clk : i1
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{'nexil.group_done' op has source that is not a port or constant. Complex logic should be conducted in the guard.}}
      nexil.group_done %x : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// -----

// A constant source guarded by a cell port or a comb value passes; so does
// a cell output or a component port of either direction as the source.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  %true = hw.constant true
  %x = comb.or %go, %clk : i1
  nexil.wires {
    nexil.group @Cell {
      nexil.group_done %r.done ? %true : i1
    }
    nexil.group @Comb {
      nexil.group_done %x ? %true : i1
    }
    nexil.group @Out {
      nexil.group_done %r.out : i1
    }
    nexil.group @Input {
      nexil.group_done %r.in : i1
    }
    nexil.group @Port {
      nexil.group_done %done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @Cell
      nexil.enable @Comb
      nexil.enable @Out
      nexil.enable @Input
      nexil.enable @Port
    }
  }
}

//===----------------------------------------------------------------------===//
// Go holes
//===----------------------------------------------------------------------===//

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %x = comb.xor %go, %clk : i1
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{'nexil.group_go' op has source that is not a port or constant. Complex logic should be conducted in the guard.}}
      %A.go = nexil.group_go %x : i1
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

// An hw constant source passes; a comb guard is not examined; a group may
// hold more than one go hole.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %true = hw.constant true
  %x = comb.xor %go, %clk : i1
  nexil.wires {
    nexil.group @A {
      %A.go = nexil.group_go %true : i1
      %A.go2 = nexil.group_go %x ? %go : i1
      nexil.group_done %A.go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

//===----------------------------------------------------------------------===//
// Placement, types and syntax
//===----------------------------------------------------------------------===//

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{'nexil.group_done' op must be the last operation in the parent block}}
      nexil.group_done %go : i1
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

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<1> @S {
      // expected-error @below {{'nexil.group_done' op expects parent op 'nexil.group'}}
      nexil.group_done %go : i1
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
    nexil.static_group latency<1> @S {
      // expected-error @below {{'nexil.group_go' op expects parent op 'nexil.group'}}
      %g = nexil.group_go %go : i1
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
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i1, i1, i1
  nexil.wires {
    nexil.comb_group @B {
      nexil.assign %lt.left = %go : i1
      nexil.assign %lt.right = %clk : i1
      // expected-error @below {{'nexil.group_go' op expects parent op 'nexil.group'}}
      %g = nexil.group_go %go : i1
    }
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      "nexil.if"(%lt.out) <{groupName = @B}> ({
        nexil.enable @A
      }, {
      }) : (i1) -> ()
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
    // expected-error @below {{'nexil.group_done' op expects parent op 'nexil.group'}}
    nexil.group_done %go : i1
  }
  nexil.control {}
}

// -----

// A 32-bit source written with its type parses and fails the 1-bit check.
nexil.component @C(%v: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{'nexil.group_done' op operand #0 must be 1-bit signless integer, but got 'i32'}}
      nexil.group_done %v : i32
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// -----

nexil.component @C(%v: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{'nexil.group_go' op operand #0 must be 1-bit signless integer, but got 'i32'}}
      %A.go = nexil.group_go %v : i32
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

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{'nexil.group_go' op result #0 must be 1-bit signless integer, but got 'i8'}}
      %g = "nexil.group_go"(%go) : (i1) -> i8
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

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{'nexil.group_done' op operand group starting at #1 requires 0 or 1 element, but found 2}}
      "nexil.group_done"(%go, %clk, %reset) : (i1, i1, i1) -> ()
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// -----

// The type after the colon applies to the guard too.
// expected-note @below {{prior use here}}
nexil.component @C(%v: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{use of value '%v' expects different type than prior uses: 'i1' vs 'i32'}}
      nexil.group_done %v ? %go : i1
    }
  }
  nexil.control {}
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{expected ':'}}
      nexil.group_done %go
    }
  }
  nexil.control {}
}
