// RUN: nexil-opt %s -canonicalize -split-input-file | FileCheck %s
// RUN: nexil-opt %s -split-input-file --pass-pipeline='builtin.module(canonicalize{top-down=false})' | FileCheck %s
// RUN: nexil-opt %s -canonicalize -split-input-file | nexil-opt -split-input-file -verify-diagnostics

// A branch may hold an invocation beside its one composition operator. What
// the operators of both branches share then runs before or after the
// invocation, and hoisting it out of the conditional would move it past the
// invocation: nothing moves.
// CHECK-LABEL: nexil.component @SeqBeforeInvoke
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.if %c {
// CHECK-NEXT:        nexil.seq {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.invoke @r(%r.in = %in) -> (i32)
// CHECK-NEXT:      } else {
// CHECK-NEXT:        nexil.seq {
// CHECK-NEXT:          nexil.enable @X
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.invoke @r(%r.in = %in) -> (i32)
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @SeqBeforeInvoke(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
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
    nexil.if %c {
      nexil.seq { nexil.enable @A nexil.enable @B }
      nexil.invoke @r(%r.in = %in) -> (i32)
    } else {
      nexil.seq { nexil.enable @X nexil.enable @B }
      nexil.invoke @r(%r.in = %in) -> (i32)
    }
  }
}

// -----

// The invocation runs first; the shared last enable stays after it.
// CHECK-LABEL: nexil.component @SeqAfterInvoke
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:          nexil.invoke @r(%r.in = %in) -> (i32)
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:          }
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.invoke @r(%r.in = %in) -> (i32)
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @X
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.enable @X
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @SeqAfterInvoke(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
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
    nexil.seq {
      nexil.if %c {
        nexil.invoke @r(%r.in = %in) -> (i32)
        nexil.seq { nexil.enable @A nexil.enable @B }
      } else {
        nexil.invoke @r(%r.in = %in) -> (i32)
        nexil.seq { nexil.enable @X nexil.enable @B }
      }
      nexil.enable @X
    }
  }
}

// -----

// A group that both parallel blocks enable runs before the invocation, not
// beside it.
// CHECK-LABEL: nexil.component @ParBeforeInvoke
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.if %c {
// CHECK-NEXT:        nexil.par {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.invoke @r(%r.in = %in) -> (i32)
// CHECK-NEXT:      } else {
// CHECK-NEXT:        nexil.par {
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:          nexil.enable @X
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.invoke @r(%r.in = %in) -> (i32)
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @ParBeforeInvoke(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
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
    nexil.if %c {
      nexil.par { nexil.enable @A nexil.enable @B }
      nexil.invoke @r(%r.in = %in) -> (i32)
    } else {
      nexil.par { nexil.enable @B nexil.enable @X }
      nexil.invoke @r(%r.in = %in) -> (i32)
    }
  }
}

// -----

// Only one branch holds an invocation: still nothing moves.
// CHECK-LABEL: nexil.component @OneBranchInvokes
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.if %c {
// CHECK-NEXT:        nexil.par {
// CHECK-NEXT:          nexil.enable @A
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:        }
// CHECK-NEXT:      } else {
// CHECK-NEXT:        nexil.invoke @r(%r.in = %in) -> (i32)
// CHECK-NEXT:        nexil.par {
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:          nexil.enable @X
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @OneBranchInvokes(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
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
    nexil.if %c {
      nexil.par { nexil.enable @A nexil.enable @B }
    } else {
      nexil.invoke @r(%r.in = %in) -> (i32)
      nexil.par { nexil.enable @B nexil.enable @X }
    }
  }
}

// -----

// Where each branch is one operator, hoisting is sound, also for a
// conditional that stands beside an invocation itself: the shared enables
// stay on the conditional's side of it.
// CHECK-LABEL: nexil.component @HoistInLoopBody
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.while %c {
// CHECK-NEXT:        nexil.invoke @r(%r.in = %in) -> (i32)
// CHECK-NEXT:        nexil.seq {
// CHECK-NEXT:          nexil.par {
// CHECK-NEXT:            nexil.if %c {
// CHECK-NEXT:              nexil.par {
// CHECK-NEXT:                nexil.enable @A
// CHECK-NEXT:              }
// CHECK-NEXT:            } else {
// CHECK-NEXT:              nexil.par {
// CHECK-NEXT:                nexil.enable @X
// CHECK-NEXT:              }
// CHECK-NEXT:            }
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @HoistInLoopBody(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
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
    nexil.while %c {
      nexil.invoke @r(%r.in = %in) -> (i32)
      nexil.seq {
        nexil.if %c {
          nexil.par { nexil.enable @A nexil.enable @B }
        } else {
          nexil.par { nexil.enable @B nexil.enable @X }
        }
      }
    }
  }
}

// -----

// A shared last enable of sole sequences moves after the conditional, into
// a new sequence, which stays before the invocation beside it.
// CHECK-LABEL: nexil.component @HoistBeforeInvoke
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.repeat 2 {
// CHECK-NEXT:        nexil.seq {
// CHECK-NEXT:          nexil.if %c {
// CHECK-NEXT:            nexil.seq {
// CHECK-NEXT:              nexil.enable @A
// CHECK-NEXT:            }
// CHECK-NEXT:          } else {
// CHECK-NEXT:            nexil.seq {
// CHECK-NEXT:              nexil.enable @X
// CHECK-NEXT:            }
// CHECK-NEXT:          }
// CHECK-NEXT:          nexil.enable @B
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.invoke @r(%r.in = %in) -> (i32)
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @HoistBeforeInvoke(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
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
    nexil.repeat 2 {
      nexil.if %c {
        nexil.seq { nexil.enable @A nexil.enable @B }
      } else {
        nexil.seq { nexil.enable @X nexil.enable @B }
      }
      nexil.invoke @r(%r.in = %in) -> (i32)
    }
  }
}

