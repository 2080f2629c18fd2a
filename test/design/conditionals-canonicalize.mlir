// RUN: nexil-opt %s -canonicalize -split-input-file | nexil-opt -split-input-file | FileCheck %s

// An empty conditional goes with its condition group and the cell of its
// condition when nothing else uses them.
// CHECK-LABEL: nexil.component @EmptyIf
// CHECK-NOT:     nexil.std_lt
// CHECK-NOT:     @cond
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @EmptyIf(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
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
      nexil.if %lt.out with @cond { }
      nexil.enable @A
    }
  }
}

// -----

// The group is still named by a conditional nested in another control
// operation, so the group and the cell remain. A condition that is a port
// leaves nothing more to erase.
// CHECK-LABEL: nexil.component @GroupStillNamed
// CHECK:         nexil.std_lt @lt
// CHECK:         nexil.comb_group @cond
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.repeat 2 {
// CHECK-NEXT:          nexil.if %lt.out with @cond {
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:          }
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
  }
  nexil.control {
    nexil.seq {
      nexil.if %lt.out with @cond { }
      nexil.if %c { }
      nexil.repeat 2 {
        nexil.if %lt.out with @cond { nexil.enable @A }
      }
    }
  }
}

// -----

// A cell whose ports something else still uses remains; an if with an else
// branch is not empty.
// CHECK-LABEL: nexil.component @CellStillUsed
// CHECK:         nexil.std_lt @lt
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.if %lt.out {
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @CellStillUsed(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.if %lt.out { }
      nexil.if %lt.out { } else { nexil.enable @A }
    }
  }
}

// -----

// An empty static conditional goes with the cell of its condition.
// CHECK-LABEL: nexil.component @EmptyStaticIf
// CHECK-NOT:     nexil.std_lt
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.static_seq {
// CHECK-NEXT:        nexil.static_if %c {
// CHECK-NEXT:          nexil.enable @S
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @EmptyStaticIf(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
  nexil.wires {
    nexil.static_group latency<1> @S {
    }
  }
  nexil.control {
    nexil.static_seq {
      nexil.static_if %lt.out { }
      nexil.static_if %c { nexil.enable @S }
    }
  }
}

// -----

// Emptying the only statement of an else branch leaves no empty else block:
// the branch goes.
// CHECK-LABEL: nexil.component @EmptiedElse
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.static_if %c {
// CHECK-NEXT:          nexil.enable @S
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @EmptiedElse(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
    nexil.static_group latency<1> @S {
    }
  }
  nexil.control {
    nexil.seq {
      nexil.if %c { nexil.enable @A } else { nexil.if %c { } }
      nexil.static_if %c { nexil.enable @S } else { nexil.static_repeat 0 { nexil.enable @S } }
    }
  }
}

// -----

// The groups that both parallel branches enable run beside the conditional.
// CHECK-LABEL: nexil.component @CommonPar
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.par {
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:          nexil.par {
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:          }
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.par {
// CHECK-NEXT:            nexil.enable @C
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.enable @B
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @CommonPar(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
    nexil.group @B {
      nexil.group_done %r.done : i1
    }
    nexil.group @C {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.if %c {
      nexil.par { nexil.enable @A nexil.enable @B }
    } else {
      nexil.par { nexil.enable @B nexil.enable @C }
    }
  }
}

// -----

// No group is enabled in both parallel branches, and a sequence does not
// take part in the parallel hoisting.
// CHECK-LABEL: nexil.component @NoCommonPar
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:          nexil.par {
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:          }
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.par {
// CHECK-NEXT:            nexil.enable @C
// CHECK-NEXT:            nexil.seq {
// CHECK-NEXT:              nexil.enable @A
// CHECK-NEXT:              nexil.enable @B
// CHECK-NEXT:            }
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:          nexil.par {
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:          }
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @NoCommonPar(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
    nexil.group @B {
      nexil.group_done %r.done : i1
    }
    nexil.group @C {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.if %c {
        nexil.par { nexil.enable @A nexil.enable @B }
      } else {
        nexil.par { nexil.enable @C nexil.seq { nexil.enable @A nexil.enable @B } }
      }
      nexil.if %c {
        nexil.par { nexil.enable @A nexil.enable @B }
      } else {
        nexil.seq { nexil.enable @A nexil.enable @B }
      }
    }
  }
}

// -----

// The static variant hoists into a static parallel block.
// CHECK-LABEL: nexil.component @CommonStaticPar
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.static_par {
// CHECK-NEXT:        nexil.static_if %c {
// CHECK-NEXT:          nexil.static_par {
// CHECK-NEXT:            nexil.enable @T
// CHECK-NEXT:          }
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.static_par {
// CHECK-NEXT:            nexil.enable @U
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.enable @S
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @CommonStaticPar(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<1> @S {
    }
    nexil.static_group latency<1> @T {
    }
    nexil.static_group latency<1> @U {
    }
  }
  nexil.control {
    nexil.static_if %c {
      nexil.static_par { nexil.enable @S nexil.enable @T }
    } else {
      nexil.static_par { nexil.enable @U nexil.enable @S }
    }
  }
}

// -----

// Sequences ending in different groups, or in something other than an
// enable, keep their tails.
// CHECK-LABEL: nexil.component @NoCommonTail
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:          }
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:          }
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:            nexil.par {
// CHECK-NEXT:              nexil.enable @A
// CHECK-NEXT:              nexil.enable @B
// CHECK-NEXT:            }
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @NoCommonTail(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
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
      nexil.if %c {
        nexil.seq { nexil.enable @A nexil.enable @B }
      } else {
        nexil.seq { nexil.enable @B nexil.enable @A }
      }
      nexil.if %c {
        nexil.seq { nexil.enable @A nexil.enable @B }
      } else {
        nexil.seq { nexil.enable @B nexil.par { nexil.enable @A nexil.enable @B } }
      }
    }
  }
}

// -----

// Hoisting can empty a branch's parallel block; once that block is gone the
// else branch goes too, rather than staying as an empty block.
// CHECK-LABEL: nexil.component @HoistEmptiesElse
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.par {
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:          nexil.par {
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @HoistEmptiesElse(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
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
    nexil.if %c {
      nexil.par { nexil.enable @A nexil.enable @B }
    } else {
      nexil.par { nexil.enable @A }
    }
  }
}

// -----

// The last enable moves after the conditional even from a nested sequence,
// which then goes; an else branch whose only statement goes, goes with it.
// CHECK-LABEL: nexil.component @CommonTail
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @X
// CHECK-NEXT:          }
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @Y
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @CommonTail(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
    nexil.group @X {
      nexil.group_done %r.done : i1
    }
    nexil.group @Y {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.if %c {
        nexil.seq { nexil.enable @X nexil.enable @A }
      } else {
        nexil.seq { nexil.enable @Y nexil.seq { nexil.enable @A } }
      }
      nexil.if %c { nexil.enable @A } else { nexil.seq { } }
    }
  }
}

// -----

// The sequence hoisting applies again while the new last enables agree; a
// conditional whose branches end up empty goes, and with it the cell of its
// condition.
// CHECK-LABEL: nexil.component @RepeatedTail
// CHECK-NOT:     nexil.std_lt
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @X
// CHECK-NEXT:          }
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @Y
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:        nexil.enable @B
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @RepeatedTail(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
    nexil.group @B {
      nexil.group_done %r.done : i1
    }
    nexil.group @X {
      nexil.group_done %r.done : i1
    }
    nexil.group @Y {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.if %c {
        nexil.seq { nexil.enable @X nexil.enable @A nexil.enable @B }
      } else {
        nexil.seq { nexil.enable @Y nexil.enable @A nexil.enable @B }
      }
      nexil.if %lt.out {
        nexil.seq { nexil.enable @A }
      } else {
        nexil.seq { nexil.enable @A }
      }
    }
  }
}

