// RUN: nexil-opt %s -canonicalize | FileCheck %s
// RUN: nexil-opt %s -canonicalize | nexil-opt | FileCheck %s
// RUN: nexil-opt %s --pass-pipeline='builtin.module(canonicalize{top-down=false})' | nexil-opt | FileCheck %s
// RUN: nexil-opt %S/../../examples/counter.mlir -canonicalize | nexil-opt | FileCheck %s --check-prefix=ROAD

// The example design's control program has nothing to rewrite: its one
// sequence stands in the control body.
// ROAD-LABEL: nexil.component @counter
// ROAD:      nexil.control {
// ROAD-NEXT:   nexil.seq {
// ROAD-NEXT:     nexil.while %lt.out with @below {
// ROAD-NEXT:       nexil.enable @incr
// ROAD-NEXT:     }
// ROAD-NEXT:     nexil.invoke @last(%last.in = %r.out) -> (i32)
// ROAD-NEXT:   }
// ROAD-NEXT: }

// Each component shows one pattern firing or refusing to; the second run
// verifies every rewritten design again.

// InlineNestedSequence and InlineNestedParallel inline an operator nested
// directly in its own kind.
// CHECK-LABEL: nexil.component @InlineSeq
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:        nexil.enable @B
// CHECK-NEXT:        nexil.enable @C
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @InlineSeq(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.group @B {
      nexil.group_done %go : i1
    }
    nexil.group @C {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.seq {
        nexil.enable @A
        nexil.enable @B
      }
      nexil.enable @C
    }
  }
}

// A chain of sequences, each with statements before and after the next,
// flattens in order; a sequence under a conditional in the chain stays.
// CHECK-LABEL: nexil.component @InlineSeqChain
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:        nexil.enable @B
// CHECK-NEXT:        nexil.enable @C
// CHECK-NEXT:        nexil.if %go {
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.enable @B
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @InlineSeqChain(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.group @B {
      nexil.group_done %go : i1
    }
    nexil.group @C {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
      nexil.seq {
        nexil.enable @B
        nexil.seq {
          nexil.seq {
            nexil.enable @C
          }
          nexil.if %go {
            nexil.seq {
              nexil.seq {
                nexil.enable @A
              }
              nexil.enable @B
            }
          }
          nexil.seq {
          }
        }
        nexil.enable @B
      }
      nexil.enable @A
    }
  }
}

