// RUN: nexil-opt %s -split-input-file -verify-diagnostics

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op with instance '@nope', which does not exist.}}
    nexil.invoke @nope(%r.in = %x) -> (i32)
  }
}

// -----

// A component of the callee's name is not a cell of this component.
nexil.component @r(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
  }
}
nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op with instance '@r', which does not exist.}}
    nexil.invoke @r(%y = %x) -> (i32)
  }
}

// -----

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op '@r' has zero input and output port connections and has no passing-by-reference cells; expected at least one.}}
    nexil.invoke @r() -> ()
  }
}

// -----

// Cells without go and done markers cannot be invoked.
nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %add.left, %add.right, %add.out = nexil.std_add @add : i32, i32, i32
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op '@add' is a combinational component and cannot be invoked, which must have single go port and single done port.}}
    nexil.invoke @add(%add.left = %x) -> (i32)
  }
}

// -----

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %s.clk, %s.reset, %s.content_en, %s.write_en, %s.write_data, %s.read_data, %s.done = nexil.seq_mem @s <[] x 32> [] : i1, i1, i1, i1, i32, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op '@s' is a combinational component and cannot be invoked, which must have single go port and single done port.}}
    nexil.invoke @s(%s.write_data = %x) -> (i32)
  }
}

// -----

// Driving the invoked cell's output: the direction message, then the
// invocation's own, naming the port as written.
nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op has a cell port as the destination with the incorrect direction.}}
    // expected-error @below {{'nexil.invoke' op '@r' has input '%r.out', which is a source port. The inputs are required to be destination ports.}}
    nexil.invoke @r(%r.out = %x) -> (i32)
  }
}

// -----

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op the go or write_en port of '@r' cannot appear here.}}
    nexil.invoke @r(%r.write_en = %go) -> (i1)
  }
}

// -----

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op has a component port as the source with the incorrect direction.}}
    // expected-error @below {{'nexil.invoke' op '@r' has output '%y', which is a destination port. The inputs are required to be source ports.}}
    nexil.invoke @r(%r.in = %y) -> (i32)
  }
}

// -----

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  %sum = comb.xor %x, %x : i32
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op '@r' has '%sum', which is not a port or constant. Complex logic should be conducted in the guard.}}
    nexil.invoke @r(%r.in = %sum) -> (i32)
  }
}

// -----

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op the done port of '@r' cannot appear here.}}
    nexil.invoke @r(%done = %r.done) -> (i1)
  }
}

// -----

// A connection must touch the invoked cell.
nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  %a.in, %a.write_en, %a.clk, %a.reset, %a.out, %a.done = nexil.register @a : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op the connection %a.in = %x is not defined as an input port of '@r'.}}
    nexil.invoke @r(%r.in = %x, %a.in = %x) -> (i32, i32)
  }
}

// -----

// An invocation stands in the control program only.
nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  // expected-error @below {{'nexil.invoke' op has parent: }}
  nexil.invoke @r(%r.in = %x) -> (i32)
  nexil.wires {
  }
  nexil.control {
    nexil.invoke @r(%r.in = %x) -> (i32)
  }
}

// -----

// Parse errors.
nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.control {
    // expected-error @below {{expected valid keyword or string}}
    nexil.invoke @r[](%r.in = %x) -> (i32)
  }
}

// -----

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.control {
    // expected-error @below {{number of operands and types do not match: got 2 operands and 1 types}}
    nexil.invoke @r(%r.in = %x, %y = %r.out) -> (i32)
  }
}

// -----

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  nexil.control {
    // expected-error @below {{expected valid '@'-identifier for symbol name}}
    nexil.invoke r() -> ()
  }
}

// -----

// Generic forms the custom syntax cannot show: an operand without its pair,
// name arrays that do not fit the operands, two types in one connection and
// a reference-cell entry of another shape.
nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op has 3 operands; every connection needs a port and an input}}
    "nexil.invoke"(%r.in, %x, %x) <{callee = @r, inputNames = ["%x"], portNames = ["%r.in"], refCellsMap = []}> : (i32, i32, i32) -> ()
  }
}

// -----

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op has 0 port names and 1 input names for 1 connections; expected one of each per connection}}
    "nexil.invoke"(%r.in, %x) <{callee = @r, inputNames = ["%x"], portNames = [], refCellsMap = []}> : (i32, i32) -> ()
  }
}

// -----

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op connects port "%r.write_en" of type 'i1' to input "%x" of type 'i32'; both sides of a connection need one type}}
    "nexil.invoke"(%r.write_en, %x) <{callee = @r, inputNames = ["%x"], portNames = ["%r.write_en"], refCellsMap = []}> : (i1, i32) -> ()
  }
}

// -----

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op has reference cell entry 0 {a = @r, b = @r}; expected a dictionary of one name and one flat symbol reference}}
    "nexil.invoke"() <{callee = @r, inputNames = [], portNames = [], refCellsMap = [{a = @r, b = @r}]}> : () -> ()
  }
}

// -----

