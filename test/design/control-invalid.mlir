// RUN: nexil-opt %s -split-input-file -verify-diagnostics

// Each case is a component whose groups the control program all names, so
// that only the rule under test fails.

//===----------------------------------------------------------------------===//
// Control region: parent and statements side by side
//===----------------------------------------------------------------------===//

// expected-error @below {{'nexil.control' op expects parent op 'nexil.component'}}
nexil.control {
}

// -----

// An enable stands alone: not beside an invocation either.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  // expected-error @below {{'nexil.control' op EnableOp is not a composition operator. It should be nested in a control flow operation, such as "nexil.seq"}}
  nexil.control {
    nexil.enable @A
    nexil.invoke @r(%r.in = %go) -> (i1)
  }
}

// -----

// The enable rule comes before the count of control-flow operations.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  // expected-error @below {{EnableOp is not a composition operator}}
  nexil.control {
    nexil.seq {
    }
    nexil.seq {
    }
    nexil.enable @A
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  // expected-error @below {{'nexil.control' op has an invalid control sequence. Multiple control flow operations must all be nested in a single nexil.seq or nexil.par}}
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
    nexil.par {
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  // expected-error @below {{'nexil.control' op has an invalid control sequence}}
  nexil.control {
    "nexil.if"(%go) ({
      nexil.enable @A
    }, {
    }) : (i1) -> ()
    "nexil.while"(%go) ({
      nexil.enable @A
    }) : (i1) -> ()
  }
}

//===----------------------------------------------------------------------===//
// Control-like operations: parent and statements
//===----------------------------------------------------------------------===//

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  // expected-error-re @below {{'nexil.seq' op has parent: {{.*}}"nexil.component"{{.*}}, which is not allowed for a control-like operation.}}
  nexil.seq {
  }
  nexil.control {
    nexil.enable @A
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    // expected-error-re @below {{'nexil.seq' op has parent: {{.*}}"nexil.wires"{{.*}}, which is not allowed for a control-like operation.}}
    nexil.seq {
      nexil.enable @A
    }
  }
  nexil.control {
    nexil.enable @A
  }
}

// -----

// Only an enable passes at once inside an operation of another dialect.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  nexil.wires {
  }
  nexil.control {
    fsm.machine {
      // expected-error-re @below {{'nexil.invoke' op has parent: {{.*}}"fsm.machine"{{.*}}, which is not allowed for a control-like operation.}}
      nexil.invoke @r(%r.in = %go) -> (i1)
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    // expected-error @below {{'nexil.seq' op has operation: nexil.assign, which is not allowed in this control-like operation}}
    nexil.seq {
      nexil.enable @A
      nexil.assign %done = %go : i1
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    // expected-error @below {{'nexil.par' op has operation: nexil.control, which is not allowed in this control-like operation}}
    nexil.par {
      nexil.enable @A
      nexil.control {
      }
    }
  }
}

// -----

// The then region's statements are checked.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    // expected-error @below {{'nexil.if' op has operation: nexil.assign, which is not allowed in this control-like operation}}
    "nexil.if"(%go) ({
      nexil.assign %done = %go : i1
    }, {
      nexil.enable @A
    }) : (i1) -> ()
  }
}

// -----

// The else region's are not: the conditional passes, and the assignment then
// fails its own parent check.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    "nexil.if"(%go) ({
      nexil.enable @A
    }, {
      // expected-error @below {{'nexil.assign' op expects parent op to be one of}}
      nexil.assign %done = %go : i1
    }) : (i1) -> ()
  }
}

// -----

// A loop applies the side-by-side rule to its body.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.group @B {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    // expected-error @below {{'nexil.while' op EnableOp is not a composition operator}}
    "nexil.while"(%go) ({
      nexil.enable @A
      nexil.enable @B
    }) : (i1) -> ()
  }
}

// -----

// So does a conditional to its else region.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    // expected-error @below {{'nexil.if' op has an invalid control sequence}}
    "nexil.if"(%go) ({
      nexil.enable @A
    }, {
      nexil.seq {
      }
      nexil.par {
      }
    }) : (i1) -> ()
  }
}

// -----

// The timing of statements is the static operators' own rule.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    // expected-error @below {{'nexil.static_seq' op StaticSeqOp has non static control within it}}
    nexil.static_seq {
      nexil.seq {
        nexil.enable @A
      }
    }
  }
}

