// RUN: nexil-opt %s | FileCheck %s
// RUN: nexil-opt %s | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -mlir-print-op-generic | nexil-opt | FileCheck %s
// RUN: nexil-opt %s -emit-bytecode | nexil-opt | FileCheck %s
// RUN: nexil-opt %s | nexil-opt -mlir-print-op-generic | FileCheck %s --check-prefix=GENERIC

// Conditionals with and without a condition group and an else branch. The
// condition group may be a comb group that drives an input of the
// condition's cell or a static group; the condition may be a port.
// CHECK-LABEL: nexil.component @Conditionals
// CHECK:       nexil.control {
// CHECK-NEXT:    nexil.seq {
// CHECK-NEXT:      nexil.if %lt.out with @cond {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:      } else {
// CHECK-NEXT:        nexil.enable @B
// CHECK-NEXT:      }
// CHECK-NEXT:      nexil.if %lt.out with @scond {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:      }
// CHECK-NEXT:      nexil.if %c {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:      } else {
// CHECK-NEXT:        nexil.enable @B
// CHECK-NEXT:      }
// CHECK-NEXT:      nexil.if %c {
// CHECK-NEXT:      } {note = 1 : i32}
// CHECK-NEXT:      nexil.static_if %c {
// CHECK-NEXT:        nexil.enable @S
// CHECK-NEXT:      } else {
// CHECK-NEXT:        nexil.static_seq {
// CHECK-NEXT:          nexil.enable @S
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:      nexil.static_if %lt.out {
// CHECK-NEXT:      } {note = 2 : i32}
// CHECK-NEXT:    }
// CHECK-NEXT:  }
// The group is a property; the else region without a block prints as an
// empty region in the generic form.
// GENERIC-LABEL: "nexil.component"
// GENERIC:       "nexil.if"(%{{.*}}) <{groupName = @cond}> ({
// GENERIC:       "nexil.if"(%{{.*}}) ({
// GENERIC-NEXT:    "nexil.enable"() <{groupName = @A}> : () -> ()
// GENERIC-NEXT:  }, {
// GENERIC-NEXT:    "nexil.enable"() <{groupName = @B}> : () -> ()
// GENERIC-NEXT:  }) : (i1) -> ()
// GENERIC-NEXT:  "nexil.if"(%{{.*}}) ({
// GENERIC-NEXT:  ^bb0:
// GENERIC-NEXT:  }, {
// GENERIC-NEXT:  }) {note = 1 : i32} : (i1) -> ()
// GENERIC:       "nexil.static_if"(%{{.*}}) ({
nexil.component @Conditionals(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.comb_group @cond {
      nexil.assign %lt.left = %r.out : i32
      nexil.assign %lt.right = %r.out : i32
    }
    nexil.static_group latency<1> @scond {
      nexil.assign %lt.left = %r.out : i32
      nexil.assign %lt.right = %r.out : i32
    }
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
    nexil.group @B {
      nexil.group_done %r.done : i1
    }
    nexil.static_group latency<1> @S {
    }
  }
  nexil.control {
    nexil.seq {
      nexil.if %lt.out with @cond { nexil.enable @A } else { nexil.enable @B }
      nexil.if %lt.out with @scond { nexil.enable @A }
      nexil.if %c { nexil.enable @A } else { nexil.enable @B }
      nexil.if %c { } {note = 1 : i32}
      nexil.static_if %c { nexil.enable @S } else { nexil.static_seq { nexil.enable @S } }
      nexil.static_if %lt.out { } {note = 2 : i32}
    }
  }
}


// Loops with and without a condition group, and repetitions; a count prints
// without its type, as the signed value of its 32 bits.
// CHECK-LABEL: nexil.component @Loops
// CHECK:       nexil.control {
// CHECK-NEXT:    nexil.seq {
// CHECK-NEXT:      nexil.while %lt.out with @cond {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:      }
// CHECK-NEXT:      nexil.while %c {
// CHECK-NEXT:        nexil.repeat 4 {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:        }
// CHECK-NEXT:      } {note}
// CHECK-NEXT:      nexil.repeat 0 {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:      }
// CHECK-NEXT:      nexil.static_repeat -1 {
// CHECK-NEXT:        nexil.enable @S
// CHECK-NEXT:      } {note}
// CHECK-NEXT:      nexil.static_repeat 2 {
// CHECK-NEXT:        nexil.static_if %c {
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
// CHECK-NEXT:  }
// GENERIC-LABEL: "nexil.component"
// GENERIC:       "nexil.while"(%{{.*}}) <{groupName = @cond}> ({
// GENERIC:       "nexil.while"(%{{.*}}) ({
// GENERIC:       "nexil.repeat"() <{count = 4 : i32}> ({
// GENERIC:       "nexil.static_repeat"() <{count = -1 : i32}> ({
nexil.component @Loops(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.comb_group @cond {
      nexil.assign %lt.left = %r.out : i32
      nexil.assign %lt.right = %r.out : i32
    }
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
    nexil.static_group latency<1> @S {
    }
  }
  nexil.control {
    nexil.seq {
      nexil.while %lt.out with @cond { nexil.enable @A }
      nexil.while %c { nexil.repeat 4 { nexil.enable @A } } {note}
      nexil.repeat 0 { nexil.enable @A }
      nexil.static_repeat 4294967295 { nexil.enable @S } {note}
      nexil.static_repeat 2 { nexil.static_if %c { } }
    }
  }
}
