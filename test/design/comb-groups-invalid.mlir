// RUN: nexil-opt %s -allow-unregistered-dialect -split-input-file -verify-diagnostics

// Every message lands on the comb group, not on the assignment. Each group is
// the condition group of a conditional.

// Writing a register is a store; the group drives write_en too, as a
// write must.
nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i8, i1, i1, i1, i8, i1
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
  nexil.wires {
    // expected-error @below {{'nexil.comb_group' op with register: "r" is conducting a memory store. This is not combinational.}}
    nexil.comb_group @cond {
      nexil.assign %r.in = %in : i8
      nexil.assign %r.write_en = %go : i1
      nexil.assign %lt.left = %in : i8
      nexil.assign %lt.right = %in : i8
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    "nexil.if"(%lt.out) <{groupName = @cond}> ({
    ^bb0:
    }, {
    }) : (i1) -> ()
  }
}

// -----

// Reading any register port but out is reported the same way.
nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i8, %flag: i1, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i8, i1, i1, i1, i8, i1
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
  nexil.wires {
    // expected-error @below {{'nexil.comb_group' op with register: "r" is conducting a memory store. This is not combinational.}}
    nexil.comb_group @cond {
      nexil.assign %out = %r.out : i8
      nexil.assign %flag = %r.done : i1
      nexil.assign %lt.left = %in : i8
      nexil.assign %lt.right = %in : i8
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    "nexil.if"(%lt.out) <{groupName = @cond}> ({
    ^bb0:
    }, {
    }) : (i1) -> ()
  }
}

// -----