//===----------------------------------------------------------------------===//
// Enable
//===----------------------------------------------------------------------===//

// -----

// expected-error @below {{invalid kind of attribute specified}}
nexil.enable @A::@B

// -----

// expected-error @below {{'nexil.enable' op attribute 'compiledGroups' failed to satisfy constraint: array attribute}}
nexil.enable @A {compiledGroups = 3}

// -----

// expected-error @below {{'nexil.enable' op attribute 'groupName' failed to satisfy constraint: flat symbol reference attribute}}
nexil.enable @A {groupName = "A"}

// -----

// expected-error @below {{'nexil.enable' op requires attribute 'groupName'}}
"nexil.enable"() : () -> ()

// -----

// expected-error @below {{Invalid attribute `groupName` in property conversion: @A::@B}}
"nexil.enable"() <{groupName = @A::@B}> : () -> ()

// -----

// expected-error @below {{Invalid attribute `compiledGroups` in property conversion: @B}}
"nexil.enable"() <{compiledGroups = @B, groupName = @A}> : () -> ()

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
      // expected-error @below {{'nexil.enable' op with group 'B', which does not exist.}}
      nexil.enable @B
    }
  }
}

// -----

// Groups of another component are not found.
nexil.component @D(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @B {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.enable @B
  }
}
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @below {{'nexil.enable' op with group 'B', which does not exist.}}
    nexil.enable @B
  }
}

// -----

// Nor are symbols outside the wires.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    // expected-error @below {{'nexil.enable' op with group 'r', which does not exist.}}
    nexil.enable @r
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.comb_group @A {
    }
  }
  nexil.control {
    // expected-error @below {{'nexil.enable' op with group 'A', which is a combinational group.}}
    nexil.enable @A
  }
}

// -----

// An enable outside any component has no wires to look in; its parent is of
// another dialect, so the control-like checks let it pass.
// expected-error @below {{'nexil.enable' op with group 'A', which does not exist.}}
nexil.enable @A

// -----

// A control program verified before malformed wires that follow it finds no
// group in them.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.control {
    // expected-error @below {{'nexil.enable' op with group 'A', which does not exist.}}
    nexil.enable @A
  }
  "nexil.wires"() : () -> ()
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.control {
    // expected-error @below {{'nexil.enable' op with group 'A', which does not exist.}}
    nexil.enable @A
  }
  nexil.wires {
  ^bb0:
    nexil.group @A {
      nexil.group_done %go : i1
    }
  ^bb1:
  }
}

//===----------------------------------------------------------------------===//
// Composition operators
//===----------------------------------------------------------------------===//

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.group @B {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    // expected-error @below {{'nexil.par' op cannot enable the same group: "A" more than once.}}
    nexil.par {
      nexil.enable @A
      nexil.enable @B
      nexil.enable @A
    }
  }
}

// -----

// The duplicate check comes before the static one.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    // expected-error @below {{'nexil.static_par' op cannot enable the same group: "A" more than once.}}
    nexil.static_par {
      nexil.enable @A
      nexil.enable @A
    }
  }
}

// -----

// A static parallel block reports the statement.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.static_par {
      // expected-error @below {{'nexil.seq' op StaticParOp has non static control within it}}
      nexil.seq {
        nexil.enable @A
      }
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.static_group latency<1> @S {
    }
  }
  nexil.control {
    nexil.static_par {
      nexil.enable @S
      // expected-error @below {{'nexil.enable' op StaticParOp has non static control within it}}
      nexil.enable @A
    }
  }
}

// -----

// The first statement that is not static is reported, in order.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.static_par {
      // expected-error @below {{'nexil.invoke' op StaticParOp has non static control within it}}
      nexil.invoke @r(%r.in = %go) -> (i1)
      nexil.enable @A
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    // expected-error @below {{'nexil.static_seq' op StaticSeqOp has non static control within it}}
    nexil.static_seq {
      nexil.enable @A
    }
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.static_seq' op StaticSeqOp has non static control within it}}
    nexil.static_seq {
      nexil.invoke @r(%r.in = %go) -> (i1)
    }
  }
}

// -----

// A missing group makes its enable not static; the static sequence, checked
// before the statements it holds, reports that first.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.static_seq' op StaticSeqOp has non static control within it}}
    nexil.static_seq {
      nexil.enable @Missing
    }
  }
}