// An instance of a component without a single go and a single done port.
nexil.comb_component @Comb(%in: i1) -> (%out: i1) {
  nexil.wires {
    nexil.assign %out = %in : i1
  }
}
nexil.component @main(%x: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i1, %done: i1 {done}) {
  %c.in, %c.out = nexil.instance @c of @Comb : i1, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op '@c' is a combinational component and cannot be invoked, which must have single go port and single done port.}}
    nexil.invoke @c(%c.in = %x) -> (i1)
  }
}

// -----

nexil.component @Two(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%d0: i1 {done}, %done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
    nexil.assign %d0 = %go : i1
  }
  nexil.control {}
}
nexil.component @main(%x: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i1, %done: i1 {done}) {
  %t.go, %t.clk, %t.reset, %t.d0, %t.done = nexil.instance @t of @Two : i1, i1, i1, i1, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op '@t' is a combinational component and cannot be invoked, which must have single go port and single done port.}}
    nexil.invoke @t(%y = %t.d0) -> (i1)
  }
}

// -----

// The go and done ports of an instance may not be connected.
nexil.component @Adder(%left: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
  nexil.wires {
    nexil.assign %out = %left : i32
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %a.left, %a.go, %a.clk, %a.reset, %a.out, %a.done = nexil.instance @a of @Adder : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op the done port of '@a' cannot appear here.}}
    nexil.invoke @a(%a.left = %x, %done = %a.done) -> (i32, i1)
  }
}

// -----

// A primitive that marks only its go port.
hw.module.extern @GoOnly(in start : i1 {nexil.go}, in x : i8)
nexil.component @main(%x: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %p.start, %p.x = nexil.primitive @p of @GoOnly : i1, i8
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op '@p' is a combinational component and cannot be invoked, which must have single go port and single done port.}}
    nexil.invoke @p(%p.x = %x) -> (i8)
  }
}

// -----

// A go marker counts wherever it stands in a port's dictionary, for the
// count and for the go port alike.
hw.module.extern @Ext(in start : i1 {a.first, nexil.go}, in x : i8, out done : i1 {nexil.done})
nexil.component @main(%x: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %p.start, %p.x, %p.done = nexil.primitive @p of @Ext : i1, i8, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op the go or write_en port of '@p' cannot appear here.}}
    nexil.invoke @p(%p.start = %go) -> (i1)
  }
}

// -----

// An invoked cell whose definition is faulty reports that fault alone: the
// invocation, which reads the definition, adds nothing.
nexil.component @main(%x: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i1, %done: i1 {done}) {
  // expected-error-re @below {{{{^}}referencing component: 'Missing', which does not exist.}}
  %m.in = nexil.instance @m of @Missing : i1
  nexil.wires {
  }
  nexil.control {
    nexil.invoke @m(%m.in = %x) -> (i1)
  }
}

// -----

nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  // expected-error-re @below {{{{^}}referencing primitive: 'Missing', which does not exist.}}
  %p.in, %p.go, %p.done = nexil.primitive @p of @Missing : i32, i1, i1
  nexil.wires {
  }
  nexil.control {
    nexil.invoke @p(%p.in = %x, %done = %p.done) -> (i32, i1)
  }
}

// -----

// The invocation's connection faults wait for the recursion to be reported.
nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  // expected-error-re @below {{{{^}}recursive instantiation of its parent component: 'main'{{$}}}}
  %m.x, %m.go, %m.clk, %m.reset, %m.y, %m.done = nexil.instance @m of @main : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    nexil.invoke @m(%m.go = %go, %m.x = %x) -> (i1, i32)
  }
}

// -----

// A definition of the wrong kind, or an instance whose results do not match
// the ports, is reported before the invocation reads the ports.
hw.module.extern @Ext(in go : i1 {nexil.go}, out done : i1 {nexil.done})
nexil.component @main(%x: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i1, %done: i1 {done}) {
  // expected-error-re @below {{{{^}}referencing component: 'Ext', which is not a component.}}
  %e.go, %e.done = nexil.instance @e of @Ext : i1, i1
  nexil.wires {
  }
  nexil.control {
    nexil.invoke @e(%e.go = %x) -> (i1)
  }
}

// -----

nexil.component @Leaf(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
nexil.component @main(%x: i1, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i1, %done: i1 {done}) {
  // expected-error @below {{'nexil.instance' op has a wrong number of results; expected: 5 but got 2}}
  %l.in, %l.go = nexil.instance @l of @Leaf : i8, i1
  nexil.wires {
  }
  nexil.control {
    nexil.invoke @l(%l.go = %x) -> (i1)
  }
}

// -----

// A register fed from an instance's input port: the direction is read from
// the instance's component.
nexil.component @Adder(%left: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
  nexil.wires {
    nexil.assign %out = %left : i32
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}
nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%y: i32, %done: i1 {done}) {
  %a.left, %a.go, %a.clk, %a.reset, %a.out, %a.done = nexil.instance @a of @Adder : i32, i1, i1, i1, i32, i1
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    // expected-error @below {{'nexil.invoke' op has a cell port as the source with the incorrect direction.}}
    // expected-error @below {{'nexil.invoke' op '@r' has output '%a.left', which is a destination port. The inputs are required to be source ports.}}
    nexil.invoke @r(%r.in = %a.left) -> (i32)
  }
}
