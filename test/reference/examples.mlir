// Every operation of the generated reference has an example; every example
// parses, and one that is a whole component or module verifies and
// round-trips.
// RUN: python3 %S/examples.py --opt nexil-opt %nexil_obj_root/docs/NexilDialect.md | FileCheck %s
// CHECK: 68 operations, {{[0-9]+}} examples, {{[0-9]+}} whole, 0 failures
