#!/usr/bin/env python3
"""Writes valid nexil designs of a given number of operations.

A design is a builtin module holding one external primitive, one
combinational component, a leaf component and a chain of components, the
last of which is the entry point. Every component of the chain has
registers, both memories, combinational and pipelined cells, constants, an
undefined cell and value, an instance of the component before it, an
instance of the combinational component and a primitive; a wires region with
a combinational condition group, plain groups of guarded assignments with go
and done holes, groups that write and read the memories and drive the other
cells, static groups with cycle references and continuous assignments; and a
control program that nests seq, par, if, while, repeat and invoke with their
static variants. The number of components grows with the requested size;
`--groups` sets how many plain groups (and so how much wiring and control)
each component has.

    bench/generate.py --ops 100000 -o design.mlir
    bench/generate.py --ops 100000 --generic -o design.generic.mlir
    bench/generate.py --emit-small DIR

`--generic` writes the same design in MLIR's generic form, as
`nexil-opt -mlir-print-op-generic` prints it (`--nexil-opt` names the tool).
`--emit-small DIR` writes a few small designs into DIR, for instance to seed
a fuzzer's corpus. Python standard library only.
"""

import argparse
import os
import subprocess
import sys

PORTS = ("(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> "
         "(%out: i32, %done: i1 {done})")
PORT_TYPES = "i32, i1, i1, i1, i32, i1"
REGISTERS = 4
STATIC_GROUPS = 3


class Writer:
    """Lines of text with their indentation and a count of operations."""

    def __init__(self):
        self.lines = []
        self.ops = 0
        self.depth = 0

    def op(self, text):
        """One operation on one line."""
        self.lines.append("  " * self.depth + text)
        self.ops += 1

    def open(self, text):
        """An operation whose region starts on this line."""
        self.op(text + " {")
        self.depth += 1

    def reopen(self, text):
        """The next region of the operation being written (`} else {`)."""
        self.lines.append("  " * (self.depth - 1) + text)

    def close(self, suffix=""):
        self.depth -= 1
        self.lines.append("  " * self.depth + "}" + suffix)

    def text(self):
        return "\n".join(self.lines) + "\n"


def external(w):
    w.op('hw.module.extern @Ext<WIDTH: i32>(in in : !hw.int<"WIDTH">, '
         'in go : i1 {nexil.go}, out out : !hw.int<"WIDTH">, '
         'out done : i1 {nexil.done})')


def comb_component(w):
    w.open("nexil.comb_component @Inc(%x: i32) -> (%y: i32)")
    w.op("%a.left, %a.right, %a.out = nexil.std_add @a : i32, i32, i32")
    w.op("%c1 = hw.constant 1 : i32")
    w.open("nexil.wires")
    w.op("nexil.assign %a.left = %x : i32")
    w.op("nexil.assign %a.right = %c1 : i32")
    w.op("nexil.assign %y = %a.out : i32")
    w.close()
    w.close()


def leaf_component(w):
    w.open(f"nexil.component @Leaf{PORTS}")
    w.open("nexil.wires")
    w.op("nexil.assign %out = %in : i32")
    w.op("nexil.assign %done = %go : i1")
    w.close()
    w.op("nexil.control {}")
    w.close()


def cells(w, sub):
    for i in range(REGISTERS):
        w.op(f"%r{i}.in, %r{i}.write_en, %r{i}.clk, %r{i}.reset, %r{i}.out, "
             f"%r{i}.done = nexil.register @r{i} : {PORT_TYPES}")
    w.op("%m.addr0, %m.write_data, %m.write_en, %m.clk, %m.read_data, "
         "%m.done = nexil.memory @m <[64] x 32> [6] : "
         "i6, i32, i1, i1, i32, i1")
    w.op("%sm.addr0, %sm.clk, %sm.reset, %sm.content_en, %sm.write_en, "
         "%sm.write_data, %sm.read_data, %sm.done = nexil.seq_mem @sm "
         "<[16] x 32> [4] : i4, i1, i1, i1, i1, i32, i32, i1")
    w.op("%add.left, %add.right, %add.out = nexil.std_add @add : "
         "i32, i32, i32")
    w.op("%lt.left, %lt.right, %lt.out = nexil.std_lt @lt : i32, i32, i1")
    w.op("%mux.cond, %mux.tru, %mux.fal, %mux.out = nexil.std_mux @mux : "
         "i1, i32, i32, i32")
    w.op("%sl.in, %sl.out = nexil.std_slice @sl : i32, i6")
    w.op("%pad.in, %pad.out = nexil.std_pad @pad : i4, i32")
    w.op("%mul.clk, %mul.reset, %mul.go, %mul.left, %mul.right, %mul.out, "
         "%mul.done = nexil.std_mult_pipe @mul : "
         "i1, i1, i1, i32, i32, i32, i1")
    w.op("%c1_i32 = nexil.constant @one <1 : i32> : i32")
    w.op("%c3_i4 = nexil.constant @three <3 : i4> : i4")
    w.op("%true = hw.constant true")
    w.op("%u.out = nexil.undefined @u : i32")
    w.op("%x = nexil.undef : i32")
    w.op(f"%sub.in, %sub.go, %sub.clk, %sub.reset, %sub.out, %sub.done = "
         f"nexil.instance @sub of @{sub} : {PORT_TYPES}")
    w.op("%inc.x, %inc.y = nexil.instance @inc of @Inc : i32, i32")
    w.op("%ext.in, %ext.go, %ext.out, %ext.done = nexil.primitive @ext of "
         "@Ext<WIDTH: i32 = 32> : i32, i1, i32, i1")


