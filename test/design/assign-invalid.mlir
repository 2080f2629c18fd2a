// RUN: nexil-opt %s -split-input-file -verify-diagnostics

// Assignments. Splits without an expected diagnostic verify.

//===----------------------------------------------------------------------===//
// Syntax
//===----------------------------------------------------------------------===//

nexil.comb_component @C(%a: i8) -> (%c: i8) {
  nexil.wires {
    // expected-error @below {{expected '='}}
    nexil.assign %c %a : i8
  }
}

// -----

nexil.comb_component @C(%a: i8) -> (%c: i8) {
  nexil.wires {
    // expected-error @below {{expected ':'}}
    nexil.assign %c = %a
  }
}

// -----

nexil.comb_component @C(%a: i8, %g: i1) -> (%c: i8) {
  nexil.wires {
    // expected-error @below {{expected SSA operand}}
    nexil.assign %c = %g ? : i8
  }
}

// -----

// The guard resolves as i1 whatever type follows the colon.
// expected-note @below {{prior use here}}
nexil.comb_component @C(%a: i8, %g: i8) -> (%c: i8) {
  nexil.wires {
    // expected-error @below {{use of value '%g' expects different type than prior uses: 'i1' vs 'i8'}}
    nexil.assign %c = %g ? %a : i8
  }
}

// -----

// Destination and source resolve with the one written type.
// expected-note @below {{prior use here}}
nexil.comb_component @C(%a: i8) -> (%c: i16) {
  nexil.wires {
    // expected-error @below {{use of value '%c' expects different type than prior uses: 'i8' vs 'i16'}}
    nexil.assign %c = %a : i8
  }
}

//===----------------------------------------------------------------------===//
// Traits and generated checks
//===----------------------------------------------------------------------===//

// -----

nexil.component @C(%a: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %a : i1
  }
  nexil.control {
    // expected-error @below {{'nexil.assign' op expects parent op to be one of 'nexil.group, nexil.comb_group, nexil.static_group, nexil.wires'}}
    nexil.assign %clk = %a : i1
  }
}

// -----

nexil.comb_component @C(%a: i8) -> (%c: i8) {
  nexil.wires {
    // expected-error @below {{'nexil.assign' op expected 2 or more operands, but found 1}}
    "nexil.assign"(%c) : (i8) -> ()
  }
}

// -----

nexil.comb_component @C(%a: i8, %g: i32) -> (%c: i8) {
  nexil.wires {
    // expected-error @below {{'nexil.assign' op operand #2 must be 1-bit signless integer, but got 'i32'}}
    "nexil.assign"(%c, %a, %g) : (i8, i8, i32) -> ()
  }
}

// -----

nexil.comb_component @C(%a: i8, %g: i1) -> (%c: i8) {
  nexil.wires {
    // expected-error @below {{'nexil.assign' op operand group starting at #2 requires 0 or 1 element, but found 2}}
    "nexil.assign"(%c, %a, %g, %g) : (i8, i8, i1, i1) -> ()
  }
}

// -----

nexil.comb_component @C(%a: i32) -> (%c: i8) {
  nexil.wires {
    // expected-error @below {{'nexil.assign' op failed to verify that lhs and rhs types should be equivalent}}
    "nexil.assign"(%c, %a) : (i8, i32) -> ()
  }
}

// -----

nexil.comb_component @C(%a: i8) -> (%c: i8) {
  nexil.wires {
    // expected-error @below {{'nexil.assign' op requires zero results}}
    "nexil.assign"(%c, %a) : (i8, i8) -> (i1)
  }
}

//===----------------------------------------------------------------------===//
// Destination and source: directions of component ports
//===----------------------------------------------------------------------===//

// -----

nexil.comb_component @C(%a: i8, %b: i8) -> (%c: i8) {
  nexil.wires {
    nexil.assign %c = %a : i8
    // expected-error @below {{'nexil.assign' op has a component port as the destination with the incorrect direction.}}
    nexil.assign %b = %a : i8
  }
}

