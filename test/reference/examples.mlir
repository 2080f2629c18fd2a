// Every operation of the generated reference has an example; every example
// parses, and one that is a whole component or module verifies and
// round-trips. Every operation but the three listed has a syntax grammar,
// the hand-written ones in their description.
// RUN: python3 %S/examples.py --opt nexil-opt %nexil_obj_root/docs/NexilDialect.md | FileCheck %s
// CHECK: without syntax: nexil.cycle, nexil.group_done, nexil.group_go{{$}}
// CHECK: 68 operations, {{[0-9]+}} examples, {{[0-9]+}} whole, 0 failures