// -----

// A hoisted enable keeps what both branches' enables hold; enables of one
// group that differ in an attribute are not the same statement, and stay.
// CHECK-LABEL: nexil.component @HoistKeepsAttributes
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.par {
// CHECK-NEXT:          nexil.if %c {
// CHECK-NEXT:            nexil.par {
// CHECK-NEXT:              nexil.enable @B {compiledGroups = [@A]}
// CHECK-NEXT:            }
// CHECK-NEXT:          } else {
// CHECK-NEXT:            nexil.par {
// CHECK-NEXT:              nexil.enable @B
// CHECK-NEXT:            }
// CHECK-NEXT:          }
// CHECK-NEXT:          nexil.enable @A {compiledGroups = [@B], note = "kept"}
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @X
// CHECK-NEXT:            nexil.enable @A {note = "then"}
// CHECK-NEXT:          }
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.seq {
// CHECK-NEXT:            nexil.enable @B
// CHECK-NEXT:            nexil.enable @A
// CHECK-NEXT:          }
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.enable @X {note = "both"}
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @HoistKeepsAttributes(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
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
    nexil.seq {
      nexil.if %c {
        nexil.par {
          nexil.enable @A {compiledGroups = [@B], note = "kept"}
          nexil.enable @B {compiledGroups = [@A]}
        }
      } else {
        nexil.par {
          nexil.enable @B
          nexil.enable @A {compiledGroups = [@B], note = "kept"}
        }
      }
      nexil.if %c {
        nexil.seq { nexil.enable @X nexil.enable @A {note = "then"} nexil.enable @X {note = "both"} }
      } else {
        nexil.seq { nexil.enable @B nexil.enable @A nexil.enable @X {note = "both"} }
      }
    }
  }
}

// -----

// Static branches hold only static control, so no invocation stands beside
// their operator, and the static forms hoist in a loop body beside one. A
// dynamic conditional whose branches hold a static sequence beside an
// invocation is left alone.
// CHECK-LABEL: nexil.component @StaticBesideInvoke
// CHECK:         nexil.control {
// CHECK-NEXT:      nexil.seq {
// CHECK-NEXT:        nexil.while %c {
// CHECK-NEXT:          nexil.static_seq {
// CHECK-NEXT:            nexil.static_if %c {
// CHECK-NEXT:              nexil.static_seq {
// CHECK-NEXT:                nexil.enable @T
// CHECK-NEXT:              }
// CHECK-NEXT:            } else {
// CHECK-NEXT:              nexil.static_seq {
// CHECK-NEXT:                nexil.enable @U
// CHECK-NEXT:              }
// CHECK-NEXT:            }
// CHECK-NEXT:            nexil.enable @S
// CHECK-NEXT:            nexil.static_par {
// CHECK-NEXT:              nexil.static_if %c {
// CHECK-NEXT:                nexil.static_par {
// CHECK-NEXT:                  nexil.enable @T
// CHECK-NEXT:                }
// CHECK-NEXT:              } else {
// CHECK-NEXT:                nexil.static_par {
// CHECK-NEXT:                  nexil.enable @U
// CHECK-NEXT:                }
// CHECK-NEXT:              }
// CHECK-NEXT:              nexil.enable @V
// CHECK-NEXT:            }
// CHECK-NEXT:          }
// CHECK-NEXT:          nexil.invoke @r(%r.in = %in) -> (i32)
// CHECK-NEXT:        }
// CHECK-NEXT:        nexil.if %c {
// CHECK-NEXT:          nexil.static_seq {
// CHECK-NEXT:            nexil.enable @T
// CHECK-NEXT:            nexil.enable @S
// CHECK-NEXT:          }
// CHECK-NEXT:          nexil.invoke @r(%r.in = %in) -> (i32)
// CHECK-NEXT:        } else {
// CHECK-NEXT:          nexil.static_seq {
// CHECK-NEXT:            nexil.enable @U
// CHECK-NEXT:            nexil.enable @S
// CHECK-NEXT:          }
// CHECK-NEXT:          nexil.invoke @r(%r.in = %in) -> (i32)
// CHECK-NEXT:        }
// CHECK-NEXT:      }
// CHECK-NEXT:    }
nexil.component @StaticBesideInvoke(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}, %c: i1) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.static_group latency<1> @S {
    }
    nexil.static_group latency<1> @T {
    }
    nexil.static_group latency<1> @U {
    }
    nexil.static_group latency<1> @V {
    }
  }
  nexil.control {
    nexil.seq {
      nexil.while %c {
        nexil.static_seq {
          nexil.static_if %c {
            nexil.static_seq { nexil.enable @T nexil.enable @S }
          } else {
            nexil.static_seq { nexil.enable @U nexil.enable @S }
          }
          nexil.static_if %c {
            nexil.static_par { nexil.enable @T nexil.enable @V }
          } else {
            nexil.static_par { nexil.enable @V nexil.enable @U }
          }
        }
        nexil.invoke @r(%r.in = %in) -> (i32)
      }
      nexil.if %c {
        nexil.static_seq { nexil.enable @T nexil.enable @S }
        nexil.invoke @r(%r.in = %in) -> (i32)
      } else {
        nexil.static_seq { nexil.enable @U nexil.enable @S }
        nexil.invoke @r(%r.in = %in) -> (i32)
      }
    }
  }
}
