// RUN: nexil-opt %s -split-input-file -verify-diagnostics

//===----------------------------------------------------------------------===//
// Syntax and generated checks
//===----------------------------------------------------------------------===//

nexil.comb_component @C() -> () {
  // expected-error @below {{expected valid '@'-identifier for symbol name}}
  nexil.instance i of @A
}

// -----

nexil.comb_component @C() -> () {
  // expected-error @below {{expected 'of'}}
  nexil.instance @i @A
}

// -----

nexil.comb_component @C() -> () {
  // expected-error @below {{invalid kind of attribute specified}}
  nexil.instance @i of "A"
}

// -----

nexil.comb_component @C() -> () {
  // expected-error @below {{'nexil.instance' op attribute 'sym_name' failed to satisfy constraint: string attribute}}
  nexil.instance @i of @A {sym_name = 1}
}

// -----

nexil.comb_component @C() -> () {
  // expected-error @below {{'nexil.instance' op attribute 'componentName' failed to satisfy constraint: flat symbol reference attribute}}
  nexil.instance @i of @A {componentName = @A::@B}
}

// -----

// The generated checks run before the parent check, so these instances
// stand at the top level. The required properties are checked in slot order.
// expected-error @below {{'nexil.instance' op requires attribute 'componentName'}}
"nexil.instance"() : () -> ()

// -----

// expected-error @below {{'nexil.instance' op requires attribute 'sym_name'}}
"nexil.instance"() <{componentName = @A}> : () -> ()

// -----

// expected-error @below {{Invalid attribute `componentName` in property conversion: "A"}}
"nexil.instance"() <{componentName = "A", sym_name = "i"}> : () -> ()

// -----

nexil.comb_component @C() -> () {
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    // expected-error @below {{'nexil.instance' op has parent: }}
    nexil.instance @i of @C
    nexil.assign %w.in = %w.out : i1
  }
}

//===----------------------------------------------------------------------===//
// Symbol checks, in their order
//===----------------------------------------------------------------------===//

// -----

// The missing component is reported before the name clash.
hw.module.extern @Ext(in a : i1)
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error-re @below {{{{^}}referencing component: 'Missing', which does not exist.}}
  %0:2 = nexil.instance @Ext of @Missing : i1, i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

