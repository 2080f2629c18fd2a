// Every test input that verifies prints, reads back and canonicalizes
// soundly in custom, generic and bytecode form, and its custom print and
// bytecode read back to its own generic form. Together the inputs hold every
// operation kind of the dialect.
// RUN: python3 %S/check.py --opt nexil-opt %S/.. | FileCheck %s
// CHECK: inputs verified and checked, 68 nexil operation kinds, 0 failures