// The address of a memory passes; its write_en does not.
nexil.component @Main(%in: i8, %a: i4, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[16] x 8> [4] : i4, i8, i1, i1, i8, i1
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
  nexil.wires {
    // expected-error @below {{'nexil.comb_group' op with memory: "m" is conducting a memory store. This is not combinational.}}
    nexil.comb_group @cond {
      nexil.assign %m.addr0 = %a : i4
      nexil.assign %m.write_data = %in : i8
      nexil.assign %m.write_en = %go : i1
      nexil.assign %lt.left = %in : i8
      nexil.assign %lt.right = %in : i8
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    "nexil.if"(%lt.out) <{groupName = @cond}> ({
    ^bb0:
    }, {
    }) : (i1) -> ()
  }
}

// -----

// A constant carries no Combinational trait: its port is named as the
// printer names it in the component.
nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %c = nexil.constant @c <5 : i8> : i8
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
  nexil.wires {
    // expected-error @below {{'nexil.comb_group' op with port: %c5_i8. This operation is not combinational.}}
    nexil.comb_group @cond {
      nexil.assign %lt.left = %c : i8
      nexil.assign %lt.left = %in : i8
      nexil.assign %lt.right = %in : i8
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    "nexil.if"(%lt.out) <{groupName = @cond}> ({
    ^bb0:
    }, {
    }) : (i1) -> ()
  }
}

// -----

// When both sides fail, the destination is reported.
nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %u.out = nexil.undefined @u : i8
  %c = nexil.constant @c <5 : i8> : i8
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
  nexil.wires {
    // expected-error @below {{'nexil.comb_group' op with port: %u.out. This operation is not combinational.}}
    nexil.comb_group @cond {
      nexil.assign %u.out = %c : i8
      nexil.assign %lt.left = %in : i8
      nexil.assign %lt.right = %in : i8
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    "nexil.if"(%lt.out) <{groupName = @cond}> ({
    ^bb0:
    }, {
    }) : (i1) -> ()
  }
}

// -----

nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i8, %done: i1 {done}) {
  %s.addr0, %s.clk, %s.reset, %s.content_en, %s.write_en, %s.write_data, %s.read_data, %s.done = nexil.seq_mem @s <[16] x 8> [4] : i4, i1, i1, i1, i1, i8, i8, i1
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
  nexil.wires {
    // expected-error @below {{'nexil.comb_group' op with port: %s.read_data. This operation is not combinational.}}
    nexil.comb_group @cond {
      nexil.assign %out = %s.read_data : i8
      nexil.assign %lt.left = %in : i8
      nexil.assign %lt.right = %in : i8
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    "nexil.if"(%lt.out) <{groupName = @cond}> ({
    ^bb0:
    }, {
    }) : (i1) -> ()
  }
}

// -----

nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i8, %done: i1 {done}) {
  %p.clk, %p.reset, %p.go, %p.left, %p.right, %p.out, %p.done = nexil.std_mult_pipe @p : i1, i1, i1, i8, i8, i8, i1
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
  nexil.wires {
    // expected-error @below {{'nexil.comb_group' op with port: %p.out. This operation is not combinational.}}
    nexil.comb_group @cond {
      nexil.assign %out = %p.out : i8
      nexil.assign %lt.left = %in : i8
      nexil.assign %lt.right = %in : i8
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    "nexil.if"(%lt.out) <{groupName = @cond}> ({
    ^bb0:
    }, {
    }) : (i1) -> ()
  }
}

// -----

nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i8, %done: i1 {done}) {
  %0 = nexil.undef : i8
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
  nexil.wires {
    // expected-error @below {{'nexil.comb_group' op with port: %0. This operation is not combinational.}}
    nexil.comb_group @cond {
      nexil.assign %out = %0 : i8
      nexil.assign %lt.left = %in : i8
      nexil.assign %lt.right = %in : i8
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    "nexil.if"(%lt.out) <{groupName = @cond}> ({
    ^bb0:
    }, {
    }) : (i1) -> ()
  }
}

// -----

// Values of dialects other than comb and hw are not combinational.
nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i8, %done: i1 {done}) {
  %0 = "test.value"() : () -> i8
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
  nexil.wires {
    // expected-error @below {{'nexil.comb_group' op with port: %0. This operation is not combinational.}}
    nexil.comb_group @cond {
      nexil.assign %out = %0 : i8
      nexil.assign %lt.left = %in : i8
      nexil.assign %lt.right = %in : i8
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    "nexil.if"(%lt.out) <{groupName = @cond}> ({
    ^bb0:
    }, {
    }) : (i1) -> ()
  }
}

// -----

// A primitive is not combinational, whatever the module.
hw.module.extern @Ext(in a : i8, out b : i8)
nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
  %e.a, %e.b = nexil.primitive @e of @Ext : i8, i8
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
  nexil.wires {
    // expected-error @below {{'nexil.comb_group' op with port: %e.a. This operation is not combinational.}}
    nexil.comb_group @cond {
      nexil.assign %e.a = %in : i8
      nexil.assign %lt.left = %in : i8
      nexil.assign %lt.right = %in : i8
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    "nexil.if"(%lt.out) <{groupName = @cond}> ({
    ^bb0:
    }, {
    }) : (i1) -> ()
  }
}

// -----

// The combinational floating-point conversions pass; the other floating-point
// cells do not.
nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i8, %done: i1 {done}) {
  %f.clk, %f.reset, %f.go, %f.control, %f.subOp, %f.left, %f.right, %f.roundingMode, %f.out, %f.exceptionalFlags, %f.done = nexil.ieee754.add @f : i1, i1, i1, i1, i1, i8, i8, i3, i8, i5, i1
  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i8, i8, i1
  nexil.wires {
    // expected-error @below {{'nexil.comb_group' op with port: %f.out. This operation is not combinational.}}
    nexil.comb_group @cond {
      nexil.assign %out = %f.out : i8
      nexil.assign %lt.left = %in : i8
      nexil.assign %lt.right = %in : i8
    }
    nexil.assign %done = %go : i1
  }
  nexil.control {
    "nexil.if"(%lt.out) <{groupName = @cond}> ({
    ^bb0:
    }, {
    }) : (i1) -> ()
  }
}
