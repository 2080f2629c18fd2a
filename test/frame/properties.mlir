// RUN: nexil-opt %s -allow-unregistered-dialect -split-input-file -verify-diagnostics

// A properties entry of the wrong attribute class fails the conversion.
// expected-error @below {{Invalid attribute `groupName` in property conversion: 1 : i64}}
"nexil.enable"() <{groupName = 1}> : () -> ()

// -----

// Anything but a dictionary fails the conversion.
// expected-error @below {{expected DictionaryAttr to set properties}}
"nexil.enable"() <[1]> : () -> ()

// -----

// An operation without properties rejects a properties value.
// expected-error @below {{this operation does not support properties}}
"nexil.seq"() <{count = 1 : i32}> ({
^bb0:
}) : () -> ()

// -----

// A missing required property is reported by verification.
// expected-error @below {{'nexil.enable' op requires attribute 'groupName'}}
"nexil.enable"() <{compiledGroups = []}> : () -> ()

// -----

// Required properties are asked for in slot order: callee first.
// expected-error @below {{'nexil.invoke' op requires attribute 'callee'}}
"nexil.invoke"() <{portNames = []}> : () -> ()

// -----

// expected-error @below {{'nexil.repeat' op requires attribute 'count'}}
"nexil.repeat"() ({
^bb0:
}) : () -> ()

// -----

// The region check names the region.
// expected-error @below {{'nexil.seq' op region #0 ('body') failed to verify constraint: region with 1 blocks}}
"nexil.seq"() ({}) : () -> ()

// -----

// The single-block trait runs before the generated region check.
// expected-error @below {{'nexil.par' op expects region #0 to have 0 or 1 blocks}}
"nexil.par"() ({
^bb0:
  "test.br"()[^bb1] : () -> ()
^bb1:
}) : () -> ()

// -----

// The else region of a conditional carries no block count check; the then
// region does.
%c = "test.cond"() : () -> i1
// expected-error @below {{'nexil.static_if' op region #0 ('thenRegion') failed to verify constraint: region with 1 blocks}}
"nexil.static_if"(%c) ({}, {}) : (i1) -> ()

// -----

// The attribute class of a slot is enforced by the conversion itself.
// expected-error @below {{Invalid attribute `groupName` in property conversion: @a::@b}}
"nexil.enable"() <{groupName = @a::@b}> : () -> ()

// -----

// expected-error @below {{'nexil.repeat' op attribute 'count' failed to satisfy constraint: 32-bit signless integer attribute}}
"nexil.repeat"() <{count = 1 : i64}> ({
^bb0:
}) : () -> ()

// -----

// expected-error @below {{'nexil.static_repeat' op attribute 'count' failed to satisfy constraint: 32-bit signless integer attribute}}
"nexil.static_repeat"() <{count = 1 : si32}> ({
^bb0:
}) : () -> ()

// -----

// Operand types are checked with the operand's index.
%v = "test.value"() : () -> i2
// expected-error @below {{'nexil.while' op operand #0 must be 1-bit signless integer, but got 'i2'}}
"nexil.while"(%v) ({
^bb0:
}) : (i2) -> ()

// -----

%v = "test.value"() : () -> index
// expected-error @below {{'nexil.if' op operand #0 must be 1-bit signless integer, but got 'index'}}
"nexil.if"(%v) ({
^bb0:
}, {}) : (index) -> ()

// -----

// An invocation splits its operands evenly between ports and inputs: the
// generated checks pass, and only the control-like check of its parent fails.
%v = "test.value"() : () -> i32
// expected-error-re @below {{'nexil.invoke' op has parent: {{.*}}, which is not allowed for a control-like operation.}}
"nexil.invoke"(%v, %v, %v) <{callee = @c, refCellsMap = [], portNames = [], inputNames = []}> : (i32, i32, i32) -> ()
