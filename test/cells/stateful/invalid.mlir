// RUN: nexil-opt %s -split-input-file -verify-diagnostics

// The generated checks of the stateful cells run before the parent check,
// so the cells below stand at the top level.

// Result types are checked in index order; write_en is result #1.
// expected-error @below {{'nexil.register' op result #1 must be 1-bit signless integer, but got 'i2'}}
%0:6 = nexil.register @r : i32, i2, i1, i2, i32, i1

// -----

// expected-error @below {{'nexil.register' op result #5 must be 1-bit signless integer, but got 'si1'}}
%0:6 = nexil.register @r : i32, i1, i1, i1, i32, si1

// -----

// in and out must have one type.
// expected-error @below {{'nexil.register' op failed to verify that lhs and rhs types should be equivalent}}
%0:6 = nexil.register @r : i32, i1, i1, i1, i16, i1

// -----

// The result count is a structural check, run before any generated one.
// expected-error @below {{'nexil.register' op expected 6 results}}
%0:5 = nexil.register @r : i32, i1, i1, i1, i32

// -----

// A sym_name repeated in the dictionary is checked while parsing.
// expected-error @below {{'nexil.register' op attribute 'sym_name' failed to satisfy constraint: string attribute}}
%0:6 = nexil.register @r {sym_name = 1} : i32, i1, i1, i1, i32, i1

// -----

// expected-error @below {{expected valid '@'-identifier for symbol name}}
%0:6 = nexil.register r : i32, i1, i1, i1, i32, i1

// -----

// expected-error @below {{'nexil.register' op requires attribute 'sym_name'}}
%0:6 = "nexil.register"() : () -> (i32, i1, i1, i1, i32, i1)

// -----

// A register must stand directly in a component.
// expected-error @below {{'nexil.register' op has parent: }}
%0:6 = nexil.register @r : i32, i1, i1, i1, i32, i1
