// RUN: nexil-opt %s -split-input-file -verify-diagnostics

//===----------------------------------------------------------------------===//
// Syntax and generated checks
//===----------------------------------------------------------------------===//

// expected-error @below {{expected valid '@'-identifier for symbol name}}
%0 = nexil.primitive p of @Ext : i1

// -----

// expected-error @below {{invalid kind of attribute specified}}
%0 = nexil.primitive @p of "Ext" : i1

// -----

// expected-error @below {{expected ':'}}
%0 = nexil.primitive @p of @Ext<WIDTH = 3> : i1

// -----

// A value is read with the parameter's type.
// expected-error @below {{floating point value not valid for specified type}}
%0 = nexil.primitive @p of @Ext<WIDTH: i32 = 1.5> : i1

// -----

// expected-error @below {{'nexil.primitive' op attribute 'parameters' failed to satisfy constraint: parameter array}}
%0 = nexil.primitive @p of @Ext {parameters = [1]} : i1

// -----

// expected-error @below {{'nexil.primitive' op attribute 'primitiveName' failed to satisfy constraint: flat symbol reference attribute}}
%0 = nexil.primitive @p of @Ext {primitiveName = "Ext"} : i1

// -----

// expected-error @below {{'nexil.primitive' op requires attribute 'primitiveName'}}
"nexil.primitive"() <{sym_name = "p"}> : () -> ()

// -----

// expected-error @below {{'nexil.primitive' op requires attribute 'sym_name'}}
"nexil.primitive"() <{primitiveName = @Ext}> : () -> ()

// -----

// expected-error @below {{Invalid attribute `parameters` in property conversion: 3 : i64}}
"nexil.primitive"() <{parameters = 3, primitiveName = @Ext, sym_name = "p"}> : () -> ()

// -----

// expected-error @below {{'nexil.primitive' op attribute 'parameters' failed to satisfy constraint: parameter array}}
"nexil.primitive"() <{parameters = [unit], primitiveName = @Ext, sym_name = "p"}> : () -> ()

// -----

// A primitive is never combinational.
hw.module.extern @Ext(in a : i1, out b : i1)
// expected-error @below {{'nexil.comb_component' op contains non-combinational cell p}}
nexil.comb_component @C() -> () {
  %0:2 = nexil.primitive @p of @Ext : i1, i1
  nexil.wires {
    nexil.assign %0#0 = %0#1 : i1
  }
}

//===----------------------------------------------------------------------===//
// Symbol checks, in their order
//===----------------------------------------------------------------------===//

// -----

// The missing module is reported before the name clash.
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error-re @below {{{{^}}referencing primitive: 'Missing', which does not exist.}}
  %0 = nexil.primitive @Main of @Missing : i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

hw.module.extern @Ext(in a : i1)
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error-re @below {{{{^}}instance symbol: 'Main' is already a symbol for another primitive.}}
  %0 = nexil.primitive @Main of @Ext : i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

// The entry point may not be a primitive either; the message is the one of
// instances.
module attributes {nexil.entrypoint = "Ext"} {
  hw.module.extern @Ext(in a : i1)
  nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
    // expected-error @below {{'nexil.primitive' op cannot reference the entry-point component: 'Ext'.}}
    %0 = nexil.primitive @p of @Ext : i1
    nexil.wires {
      nexil.assign %done = %go : i1
    }
    nexil.control {}
  }
}

// -----

// A component is no external module.
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error-re @below {{{{^}}referencing primitive: 'Main', which is not an external module.}}
  %0:4 = nexil.primitive @p of @Main : i1, i1, i1, i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

// The result count is checked before the parameters.
hw.module.extern @Ext<WIDTH: i32>(in a : i1, out b : i1)
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{'nexil.primitive' op has a wrong number of results; expected: 2 but got 1}}
  %0 = nexil.primitive @p of @Ext<DEPTH: i8 = 1> : i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

hw.module.extern @Ext<WIDTH: i32>(in a : i1)
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{'nexil.primitive' op has the wrong number of parameters; expected: 1 but got 0}}
  %0 = nexil.primitive @p of @Ext : i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

// Parameters in another order fail at the first position, naming the
// module's name first.
hw.module.extern @Ext<DEPTH: i32, WIDTH: i32>(in a : i1)
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{'nexil.primitive' op parameter #0 should have name "DEPTH" but has name "WIDTH"}}
  %0 = nexil.primitive @p of @Ext<WIDTH: i32 = 8, DEPTH: i32 = 4> : i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

hw.module.extern @Ext<WIDTH: i32>(in a : i1)
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{'nexil.primitive' op parameter "WIDTH" should have type 'i32' but has type 'i8'}}
  %0 = nexil.primitive @p of @Ext<WIDTH: i8 = 8> : i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

// A parameter without a value parses, and fails here.
hw.module.extern @Ext<WIDTH: i32>(in a : i1)
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{'nexil.primitive' op parameter "WIDTH" must have a value}}
  %0 = nexil.primitive @p of @Ext<WIDTH: i32> : i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

// A port type that depends on a parameter is compared after substitution;
// the message shows the type as the module declares it. Only the first
// mismatch is reported.
hw.module.extern @Ext<WIDTH: i32>(in a : i1, in b : !hw.int<"WIDTH">, out c : i3)
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{'nexil.primitive' op result type for "b" must be '!hw.int<"WIDTH">', but got 'i4'}}
  %0:3 = nexil.primitive @p of @Ext<WIDTH: i32 = 8> : i1, i4, i4
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

// A failed substitution is reported by the hw dialect alone.
hw.module.extern @Ext<WIDTH: i64>(in a : !hw.int<"WIDTH">)
nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error @below {{parameter 'WIDTH' has value 1099511627776 : i64, which is not a valid integer width}}
  %0 = nexil.primitive @p of @Ext<WIDTH: i64 = 1099511627776> : i1
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {}
}

// -----

// Assignments ask the primitive for its ports before the symbol check runs;
// without a module there are none, and the symbol check reports the module.
nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  // expected-error-re @below {{{{^}}referencing primitive: 'Gone', which does not exist.}}
  %p:2 = nexil.primitive @p of @Gone : i8, i8
  nexil.wires {
    nexil.group @g {
      nexil.assign %p#0 = %in : i8
      nexil.group_done %go : i1
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    nexil.enable @g
  }
}