// -----

nexil.comb_component @C(%a: i8) -> (%c: i8, %d: i8) {
  nexil.wires {
    // expected-error @below {{'nexil.assign' op has a component port as the source with the incorrect direction.}}
    nexil.assign %c = %d : i8
  }
}

//===----------------------------------------------------------------------===//
// Destination and source: directions of cell ports
//===----------------------------------------------------------------------===//

// -----

nexil.comb_component @C(%a: i8) -> (%c: i8) {
  %add.left, %add.right, %add.out = nexil.std_add @add : i8, i8, i8
  nexil.wires {
    nexil.assign %c = %a : i8
    // expected-error @below {{'nexil.assign' op has a cell port as the destination with the incorrect direction.}}
    nexil.assign %add.out = %a : i8
  }
}

// -----

nexil.comb_component @C(%a: i8) -> (%c: i8) {
  %add.left, %add.right, %add.out = nexil.std_add @add : i8, i8, i8
  nexil.wires {
    // expected-error @below {{'nexil.assign' op has a cell port as the source with the incorrect direction.}}
    nexil.assign %c = %add.left : i8
  }
}

// -----

// A memory's ports by position: read_data is an output, addr0 an input.
nexil.component @C(%a: i6, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
  %m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[64] x 32> [6] : i6, i32, i1, i1, i32, i1
  nexil.wires {
    nexil.assign %m.addr0 = %a : i6
    nexil.assign %out = %m.read_data : i32
    // expected-error @below {{has a cell port as the destination with the incorrect direction.}}
    nexil.assign %m.read_data = %m.read_data : i32
  }
  nexil.control {}
}

// -----

// When both sides are wrong only the destination is reported.
nexil.comb_component @C(%a: i8) -> (%c: i8) {
  nexil.wires {
    nexil.assign %c = %a : i8
    // expected-error @below {{has a component port as the destination with the incorrect direction.}}
    nexil.assign %a = %c : i8
  }
}

//===----------------------------------------------------------------------===//
// Destination and source: values that are not ports
//===----------------------------------------------------------------------===//

// -----

nexil.comb_component @C(%a: i8) -> (%c: i8) {
  %k = hw.constant 3 : i8
  nexil.wires {
    nexil.assign %c = %a : i8
    // expected-error @below {{'nexil.assign' op has an invalid destination port. It must be drive-able.}}
    nexil.assign %k = %a : i8
  }
}

// -----

nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<2> @S {
      %c = nexil.cycle 1
      // expected-error @below {{'nexil.assign' op has an invalid destination port. It must be drive-able.}}
      nexil.assign %c = %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @S
    }
  }
}

// -----

// A go hole may be driven; an hw constant, a cycle reference and a go hole
// are acceptable sources; the guard may be any 1-bit value, a comb result or
// a component output included.
nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i8, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i8, i1, i1, i1, i8, i1
  %k = hw.constant 3 : i8
  %x = comb.and %go, %clk : i1
  nexil.wires {
    nexil.group @A {
      %A.go = nexil.group_go %go : i1
      nexil.assign %A.go = %clk : i1
      nexil.assign %r.in = %x ? %k : i8
      nexil.assign %r.write_en = %done ? %A.go : i1
      nexil.group_done %r.done : i1
    }
    nexil.static_group latency<2> @S {
      %c = nexil.cycle 1
      nexil.assign %out = %c ? %k : i8
      nexil.assign %done = %c : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
      nexil.enable @S
    }
  }
}

// -----

nexil.comb_component @C(%a: i1, %b: i1) -> (%c: i1) {
  %x = comb.xor %a, %b : i1
  nexil.wires {
    // expected-error @below {{'nexil.assign' op has source that is not a port or constant. Complex logic should be conducted in the guard.}}
    nexil.assign %c = %x : i1
  }
}
