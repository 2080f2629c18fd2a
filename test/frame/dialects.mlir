// RUN: nexil-opt --show-dialects | FileCheck %s
// CHECK: Available Dialects:
// CHECK-SAME: comb
// CHECK-SAME: fsm
// CHECK-SAME: hw
// CHECK-SAME: nexil