// Parallel blocks flatten when no group would be enabled twice directly in
// the outer block: the first inner block does, the second would repeat A.
// Static operators flatten into their own kind alike.
// CHECK-LABEL: nexil.component @InlinePar
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.par {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:          nexil.par {
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:            nexil.enable @C
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.static_seq {
// CHECK-NEXT:          nexil.enable @S
// CHECK-NEXT:          nexil.enable @T
// CHECK-NEXT:          nexil.enable @S
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.static_par {
// CHECK-NEXT:          nexil.enable @S
// CHECK-NEXT:          nexil.enable @T
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @InlinePar(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.group @B {
      nexil.group_done %go : i1
    }
    nexil.group @C {
      nexil.group_done %go : i1
    }
    nexil.static_group latency<1> @S {
    }
    nexil.static_group latency<1> @T {
    }
  }
  nexil.control {
    nexil.seq {
      nexil.par {
        nexil.par {
          nexil.enable @A
          nexil.enable @B
        }
        nexil.par {
          nexil.enable @A
          nexil.enable @C
        }
      }
      nexil.static_seq {
        nexil.static_seq {
          nexil.enable @S
          nexil.enable @T
        }
        nexil.enable @S
      }
      nexil.static_par {
        nexil.static_par {
          nexil.enable @S
          nexil.enable @T
        }
      }
    }
  }
}

// Nothing is inlined into an operator of another kind, nor is a parallel
// block that repeats a group enabled directly in the outer one.
// CHECK-LABEL: nexil.component @KeepNested
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.par {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.static_seq {
// CHECK-NEXT:          nexil.enable @S
// CHECK-NEXT:          nexil.enable @T
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.par {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:          nexil.par {
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @KeepNested(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.group @B {
      nexil.group_done %go : i1
    }
    nexil.static_group latency<1> @S {
    }
    nexil.static_group latency<1> @T {
    }
  }
  nexil.control {
    nexil.seq {
      nexil.par {
        nexil.enable @A
        nexil.enable @B
      }
      nexil.static_seq {
        nexil.enable @S
        nexil.enable @T
      }
      nexil.par {
        nexil.enable @A
        nexil.par {
          nexil.enable @A
          nexil.enable @B
        }
      }
    }
  }
}

// In a parallel block whose first nested block or one-enable operator may
// not move, because the block enables its group directly, the later ones
// that may still do, in either order of the rewrites.
// CHECK-LABEL: nexil.component @RefusedFirst
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.par {
// CHECK-NEXT:        nexil.par {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.seq {
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:        nexil.enable @C
// CHECK-NEXT:        nexil.enable @D
// CHECK-NEXT:        nexil.enable @B
// CHECK-NEXT:        nexil.seq {
// CHECK-NEXT:          nexil.enable @C
// CHECK-NEXT:          nexil.enable @D
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @RefusedFirst(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.group @B {
      nexil.group_done %go : i1
    }
    nexil.group @C {
      nexil.group_done %go : i1
    }
    nexil.group @D {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.par {
      nexil.par { nexil.enable @A }
      nexil.seq { nexil.seq { nexil.enable @B } }
      nexil.enable @A
      nexil.par { nexil.enable @C nexil.enable @D }
      nexil.enable @B
      nexil.seq { nexil.enable @C nexil.enable @D }
    }
  }
}

// EraseEmptyControl erases empty operators, nested or not; a program of one
// empty sequence is left empty.
// CHECK-LABEL: nexil.component @Empty
// CHECK:         nexil.control {
// CHECK-NEXT:    }
nexil.component @Empty(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.assign %done = %go : i1
  }
  nexil.control {
    nexil.seq {
      nexil.par {
      }
      nexil.static_seq {
      }
      nexil.static_par {
      }
    }
  }
}

// An operator holding an invocation is not empty.
// CHECK-LABEL: nexil.component @NotEmpty
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.par {
// CHECK-NEXT:        nexil.invoke @r(%r.in = %go) -> (i1)
// CHECK-NEXT:      {{^ *}$}}
// CHECK-NEXT:    }
nexil.component @NotEmpty(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
  nexil.wires {
  }
  nexil.control {
    nexil.par {
      nexil.invoke @r(%r.in = %go) -> (i1)
    }
  }
}

// CollapseUnaryControl replaces an operator that holds one enable, inside a
// composition operator of any kind, by that enable.
// CHECK-LABEL: nexil.component @Unary
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.par {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:        nexil.enable @S
// CHECK-NEXT:        nexil.seq {
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:          nexil.enable @S {compiledGroups = [@A]}
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @Unary(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.group @B {
      nexil.group_done %go : i1
    }
    nexil.static_group latency<1> @S {
    }
  }
  nexil.control {
    nexil.par {
      nexil.seq {
        nexil.enable @A
      }
      nexil.static_seq {
        nexil.enable @S
      }
      nexil.seq {
        nexil.enable @B
        nexil.par {
          nexil.enable @S {compiledGroups = [@A]}
        }
      }
    }
  }
}

// In a parallel block, operators nested one in another around a single
// enable come to hold it alone and are replaced by it; one that would then
// repeat a group of the block stays, reduced to its enable.
// CHECK-LABEL: nexil.component @UnaryChains
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.par {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:        nexil.enable @B
// CHECK-NEXT:        nexil.seq {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @UnaryChains(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.group @B {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.par {
      nexil.seq {
        nexil.seq {
          nexil.enable @A
        }
      }
      nexil.seq {
        nexil.par {
          nexil.seq {
            nexil.enable @B
          }
        }
      }
      nexil.seq {
        nexil.seq {
          nexil.enable @A
        }
      }
    }
  }
}

// Not where the enable would stand directly in a control body, a loop or a
// conditional, and not where it would repeat a group that a parallel block
// enables directly: of two sequences that enable A, one is replaced.
// CHECK-LABEL: nexil.component @KeepUnary
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:      }
// CHECK-NEXT:    }
// CHECK-LABEL: nexil.component @KeepUnaryInLoop
// CHECK:           nexil.while %go {
// CHECK-NEXT:        nexil.seq {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:        }
// CHECK:           nexil.if %go {
// CHECK-NEXT:        nexil.static_seq {
// CHECK-NEXT:          nexil.enable @S
// CHECK-NEXT:        }
// CHECK:           nexil.par {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:        nexil.seq {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK:           nexil.par {
// CHECK-NEXT:        nexil.enable @A
// CHECK-NEXT:        nexil.seq {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK:           nexil.static_par {
// CHECK-NEXT:        nexil.enable @S
// CHECK-NEXT:        nexil.static_seq {
// CHECK-NEXT:          nexil.enable @S
// CHECK-NEXT:        }
// CHECK-NEXT:      }
nexil.component @KeepUnary(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
  }
  nexil.control {
    nexil.seq {
      nexil.enable @A
    }
  }
}
nexil.component @KeepUnaryInLoop(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  nexil.wires {
    nexil.group @A {
      nexil.group_done %go : i1
    }
    nexil.static_group latency<1> @S {
    }
  }
  nexil.control {
    nexil.seq {
      "nexil.while"(%go) ({
        nexil.seq {
          nexil.enable @A
        }
      }) : (i1) -> ()
      "nexil.if"(%go) ({
        nexil.static_seq {
          nexil.enable @S
        }
      }, {
      }) : (i1) -> ()
      nexil.par {
        nexil.enable @A
        nexil.seq {
          nexil.enable @A
        }
      }
      nexil.par {
        nexil.seq {
          nexil.enable @A
        }
        nexil.seq {
          nexil.enable @A
        }
      }
      nexil.static_par {
        nexil.enable @S
        nexil.static_seq {
          nexil.enable @S
        }
      }
    }
  }
}