// -----

// The whole common tail moves at once, past nested and emptied sequences,
// up to the first pair of enables that differ; a conditional outside a
// sequence gets one new sequence for all of it.
// CHECK-LABEL: nexil.component @LongTail
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @Y
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.enable @X
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:        nexil.enable @B
// CHECK-NEXT:        nexil.enable @C
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @LongTail(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
    nexil.group @B {
      nexil.group_done %r.done : i1
    }
    nexil.group @C {
      nexil.group_done %r.done : i1
    }
    nexil.group @X {
      nexil.group_done %r.done : i1
    }
    nexil.group @Y {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.if %c {
      nexil.seq { nexil.enable @X nexil.enable @A nexil.seq { nexil.enable @B nexil.seq { } } nexil.enable @C }
    } else {
      nexil.seq { nexil.enable @Y nexil.enable @X nexil.seq { nexil.enable @A } nexil.enable @B nexil.seq { nexil.enable @C } }
    }
  }
}

// -----

// The static variant moves the tail into a static sequence.
// CHECK-LABEL: nexil.component @StaticTail
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.static_seq {
// CHECK-NEXT:        nexil.static_if %c {
// CHECK-NEXT:          nexil.static_seq {
// CHECK-NEXT:            nexil.enable @T
// CHECK-NEXT:          }
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.static_seq {
// CHECK-NEXT:            nexil.enable @U
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.enable @S
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @StaticTail(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.static_group latency<1> @S {
    }
    nexil.static_group latency<1> @T {
    }
    nexil.static_group latency<1> @U {
    }
  }
  nexil.control {
    nexil.static_if %c {
      nexil.static_seq { nexil.enable @T nexil.enable @S }
    } else {
      nexil.static_seq { nexil.enable @U nexil.enable @S }
    }
  }
}

// -----

// Hoisting next to a parallel block that enables the same group directly
// keeps the new parallel block, which the duplicate rule allows.
// CHECK-LABEL: nexil.component @HoistBesideSameGroup
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.par {
// CHECK-NEXT:        nexil.par {
// CHECK-NEXT:          nexil.if %c {
// CHECK-NEXT:            nexil.par {
// CHECK-NEXT:              nexil.enable @B
// CHECK-NEXT:            }
// CHECK-NEXT:          } else {
// CHECK-NEXT:            nexil.par {
// CHECK-NEXT:              nexil.enable @X
// CHECK-NEXT:            }
// CHECK-NEXT:          }
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @HoistBesideSameGroup(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @A {
      nexil.group_done %r.done : i1
    }
    nexil.group @B {
      nexil.group_done %r.done : i1
    }
    nexil.group @X {
      nexil.group_done %r.done : i1
    }
  }
  nexil.control {
    nexil.par {
      nexil.if %c {
        nexil.par { nexil.enable @A nexil.enable @B }
      } else {
        nexil.par { nexil.enable @X nexil.enable @A }
      }
      nexil.enable @A
    }
  }
}

// -----

// A cell that an invocation passes by reference stays although none of its
// ports is used any more.
// CHECK-LABEL: nexil.component @CellPassedByReference
// CHECK:         nexil.memory @m
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.invoke @r[mem = m]() -> ()
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @CellPassedByReference(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  %m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[64] x 32> [6] : i6, i32, i1, i1, i32, i1
  nexil.wires {
  }
  nexil.control {
    nexil.seq {
      nexil.if %m.done { }
      nexil.invoke @r[mem = m]() -> ()
    }
  }
}
