// RUN: nexil-opt %s -split-input-file -verify-diagnostics

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.if %c {
        // expected-error @+1 {{'nexil.while' op with group 'missing', which does not exist.}}
        nexil.while %c with @missing { nexil.enable @A }
      }
    }
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    // expected-error @+1 {{'nexil.while' op with group 'A', which is not a combinational group.}}
    nexil.while %r.done with @A { nexil.enable @A }
  }
}

// -----

// The loop's driver message begins without "with".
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
    // expected-error-re @+1 {{{{^}}conditional op: '%lt.out' expected to be driven from group: 'cond' but no driver was found.}}
    nexil.while %lt.out with @cond { nexil.enable @A }
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{'nexil.while' op operand #0 must be 1-bit signless integer, but got 'i32'}}
    "nexil.while"(%lt.left) ({^bb0:}) : (i32) -> ()
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{'nexil.while' op region #0 ('body') failed to verify constraint: region with 1 blocks}}
    "nexil.while"(%c) ({}) : (i1) -> ()
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{'nexil.repeat' op requires attribute 'count'}}
    "nexil.repeat"() ({^bb0:}) : () -> ()
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{'nexil.static_repeat' op attribute 'count' failed to satisfy constraint: 32-bit signless integer attribute}}
    "nexil.static_repeat"() <{count = 3 : i64}> ({^bb0:}) : () -> ()
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{'nexil.repeat' op attribute 'count' failed to satisfy constraint: 32-bit signless integer attribute}}
    nexil.repeat 3 { } {count = 4 : i64}
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @+1 {{invalid kind of attribute specified}}
    nexil.repeat @x { }
  }
}

// -----

// The diagnostic lands on the first statement that is not static.
nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.static_repeat 2 {
      // expected-error @+1 {{'nexil.enable' op static repeat has non static control within it}}
      nexil.enable @A
    }
  }
}

// -----

nexil.component @main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    nexil.static_repeat 2 {
      // expected-error @+1 {{'nexil.repeat' op static repeat has non static control within it}}
      nexil.repeat 2 { }
    }
  }
}