def group(w, name, assigns, done):
    """A plain group: its go hole, `assigns` as (dest, guard, source, type)
    and the done hole."""
    w.open(f"nexil.group @{name}")
    w.op(f"%{name}.go = nexil.group_go %go ? %true : i1")
    for dest, guard, source, type_ in assigns:
        guard = f"%{name}.go" if guard == "go" else guard
        guarded = f"{guard} ? " if guard else ""
        w.op(f"nexil.assign {dest} = {guarded}{source} : {type_}")
    w.op(f"nexil.group_done {done} : i1")
    w.close()


def wires(w, groups):
    w.open("nexil.wires")
    w.open("nexil.comb_group @cond")
    w.op("nexil.assign %lt.left = %r0.out : i32")
    w.op("nexil.assign %lt.right = %in : i32")
    w.close()
    for j in range(groups):
        r = f"%r{j % REGISTERS}"
        src = f"%r{(j + 1) % REGISTERS}.out"
        group(w, f"g{j}", [
            ("%add.left", None, src, "i32"),
            ("%add.right", "%lt.out", "%c1_i32", "i32"),
            (f"{r}.in", "go", "%add.out", "i32"),
            (f"{r}.write_en", "go", "%true", "i1"),
        ], f"%go ? {r}.done")
    group(w, "write", [
        ("%sl.in", None, "%r1.out", "i32"),
        ("%m.addr0", None, "%sl.out", "i6"),
        ("%m.write_data", "go", "%r0.out", "i32"),
        ("%m.write_en", "go", "%true", "i1"),
    ], "%m.done")
    group(w, "read", [
        ("%sl.in", None, "%r1.out", "i32"),
        ("%m.addr0", None, "%sl.out", "i6"),
        ("%r2.in", None, "%m.read_data", "i32"),
        ("%r2.write_en", "go", "%true", "i1"),
    ], "%r2.done")
    group(w, "select", [
        ("%mux.cond", None, "%lt.out", "i1"),
        ("%mux.tru", None, "%r0.out", "i32"),
        ("%mux.fal", None, "%u.out", "i32"),
        ("%r3.in", None, "%mux.out", "i32"),
        ("%r3.write_en", "go", "%true", "i1"),
    ], "%r3.done")
    group(w, "mult", [
        ("%mul.left", None, "%r0.out", "i32"),
        ("%mul.right", None, "%r1.out", "i32"),
        ("%mul.go", "go", "%true", "i1"),
    ], "%mul.done")
    group(w, "store", [
        ("%sm.addr0", None, "%c3_i4", "i4"),
        ("%sm.content_en", "go", "%true", "i1"),
        ("%sm.write_en", "go", "%true", "i1"),
        ("%sm.write_data", None, "%r0.out", "i32"),
    ], "%sm.done")
    group(w, "call", [
        ("%sub.in", None, "%inc.y", "i32"),
        ("%sub.go", "go", "%true", "i1"),
        ("%ext.in", None, "%sub.out", "i32"),
        ("%ext.go", "go", "%sub.done", "i1"),
    ], "%ext.done")
    for s in range(STATIC_GROUPS):
        w.open(f"nexil.static_group latency<{s + 2}> @s{s}")
        w.op("%first = nexil.cycle 0")
        w.op(f"%span = nexil.cycle [0:{s + 1}]")
        w.op(f"nexil.assign %r{s}.in = %first ? %in : i32")
        w.op(f"nexil.assign %r{s}.write_en = %span ? %true : i1")
        w.close()
    w.op("nexil.assign %inc.x = %r3.out : i32")
    w.op("nexil.assign %pad.in = %c3_i4 : i4")
    w.op("nexil.assign %out = %lt.out ? %r0.out : i32")
    w.op("nexil.assign %done = %r0.done : i1")
    w.close()


def static_program(w):
    w.open("nexil.static_seq")
    w.op("nexil.enable @s0")
    w.open("nexil.static_par")
    w.op("nexil.enable @s1")
    w.op("nexil.enable @s2")
    w.close()
    w.open("nexil.static_if %lt.out")
    w.op("nexil.enable @s0")
    w.reopen("} else {")
    w.op("nexil.enable @s1")
    w.close()
    w.open("nexil.static_repeat 2")
    w.op("nexil.enable @s2")
    w.close()
    w.close()