// A name clash with any symbol of the module, here an external module.
hw.module.extern @Ext(in a : i1)
nexil.comb_component @Leaf() -> () {
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}
nexil.comb_component @C() -> () {
  // expected-error-re @below {{{{^}}instance symbol: 'Ext' is already a symbol for another component.}}
  nexil.instance @Ext of @Leaf
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

// -----

// A name clash with a component, the referenced one included.
nexil.comb_component @C() -> () {
  // expected-error-re @below {{{{^}}instance symbol: 'C' is already a symbol for another component.}}
  nexil.instance @C of @C
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

// -----

nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error-re @below {{{{^}}recursive instantiation of its parent component: 'Main'{{$}}}}
  %0:4 = nexil.instance @self of @Main : i1, i1, i1, i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

module attributes {nexil.entrypoint = "Main"} {
  nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
    nexil.wires {
      nexil.assign %done = %go : i1
    }
    nexil.control {}
  }
  nexil.component @Other(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
    // expected-error @below {{'nexil.instance' op cannot reference the entry-point component: 'Main'.}}
    %0:4 = nexil.instance @m of @Main : i1, i1, i1, i1
    nexil.wires {
      nexil.assign %done = %go : i1
    }
    nexil.control {}
  }
}

// -----

// A module without an entry point, or with one that is no string, has no
// entry point to protect.
module attributes {nexil.entrypoint = 7 : i32} {
  nexil.comb_component @Leaf() -> () {
    %w.in, %w.out = nexil.std_wire @w : i1, i1
    nexil.wires {
      nexil.assign %w.in = %w.out : i1
    }
  }
  nexil.comb_component @Top() -> () {
    nexil.instance @l of @Leaf
    %w.in, %w.out = nexil.std_wire @w : i1, i1
    nexil.wires {
      nexil.assign %w.in = %w.out : i1
    }
  }
}

// -----

// A symbol of another kind is no component.
hw.module.extern @Ext(in a : i1)
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error-re @below {{{{^}}referencing component: 'Ext', which is not a component.}}
  %0 = nexil.instance @e of @Ext : i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

nexil.comb_component @Leaf(%a: i8) -> (%b: i8) {
  nexil.wires {
    nexil.assign %b = %a : i8
  }
}
nexil.comb_component @C() -> () {
  // expected-error @below {{'nexil.instance' op has a wrong number of results; expected: 2 but got 0}}
  nexil.instance @l of @Leaf
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

// -----

// More results than ports: the port queries before this check answer only
// for the ports there are.
nexil.comb_component @Leaf(%a: i8) -> (%b: i8) {
  nexil.wires {
    nexil.assign %b = %a : i8
  }
}
nexil.comb_component @C() -> () {
  // expected-error @below {{'nexil.instance' op has a wrong number of results; expected: 2 but got 3}}
  %0:3 = nexil.instance @l of @Leaf : i8, i8, i8
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

// -----

// Only the first mismatching result is reported, with the port's name.
nexil.component @Leaf(%a: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{'nexil.instance' op result type for "clk" must be 'i1', but got 'i32'}}
  %0:5 = nexil.instance @l of @Leaf : i8, i1, i32, i1, i32
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

// The symbol checks run when the component's symbol table is verified, after
// everything nested in the component: an error further down the body is
// reported first, although the instance stands before it.
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %0:2 = nexil.instance @x of @Missing : i1, i1
  // expected-error @below {{'nexil.std_add' op failed to verify that lhs and rhs types should be equivalent}}
  %1:3 = nexil.std_add @a : i1, i1, i8
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

// A combinational component asks each instance whether it is combinational:
// only an instance of a combinational component is.
nexil.component @Seq(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
// expected-error @below {{'nexil.comb_component' op contains non-combinational cell s}}
nexil.comb_component @C() -> () {
  %0:4 = nexil.instance @s of @Seq : i1, i1, i1, i1
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

// -----

// An instance of a missing component, or of something that is no
// component, is not taken for a sequential cell: its own check reports the
// definition.
nexil.comb_component @C() -> () {
  // expected-error @below {{referencing component: 'Missing', which does not exist.}}
  nexil.instance @x of @Missing
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

// -----

hw.module.extern @Ext(in a : i1)
nexil.comb_component @C() -> () {
  // expected-error @below {{referencing component: 'Ext', which is not a component.}}
  %x.a = nexil.instance @x of @Ext : i1
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

// -----

// The assignments to and from an instance's ports are checked after its
// reference: an instance of a missing component reports the component, and
// no assignment to its results reports a direction.
nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error-re @below {{{{^}}referencing component: 'Missing', which does not exist.}}
  %m:2 = nexil.instance @m of @Missing : i8, i8
  nexil.wires {
    nexil.group @g {
      nexil.assign %m#0 = %in : i8
      nexil.assign %m#1 = %in : i8
      nexil.assign %m#0 = %m#1 : i8
      nexil.group_done %go : i1
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    nexil.enable @g
  }
}

// -----

// Likewise for a result beyond the component's ports.
nexil.comb_component @Leaf(%a: i8) -> (%b: i8) {
  nexil.wires {
    nexil.assign %b = %a : i8
  }
}
nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{'nexil.instance' op has a wrong number of results; expected: 2 but got 3}}
  %l:3 = nexil.instance @l of @Leaf : i8, i8, i8
  nexil.wires {
    nexil.group @g {
      nexil.assign %l#0 = %l#1 : i8
      nexil.assign %l#2 = %in : i8
      nexil.group_done %go : i1
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    nexil.enable @g
  }
}

// -----

// Assignments to and from an instance's ports are checked against the
// instantiated component's directions, and report on the assignment. Both
// components are verified before either one's references.
nexil.component @Sub(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i8, %done: i1 {done}) {
  nexil.wires {
    nexil.assign %out = %in : i8
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
nexil.component @Main(%x: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i8, %done: i1 {done}) {
  %s.in, %s.go, %s.clk, %s.reset, %s.out, %s.done = nexil.instance @s of @Sub : i8, i1, i1, i1, i8, i1
  nexil.wires {
    nexil.assign %s.in = %x : i8
    nexil.assign %y = %s.out : i8
    // expected-error @below {{'nexil.assign' op has a cell port as the destination with the incorrect direction.}}
    nexil.assign %s.out = %x : i8
    nexil.assign %done = %s.done : i1
  }
  nexil.control {}
}

// -----

hw.module.extern @Ext(in a : i8, out b : i8)
nexil.component @Main(%x: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i8, %done: i1 {done}) {
  %e.a, %e.b = nexil.primitive @e of @Ext : i8, i8
  nexil.wires {
    // expected-error @below {{'nexil.assign' op has a cell port as the source with the incorrect direction.}}
    nexil.assign %y = %e.a : i8
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

// Every faulty component reports its first fault, whichever fails first, and
// the faultless ones between them report nothing.
nexil.component @Sub(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i8, %done: i1 {done}) {
  nexil.wires {
    nexil.assign %out = %in : i8
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
nexil.component @A(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error-re @below {{{{^}}referencing component: 'Missing', which does not exist.}}
  %m:2 = nexil.instance @m of @Missing : i1, i1
  // Not reached: the component's first fault ends its checks.
  %n:2 = nexil.instance @n of @Missing : i1, i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
nexil.component @Fine(%x: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i8, %done: i1 {done}) {
  %s.in, %s.go, %s.clk, %s.reset, %s.out, %s.done = nexil.instance @s of @Sub : i8, i1, i1, i1, i8, i1
  nexil.wires {
    nexil.assign %s.in = %x : i8
    nexil.assign %y = %s.out : i8
    nexil.assign %done = %s.done : i1
  }
  nexil.control {}
}
nexil.component @B(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{'nexil.instance' op has a wrong number of results; expected: 6 but got 2}}
  %s:2 = nexil.instance @s of @Sub : i8, i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
nexil.component @C(%x: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i8, %done: i1 {done}) {
  %s.in, %s.go, %s.clk, %s.reset, %s.out, %s.done = nexil.instance @s of @Sub : i8, i1, i1, i1, i8, i1
  nexil.wires {
    // expected-error @below {{'nexil.assign' op has a cell port as the destination with the incorrect direction.}}
    nexil.assign %s.out = %x : i8
    nexil.assign %done = %s.done : i1
  }
  nexil.control {}
}
hw.module.extern @Ext(in a : i8)
nexil.component @D(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error-re @below {{{{^}}instance symbol: 'Sub' is already a symbol for another primitive.}}
  %e.a = nexil.primitive @Sub of @Ext : i8
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
