// RUN: nexil-opt %s -split-input-file -verify-diagnostics

// A property named in the attribute dictionary of a cycle reference or an
// invocation must pass its check, reported where the dictionary begins.

nexil.component @main(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.static_group latency<4> @S {
      // expected-error @below {{'nexil.cycle' op attribute 'start' failed to satisfy constraint: 32-bit signless integer attribute}}
      %0 = nexil.cycle 1 {start = "x"}
    }
  }
  nexil.control {}
}

// -----

nexil.component @main(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {}
  nexil.control {
    // expected-error @below {{'nexil.invoke' op attribute 'refCellsMap' failed to satisfy constraint: array attribute}}
    nexil.invoke @r(%r.in = %in) {refCellsMap = 3} -> (i32)
  }
}

