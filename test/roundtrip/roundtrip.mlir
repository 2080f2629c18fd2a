// Every test input that verifies prints, reads back and canonicalizes
// soundly in custom, generic and bytecode form.
// RUN: python3 %S/check.py --opt nexil-opt %S/.. | FileCheck %s
// CHECK: inputs verified and checked, 0 failures
