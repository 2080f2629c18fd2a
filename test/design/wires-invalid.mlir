// RUN: nexil-opt %s -split-input-file -verify-diagnostics

// The wires region. Every component holds a continuous
// assignment or an enable, so that its own verifier passes before the wires
// are verified.

//===----------------------------------------------------------------------===//
// Every group is used by the control program
//===----------------------------------------------------------------------===//

// A group that nothing names is unused, also when the control is empty. The
// name is shown as a string attribute.
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{'nexil.group' op with name: "A" is unused in the control execution schedule}}
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.assign %done = %in : i1
  }
  nexil.control {}
}

// -----

// Comb groups and static groups are treated alike.
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{'nexil.comb_group' op with name: "B" is unused in the control execution schedule}}
    nexil.comb_group @B {
    }
    nexil.assign %done = %in : i1
  }
  nexil.control {}
}

// -----

nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    // expected-error @below {{'nexil.static_group' op with name: "S" is unused in the control execution schedule}}
    nexil.static_group latency<2> @S {
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// -----

// A reference inside a nested symbol table names that table's own group.
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{'nexil.group' op with name: "A" is unused in the control execution schedule}}
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.assign %done = %in : i1
  }
  nexil.control {
    builtin.module {
      nexil.component @Inner(%g: i1 {go}, %c: i1 {clk}, %r: i1 {reset}) -> (%d: i1 {done}) {
        nexil.wires {
          nexil.group @A {
            nexil.group_done %g : i1
          }
        }
        nexil.control {
          nexil.enable @A
        }
      }
    }
  }
}

// -----

// Of several unused groups only the first in block order is reported.
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @Used {
      nexil.group_done %go : i1
    }
    // expected-error @below {{with name: "First" is unused}}
    nexil.group @First {
      nexil.group_done %go : i1
    }
    nexil.group @Second {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @Used
    }
  }
}

// -----

// A group enabled only by another component's control is unused here.
nexil.component @Other(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{with name: "A" is unused}}
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.assign %done = %in : i1
  }
  nexil.control {}
}

// -----

// A group without a name (generic form) is skipped by the wires check and
// reported by its own verifier; a named unused group after it is still
// found.
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    "nexil.group"() ({
      "nexil.group_done"(%go) : (i1) -> ()
    }) : () -> ()
    // expected-error @below {{with name: "A" is unused}}
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.assign %done = %in : i1
  }
  nexil.control {}
}

// -----

nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{'nexil.group' op requires attribute 'sym_name'}}
    "nexil.group"() ({
      "nexil.group_done"(%go) : (i1) -> ()
    }) : () -> ()
    nexil.assign %done = %in : i1
  }
  nexil.control {}
}

// -----

// Group names are unique within the wires.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-note @below {{see existing symbol definition here}}
    nexil.group @A {
      nexil.group_done %go : i1
    }
    // expected-error @below {{redefinition of symbol named 'A'}}
    nexil.group @A {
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
// A continuously driven destination has no other driver
//===----------------------------------------------------------------------===//

// -----

// An unguarded and a guarded continuous assignment: the diagnostic is on the
// guarded one and shows the unguarded one.
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %in : i1
    // expected-error @below {{'nexil.assign' op destination is already continuously driven. Other assignment is "nexil.assign"(%arg4, %arg0) : (i1, i1) -> ()}}
    nexil.assign %done = %go ? %clk : i1
  }
  nexil.control {}
}

// -----

// The guarded one may come first: guarded assignments are no continuous
// drivers, but they are other drivers.
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    // expected-error @below {{destination is already continuously driven. Other assignment is "nexil.assign"(%arg4, %arg0) : (i1, i1) -> ()}}
    nexil.assign %done = %go ? %clk : i1
    nexil.assign %done = %in : i1
  }
  nexil.control {}
}

// -----

// An assignment in a group to a continuously driven destination: the
// diagnostic is on the assignment in the group.
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      // expected-error @below {{destination is already continuously driven. Other assignment is "nexil.assign"(%arg4, %arg0) : (i1, i1) -> ()}}
      nexil.assign %done = %clk : i1
      nexil.group_done %go : i1
    }
    nexil.assign %done = %in : i1
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

// -----

// Two unguarded continuous assignments fail once: the first is shown, the
// diagnostic is on the second.
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %in : i1
    // expected-error @below {{destination is already continuously driven. Other assignment is "nexil.assign"(%arg4, %arg0) : (i1, i1) -> ()}}
    nexil.assign %done = %clk : i1
  }
  nexil.control {}
}

// -----

// The unused group is reported before the second continuous driver.
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %in : i1
    nexil.assign %done = %clk : i1
    // expected-error @below {{with name: "A" is unused}}
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {}
}

// -----

// Reading a continuously driven value, in the wires or in a group, is no
// second driver; two guarded continuous assignments share a destination; and
// a combinational component checks its drivers too.
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i1, %done: i1 {done}) {
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %in : i1
    nexil.assign %out = %w.out : i1
    nexil.assign %done = %go ? %w.out : i1
    nexil.assign %done = %clk ? %in : i1
    nexil.group @A {
      nexil.assign %done = %w.out : i1
      nexil.group_done %w.out : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}

nexil.comb_component @D(%a: i1, %b: i1) -> (%c: i1) {
  nexil.wires {
    nexil.assign %c = %a : i1
    // expected-error @below {{destination is already continuously driven. Other assignment is "nexil.assign"(%arg2, %arg0) : (i1, i1) -> ()}}
    nexil.assign %c = %b : i1
  }
}

//===----------------------------------------------------------------------===//
// Structure
//===----------------------------------------------------------------------===//

// -----

// expected-error @below {{'nexil.wires' op expects parent op to be one of 'nexil.component, nexil.comb_component'}}
nexil.wires {}

// -----

nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{'nexil.wires' op region #0 ('body') failed to verify constraint: region with 1 blocks}}
  "nexil.wires"() ({}) : () -> ()
  nexil.control {
    fsm.machine {
    }
  }
}

// -----

nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{'nexil.wires' op expects region #0 to have 0 or 1 blocks}}
  "nexil.wires"() ({
    "nexil.assign"(%done, %in) : (i1, i1) -> ()
  ^bb1:
  }) : () -> ()
  nexil.control {}
}

// -----

nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{'nexil.wires' op region should have no arguments}}
  "nexil.wires"() ({
  ^bb0(%x: i1):
    "nexil.assign"(%done, %in) : (i1, i1) -> ()
  }) : () -> ()
  nexil.control {}
}

// -----

// The wires carry no properties. MLIR 22 takes an empty properties
// dictionary in the generic form and rejects any other value before the
// operation exists, as it does for every operation without properties (see
// test/frame/properties.mlir).
nexil.component @C(%in: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{this operation does not support properties}}
  "nexil.wires"() <{note = 1 : i32}> ({
    "nexil.assign"(%done, %in) : (i1, i1) -> ()
  }) : () -> ()
  nexil.control {}
}
