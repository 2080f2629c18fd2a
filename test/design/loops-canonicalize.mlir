// RUN: nexil-opt %s -canonicalize -split-input-file | nexil-opt -split-input-file | FileCheck %s
// RUN: nexil-opt %s -split-input-file --pass-pipeline='builtin.module(canonicalize{top-down=false})' | nexil-opt -split-input-file | FileCheck %s

// Empty loops go with the condition group and the cell that only they used;
// a port condition leaves nothing more to erase.
// CHECK-LABEL: nexil.component @EmptyWhile
// CHECK-NOT:     nexil.std_lt
// CHECK-NOT:     @cond
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @EmptyWhile(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
  %lt2.left, %lt2.right, %lt2.out = nexil.std_lt @lt2 : i32, i32, i1
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.comb_group @cond {
      nexil.assign %lt.left = %r.out : i32
      nexil.assign %lt.right = %r.out : i32
    }
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.while %lt.out with @cond { }
      nexil.while %lt2.out { }
      nexil.while %c { }
      nexil.enable @A
    }
  }
}

// -----

// A condition group still named elsewhere in the control program stays, and
// so does its cell.
// CHECK-LABEL: nexil.component @GroupStillNamed
// CHECK:         nexil.std_lt @lt
// CHECK:         nexil.comb_group @cond
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.par {
// CHECK-NEXT:          nexil.while %lt.out with @cond {
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:          }
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @GroupStillNamed(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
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
    nexil.group @B {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.while %lt.out with @cond { }
      nexil.par {
        nexil.while %lt.out with @cond { nexil.enable @A }
        nexil.enable @B
      }
    }
  }
}

// -----

// A repetition that runs zero times goes with the groups only its body named,
// condition groups included; one with an empty body goes too. A group that
// is named elsewhere stays, and so does a repetition that runs.
// CHECK-LABEL: nexil.component @Repeats
// CHECK-NOT:     @B
// CHECK-NOT:     @cond
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.repeat 3 {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @Repeats(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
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
    nexil.group @B {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.repeat 0 { nexil.seq { nexil.enable @A nexil.enable @B } }
      nexil.repeat 0 { nexil.if %lt.out with @cond { nexil.enable @A } }
      nexil.repeat 3 { }
      nexil.repeat 3 { nexil.enable @A }
    }
  }
}

// -----

// Empty conditionals and loops that share a condition group and a cell all
// go, and the group and the cell with them.
// CHECK-LABEL: nexil.component @SharedCondition
// CHECK-NOT:     nexil.std_lt
// CHECK-NOT:     @cond
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @SharedCondition(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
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
  }
  nexil.control {
    nexil.seq {
      nexil.while %lt.out with @cond { }
      nexil.enable @A
      nexil.if %lt.out with @cond { }
      nexil.static_if %lt.out { }
    }
  }
}

// -----

// The static repetition behaves alike.
// CHECK-LABEL: nexil.component @StaticRepeats
// CHECK-NOT:     @T
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.static_seq {
// CHECK-NEXT:        nexil.static_repeat 2 {
// CHECK-NEXT:          nexil.enable @S
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @StaticRepeats(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<1> @S {
    }
    nexil.static_group latency<1> @T {
    }
  }
  nexil.control {
    nexil.static_seq {
      nexil.static_repeat 0 { nexil.enable @T }
      nexil.static_repeat 5 { }
      nexil.static_repeat 2 { nexil.enable @S }
    }
  }
}

// -----

// When the bodies' enables are all the component does, erasing them would
// leave a component that does nothing: the last such repetition stays.
// CHECK-LABEL: nexil.component @OnlyContent
// CHECK-NOT:     @A
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.repeat 0 {
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @OnlyContent(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
    nexil.group @B {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.repeat 0 { nexil.enable @A }
      nexil.repeat 0 { nexil.enable @B }
    }
  }
}

// -----

// A continuous assignment keeps the component busy: the repetition and its
// group go.
// CHECK-LABEL: nexil.component @ContinuousContent
// CHECK-NOT:     @A
// CHECK:         nexil.control {
// CHECK-NEXT:    }
nexil.component @ContinuousContent(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    nexil.repeat 0 { nexil.enable @A }
  }
}

// -----

// An enable in a nested symbol table does not run in the component: the
// repetition holds all the component does and stays.
// CHECK-LABEL: nexil.component @NestedTableContent
// CHECK:         nexil.group @B
// CHECK:         nexil.control {
// CHECK:           nexil.repeat 0 {
// CHECK-NEXT:        nexil.enable @B
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @NestedTableContent(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
    nexil.group @B {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    builtin.module attributes {nexil.uses = @A} {
      nexil.enable @A
    }
    nexil.repeat 0 { nexil.enable @B }
  }
}

// -----

// Where repetitions that run zero times are all the component does, the
// last that enables something stays, so that the component still does
// something; the others go with their groups, whatever the order of the
// rewrites.
// CHECK-LABEL: nexil.component @OnlyZeroRepeats
// CHECK-NOT:     @A
// CHECK:         nexil.group @B
// CHECK-NOT:     @A
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.repeat 0 {
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @OnlyZeroRepeats(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.group @B {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.repeat 0 { nexil.enable @A }
      nexil.repeat 0 { nexil.enable @B }
      nexil.repeat 0 { nexil.repeat 2 { nexil.seq { } } }
    }
  }
}