def control(w, groups):
    """The program: the fixed groups and then the plain groups in turn in
    each kind of statement."""
    w.open("nexil.control")
    w.open("nexil.seq")
    w.open("nexil.par")
    w.op("nexil.enable @write")
    w.op("nexil.enable @mult")
    w.op("nexil.enable @store")
    w.close()
    w.open("nexil.if %lt.out with @cond")
    w.op("nexil.enable @read")
    w.reopen("} else {")
    w.op("nexil.enable @select")
    w.close()
    w.op("nexil.enable @call")
    w.op("nexil.invoke @r0(%r0.in = %in) -> (i32)")
    w.op("nexil.invoke @sub(%sub.in = %r1.out, %out = %sub.out) -> (i32, i32)")
    w.op("nexil.invoke @ext(%ext.in = %r2.out) -> (i32)")
    w.op("nexil.invoke @mul(%mul.left = %r0.out, %mul.right = %r1.out) -> "
         "(i32, i32)")
    static_program(w)
    names = [f"g{j}" for j in range(groups)]
    for k in range(0, len(names), 5):
        chunk = names[k:k + 5]
        kind = (k // 5) % 4
        if kind == 0:
            # A sequence in a sequence: the canonicalizer inlines it.
            w.open("nexil.seq")
            for name in chunk:
                w.op(f"nexil.enable @{name}")
            w.close()
        elif kind == 1:
            w.open("nexil.par")
            for name in chunk:
                w.op(f"nexil.enable @{name}")
            w.close()
        elif kind == 2:
            w.open("nexil.while %lt.out with @cond")
            w.open("nexil.seq")
            for name in chunk:
                w.op(f"nexil.enable @{name}")
            w.close()
            w.close()
        else:
            w.open("nexil.repeat 3")
            w.open("nexil.par")
            for name in chunk:
                w.op(f"nexil.enable @{name}")
            w.close()
            w.close()
    w.close()
    w.close()


def component(w, name, sub, groups):
    w.open(f"nexil.component @{name}{PORTS}")
    cells(w, sub)
    wires(w, groups)
    control(w, groups)
    w.close()


def design(num_components, groups):
    """The text of a design with `num_components` components of the chain
    and its number of operations."""
    w = Writer()
    w.lines.append('module attributes {nexil.entrypoint = "main"} {')
    w.ops += 1
    w.depth = 1
    external(w)
    comb_component(w)
    leaf_component(w)
    for k in range(num_components):
        name = "main" if k == num_components - 1 else f"C{k}"
        sub = "Leaf" if k == 0 else f"C{k - 1}"
        component(w, name, sub, groups)
    w.depth = 0
    w.lines.append("}")
    return w.text(), w.ops


def components_for(num_ops, groups):
    """The number of components that brings the design nearest `num_ops`
    operations (at least one)."""
    _, one = design(1, groups)
    _, two = design(2, groups)
    per, fixed = two - one, 2 * one - two
    return max(1, round((num_ops - fixed) / per))


def to_generic(nexil_opt, text):
    result = subprocess.run([nexil_opt, "-mlir-print-op-generic", "-"],
                            input=text, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"nexil-opt rejected the design:\n{result.stderr[:4000]}")
    return result.stdout


SMALL = [
    ("one-component", 1, 1),
    ("two-components", 2, 2),
    ("three-components", 3, 5),
    ("wide-program", 1, 20),
]


def emit_small(directory):
    os.makedirs(directory, exist_ok=True)
    for name, num_components, groups in SMALL:
        text, _ = design(num_components, groups)
        with open(os.path.join(directory, f"{name}.mlir"), "w") as f:
            f.write(text)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ops", type=int, default=10000,
                        help="operations to aim for (default 10000)")
    parser.add_argument("--groups", type=int, default=8,
                        help="plain groups per component (default 8)")
    parser.add_argument("--generic", action="store_true",
                        help="write the generic form")
    parser.add_argument("--nexil-opt",
                        default=os.path.join(root, "build", "bin", "nexil-opt"))
    parser.add_argument("--emit-small", metavar="DIR",
                        help="write a few small designs into DIR and stop")
    parser.add_argument("-o", "--output", default="-")
    args = parser.parse_args()

    if args.emit_small:
        emit_small(args.emit_small)
        return
    text, ops = design(components_for(args.ops, args.groups), args.groups)
    if args.generic:
        text = to_generic(args.nexil_opt, text)
    if args.output == "-":
        sys.stdout.write(text)
    else:
        with open(args.output, "w") as f:
            f.write(text)
    print(f"{ops} operations", file=sys.stderr)


if __name__ == "__main__":
    main()
