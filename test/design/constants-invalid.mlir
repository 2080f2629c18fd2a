// RUN: nexil-opt %s -allow-unregistered-dialect -split-input-file -verify-diagnostics

//===----------------------------------------------------------------------===//
// Constant: syntax and generated checks
//===----------------------------------------------------------------------===//

// expected-error @below {{expected valid '@'-identifier for symbol name}}
%0 = nexil.constant c <42 : i32> : i32

// -----

// expected-error @below {{invalid kind of attribute specified}}
%0 = nexil.constant @c <[1, 2]> : i32

// -----

// expected-error @below {{'nexil.constant' op attribute 'value' failed to satisfy constraint: TypedAttr instance}}
%0 = nexil.constant @c <42 : i32> {value = [3]} : i32

// -----

// expected-error @below {{'nexil.constant' op attribute 'sym_name' failed to satisfy constraint: string attribute}}
%0 = nexil.constant @c <42 : i32> {sym_name = 3} : i32

// -----

// expected-error @below {{expected ':'}}
%0 = nexil.constant @c <42 : i32> i32

// -----

// expected-error @below {{'nexil.constant' op requires attribute 'sym_name'}}
%0 = "nexil.constant"() <{value = 42 : i32}> : () -> i32

// -----

// expected-error @below {{'nexil.constant' op requires attribute 'value'}}
%0 = "nexil.constant"() <{sym_name = "c"}> : () -> i32

// -----

// expected-error @below {{Invalid attribute `value` in property conversion: [1]}}
%0 = "nexil.constant"() <{sym_name = "c", value = [1]}> : () -> i32

// -----

// expected-error @below {{'nexil.constant' op requires one result}}
%0:2 = "nexil.constant"() <{sym_name = "c", value = 1 : i32}> : () -> (i32, i32)

// -----

// The result type is checked before the width rule.
// expected-error @below {{'nexil.constant' op result #0 must be signless integer, but got 'f32'}}
%0 = nexil.constant @c <42 : i32> : f32

// -----

// expected-error @below {{'nexil.constant' op has parent: }}
%0 = nexil.constant @c <42 : i32> : i32

//===----------------------------------------------------------------------===//
// Constant: the width and kind rules
//===----------------------------------------------------------------------===//

// -----

nexil.comb_component @C() -> () {
  // expected-error @below {{'nexil.constant' op value type bit width16 must match return type: 32}}
  %0 = nexil.constant @c <1.5 : f16> : i32
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

// -----

// An integer written without a type is 64 bits wide.
nexil.comb_component @C() -> () {
  // expected-error @below {{'nexil.constant' op value type bit width64 must match return type: 32}}
  %0 = nexil.constant @c <42> : i32
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

// -----

// A value whose type has no bit width is reported by its kind, or by its
// type for an integer of index type.
nexil.comb_component @C() -> () {
  // expected-error @below {{'nexil.constant' op value type 'index' has no bit width}}
  %0 = nexil.constant @c <42 : index> : i64
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

// -----

nexil.comb_component @C() -> () {
  // expected-error @below {{'nexil.constant' op value must be an integer or float attribute}}
  %0 = nexil.constant @c <dense<1> : vector<2xi32>> : i64
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

// -----

nexil.comb_component @C() -> () {
  // expected-error @below {{'nexil.constant' op value must be an integer or float attribute}}
  %0 = nexil.constant @c <"text"> : i64
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

// -----

// A typed value of another kind passes the width rule and fails on its kind.
nexil.comb_component @C() -> () {
  // expected-error @below {{'nexil.constant' op value must be an integer or float attribute}}
  %0 = nexil.constant @c <#foo<"bar"> : i32> : i32
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

//===----------------------------------------------------------------------===//
// Undefined cell and undefined value
//===----------------------------------------------------------------------===//

// -----

// expected-error @below {{'nexil.undefined' op requires one result}}
%0:2 = nexil.undefined @u : i32, i32

// -----

// expected-error @below {{'nexil.undefined' op attribute 'sym_name' failed to satisfy constraint: string attribute}}
%0 = nexil.undefined @u {sym_name = 1} : i32

// -----

// expected-error @below {{'nexil.undefined' op requires attribute 'sym_name'}}
%0 = "nexil.undefined"() : () -> i32

// -----

// expected-error @below {{Invalid attribute `sym_name` in property conversion: 1 : i64}}
%0 = "nexil.undefined"() <{sym_name = 1}> : () -> i32

// -----

// expected-error @below {{'nexil.undefined' op has parent: }}
%0 = nexil.undefined @u : i32

// -----

// The undefined cell is not combinational.
// expected-error @below {{'nexil.comb_component' op contains non-combinational cell u}}
nexil.comb_component @C() -> () {
  %0 = nexil.undefined @u : i1
  %w.in, %w.out = nexil.std_wire @w : i1, i1
  nexil.wires {
    nexil.assign %w.in = %w.out : i1
  }
}

// -----

// expected-error @below {{expected ':'}}
%0 = nexil.undef i32

// -----

// expected-error @below {{'nexil.undef' op requires zero operands}}
%1 = "nexil.undef"(%0) : (i32) -> i32
%0 = nexil.undef : i32

// -----

// An operation without properties takes no properties value, not even an
// empty dictionary.
// expected-error @below {{this operation does not support properties}}
%0 = "nexil.undef"() <{}> : () -> i32
