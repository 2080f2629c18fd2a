// RUN: nexil-opt %s -split-input-file -verify-diagnostics

// A condition group that is not in the wires, here the name of a cell, is
// reported however deep the conditional stands in the control program.
nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.par {
        nexil.while %c {
          // expected-error @+1 {{'nexil.if' op with group 'lt', which does not exist.}}
          nexil.if %lt.out with @lt { nexil.enable @A }
        }
      }
    }
  }
}

// -----

// A plain group cannot compute a condition.
nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    // expected-error @+1 {{'nexil.if' op with group 'A', which is not a combinational group.}}
    nexil.if %c with @A { nexil.enable @A }
  }
}

// -----

// A comb group that drives no input of the condition's cell: the message has
// the plain form and names the condition as the component does.
nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
  %other.left, %other.right, %other.out = nexil.std_lt @other : i32, i32, i1
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.comb_group @cond {
      nexil.assign %other.left = %r.out : i32
      nexil.assign %other.right = %r.out : i32
    }
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    // expected-error-re @+1 {{{{^}}with conditional op: '%lt.out' expected to be driven from group: 'cond' but no driver was found.}}
    nexil.if %lt.out with @cond { nexil.enable @A }
  }
}

// -----

// A port is driven only by an assignment to it; driving a cell does not
// count.
nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.static_group latency<1> @cond {
      nexil.assign %lt.left = %r.out : i32
      nexil.assign %lt.right = %r.out : i32
    }
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    // expected-error-re @+1 {{{{^}}with conditional op: '%c' expected to be driven from group: 'cond' but no driver was found.}}
    nexil.if %c with @cond { nexil.enable @A }
  }
}

// -----

// An else branch written without statements.
nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      // expected-error @+1 {{'nexil.if' op empty 'else' region.}}
      nexil.if %c { nexil.enable @A } else { }
    }
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{'nexil.static_if' op empty 'else' region.}}
    nexil.static_if %c { } else { }
  }
}

// -----

// The else branch is examined first; the diagnostic lands on the statement.
nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.static_if %c {
      nexil.enable @A
    } else {
      // expected-error @+1 {{'nexil.seq' op static if's else branch has non static control within it}}
      nexil.seq { nexil.enable @A }
    }
  }
}

// -----

// An enable of a plain group and a dynamic conditional are not static.
nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.static_if %c {
        // expected-error @+1 {{'nexil.enable' op static if's then branch has non static control within it}}
        nexil.enable @A
      }
    }
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    nexil.static_if %c {
      // expected-error @+1 {{'nexil.if' op static if's then branch has non static control within it}}
      nexil.if %c { }
    }
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{invalid kind of attribute specified}}
    nexil.if %c with @A::@B { }
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{'nexil.if' op attribute 'groupName' failed to satisfy constraint: flat symbol reference attribute}}
    nexil.if %c { } {groupName = "x"}
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{Invalid attribute `groupName` in property conversion: "x"}}
    "nexil.if"(%c) <{groupName = "x"}> ({^bb0:}, {}) : (i1) -> ()
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{'nexil.static_if' op operand #0 must be 1-bit signless integer, but got 'i32'}}
    "nexil.static_if"(%lt.left) ({^bb0:}, {}) : (i32) -> ()
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{'nexil.if' op region #0 ('thenRegion') failed to verify constraint: region with 1 blocks}}
    "nexil.if"(%c) ({}, {}) : (i1) -> ()
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{'nexil.if' op expects region #1 to have 0 or 1 blocks}}
    "nexil.if"(%c) ({^bb0:}, {^bb0: "nexil.seq"() ({^bb2:}) : () -> () ^bb1: "nexil.seq"() ({^bb2:}) : () -> ()}) : (i1) -> ()
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{'nexil.static_if' op expected 2 regions}}
    "nexil.static_if"(%c) ({^bb0:}) : (i1) -> ()
  }
}
