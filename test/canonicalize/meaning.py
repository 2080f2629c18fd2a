#!/usr/bin/env python3
"""Canonicalization keeps the meaning of random control programs.

Generates seeded random components that verify, canonicalizes them with
nexil-opt top-down and bottom-up (requiring the driver to converge), verifies
each output again, requires that canonicalizing it again changes nothing,
and compares the possible executions of each output's control program with
the input's.

The meaning of a control program is its set of executions: each enable and
each invocation is a start and an end event; a sequence (and any body that
is not a composition operator) concatenates its statements' executions, a
parallel block interleaves them, a conditional takes either branch, a loop
runs its body 0, 1 or 2 times, a repetition its count of times. The model
holds a bounded number of executions; a program with more is still checked
for convergence, verification and the fixpoint, and counted as too big.

Besides the mixed programs, each seed has nests that canonicalization
rewrites level by level, up to --levels deep: statements that empty out,
conditionals whose shared enable is hoisted one level at a time (through
parallel blocks or, trailing, through sequences), and composition operators
that collapse.

  meaning.py --opt nexil-opt --seed 1 --count 360
  meaning.py --opt nexil-opt --seed 3 --seed 4 --count 2000 --depth 6
  meaning.py --opt nexil-opt --seed 5 --count 2000 --depth 16 --nests 500
  meaning.py --opt nexil-opt --seed 7 --show 123     # program 123 of seed 7
  meaning.py --opt nexil-opt --seed 7 --show-nest 12 # nest 12 of seed 7
  meaning.py --opt nexil-opt --seed 7 --show-nest 12 --shrink
                                   # the smallest program that fails alike
  meaning.py --opt nexil-opt --seed 1 --no-beside    # no invocation beside
                                                     # a control-flow operation

Prints per seed how many programs lost each pattern's match to
canonicalization (the pattern fired) and the failures; exits 1 on any
failure, and with --require-coverage also when some pattern never fired.
"""

import argparse
import concurrent.futures
import itertools
import math
import random
import re
import subprocess
import sys
import time

# Mixed programs are drawn again until their executions have at most
# MAX_EVENTS events. The model refuses (TooBig) before a set holds more than
# MAX_EXECUTIONS executions or one of more than MODEL_EVENTS events, before
# it keeps more than MAX_KEPT events for one program (some tens of MB), and
# before it tries more than MAX_WORK interleavings for one program.
MAX_EVENTS = 24
MODEL_EVENTS = 96
MAX_EXECUTIONS = 20000
MAX_KEPT = 10 * MAX_EXECUTIONS * MAX_EVENTS
MAX_WORK = 10 * MAX_EXECUTIONS
# Above every count that bound() is compared with.
SATURATED = 100 * MAX_EXECUTIONS

PLAIN = ["A", "B", "C", "D", "E"]
# Groups named after a static one (S3, T0) are static too.
STATIC = ["S", "T", "U"]
CELLS = ["r0", "r1", "sub"]
COMPOSITIONS = ("seq", "par", "sseq", "spar")

# A node is a tuple: ("en", group), ("inv", cell), (kind, children) for a
# composition operator, ("if"/"sif", condition, then, else-or-None),
# ("while", condition, body), ("rep"/"srep", count, body); bodies and
# children are tuples of nodes.

SYNTAX = {"seq": "nexil.seq", "par": "nexil.par", "sseq": "nexil.static_seq",
          "spar": "nexil.static_par", "if": "nexil.if",
          "sif": "nexil.static_if", "while": "nexil.while",
          "rep": "nexil.repeat", "srep": "nexil.static_repeat"}
KIND_OF = {v: k for k, v in SYNTAX.items()}
INVOKE = {"r0": "nexil.invoke @r0(%r0.in = %in) -> (i32)",
          "r1": "nexil.invoke @r1(%r1.in = %in) -> (i32)",
          "sub": "nexil.invoke @sub(%sub.in = %in) -> (i32)"}


class TooBig(Exception):
    pass


def bound(nodes):
    """Upper bounds of the length and the number of the executions of a
    body, cheap enough to reject a program before modelling it; both
    saturate above the limits."""
    length, count = 0, 1
    for node in nodes:
        kind = node[0]
        if kind in ("en", "inv"):
            n, c = 2, 1
        elif kind in ("seq", "sseq"):
            n, c = bound(node[1])
        elif kind in ("par", "spar"):
            n, c = 0, 1
            for child in node[1]:
                cn, cc = bound((child,))
                n = min(n + cn, MODEL_EVENTS + 1)
                c = min(c * cc * math.comb(n, min(cn, n)), SATURATED)
        elif kind in ("if", "sif"):
            tn, tc = bound(node[2])
            en, ec = bound(node[3] or ())
            n, c = max(tn, en), tc + ec
        elif kind == "while":
            bn, bc = bound(node[2])
            n, c = 2 * bn, 1 + bc + bc * bc
        elif node[1] == 0:
            n, c = 0, 1
        else:
            bn, bc = bound(node[2])
            n, c = node[1] * bn, bc ** node[1]
        length = min(length + n, MODEL_EVENTS + 1)
        count = min(count * c, SATURATED)
    return length, count


# ---------------------------------------------------------------------------
# Reference model
# ---------------------------------------------------------------------------

class Model:
    """The executions of bodies, within the limits above."""

    def __init__(self):
        self.memo = {}
        self.kept = 0
        self.work = 0

    def keep(self, result):
        self.kept += sum(map(len, result))
        if len(result) > MAX_EXECUTIONS or self.kept > MAX_KEPT:
            raise TooBig()
        return frozenset(result)

    def add(self, result, execution):
        result.add(execution)
        if len(result) > MAX_EXECUTIONS:
            raise TooBig()

    def concat(self, sets):
        result = frozenset([()])
        for s in sets:
            if len(s) == 1 and () in s:
                continue
            if longest(result) + longest(s) > MODEL_EVENTS:
                raise TooBig()
            nxt = set()
            for x in result:
                for y in s:
                    self.add(nxt, x + y)
            result = self.keep(nxt)
        return result

    def parallel(self, sets):
        result = frozenset([()])
        for s in sets:
            if longest(result) + longest(s) > MODEL_EVENTS:
                raise TooBig()
            nxt = set()
            for x in result:
                for y in s:
                    for z in interleavings(x, y):
                        self.work += 1
                        if self.work > MAX_WORK:
                            raise TooBig()
                        self.add(nxt, z)
            result = self.keep(nxt)
        return result

    def body(self, nodes):
        return self.concat([self.run(n) for n in nodes])

    def run(self, node):
        found = self.memo.get(node)
        if found is not None:
            return found
        kind = node[0]
        if kind == "en":
            found = frozenset([(node[1] + "<", node[1] + ">")])
        elif kind == "inv":
            found = frozenset([("!" + node[1] + "<", "!" + node[1] + ">")])
        elif kind in ("seq", "sseq"):
            found = self.body(node[1])
        elif kind in ("par", "spar"):
            found = self.parallel([self.run(n) for n in node[1]])
        elif kind in ("if", "sif"):
            other = self.body(node[3]) if node[3] is not None else {()}
            found = self.keep(self.body(node[2]) | other)
        elif kind == "while":
            once = self.body(node[2])
            found = self.keep({()} | once | self.concat([once, once]))
        elif kind in ("rep", "srep"):
            # Zero times does nothing, whatever the body would do.
            found = (self.concat([self.body(node[2])] * node[1]) if node[1]
                     else frozenset([()]))
        else:
            raise ValueError(kind)
        self.memo[node] = found
        return found


def longest(executions):
    return max(map(len, executions))


def interleavings(x, y):
    """The interleavings of the executions x and y, one at a time."""
    n = len(x) + len(y)
    for places in itertools.combinations(range(n), len(x)):
        merged, i, j = [], 0, 0
        for k in range(n):
            if i < len(places) and places[i] == k:
                merged.append(x[i])
                i += 1
            else:
                merged.append(y[j])
                j += 1
        yield tuple(merged)


# ---------------------------------------------------------------------------
# Generator
# ---------------------------------------------------------------------------

class Generator:
    """Random verifying control programs; `beside` lets invocations stand
    beside the control-flow operation of a body that is not a composition
    operator."""

    def __init__(self, rng, beside):
        self.rng = rng
        self.beside = beside

    def chance(self, p):
        return self.rng.random() < p

    def enable(self, static):
        pool = STATIC if static else PLAIN + STATIC[:1]
        return ("en", self.rng.choice(pool))

    def invoke(self):
        return ("inv", self.rng.choice(CELLS))

    def condition(self, static):
        if static:
            return self.rng.choice(["%c", "%lt.out"])
        return self.rng.choice(["%c", "%lt.out with @cond", "%lt.out"])

    def leaf(self, static):
        if not static and self.chance(0.25):
            return self.invoke()
        return self.enable(static)

    def statement(self, depth, static):
        if depth <= 0 or self.chance(0.3):
            return self.leaf(static)
        return self.control_flow(depth, static)

    def control_flow(self, depth, static):
        if static:
            kinds = [("sseq", 3), ("spar", 3), ("sif", 2), ("srep", 1)]
        else:
            kinds = [("seq", 4), ("par", 4), ("sseq", 1), ("spar", 1),
                     ("if", 4), ("sif", 1.5), ("while", 1), ("rep", 1.5),
                     ("srep", 0.7)]
        kind = self.rng.choices([k for k, _ in kinds],
                                [w for _, w in kinds])[0]
        if kind in COMPOSITIONS:
            return self.composition(kind, depth)
        if kind in ("if", "sif"):
            return self.conditional(kind, depth)
        inner = static or kind == "srep"
        body = () if self.chance(0.15) else self.body(depth, inner)
        if kind == "while":
            return ("while", self.condition(False), body)
        return (kind, self.rng.choice([0, 0, 1, 2, 3]), body)

    def composition(self, kind, depth, count=None, repeated=False):
        static = kind in ("sseq", "spar")
        if count is None:
            count = 0 if self.chance(0.1) else self.rng.randint(1, 3)
        children = []
        for _ in range(count):
            roll = self.rng.random()
            if roll < 0.15 and depth > 1:
                # Nested in its own kind: the collapse patterns.
                children.append(self.composition(kind, depth - 1))
            elif roll < 0.25:
                # One enable in a composition: the unary collapse.
                wrapper = self.rng.choice(
                    ["sseq", "spar"] if static else list(COMPOSITIONS))
                children.append(
                    (wrapper, (self.enable(wrapper in ("sseq", "spar")),)))
            else:
                children.append(self.statement(depth - 1, static))
        if kind in ("par", "spar"):
            if repeated or depth > 1 and self.chance(0.2):
                # Nested blocks of its kind that enable one group twice.
                shared = self.enable(static)
                for _ in range(2):
                    children.append((kind, tuple(self.unique_enables(
                        kind, [shared, self.leaf(static)]))))
            children = self.unique_enables(kind, children)
        return (kind, tuple(children))

    def unique_enables(self, kind, children):
        """Keeps a parallel block from enabling a group twice directly: a
        repeated enable goes into a composition operator of its own."""
        wrapper = "sseq" if kind == "spar" else self.rng.choice(["seq", "par"])
        seen, result = set(), []
        for child in children:
            if child[0] == "en":
                if child[1] in seen:
                    child = (wrapper, (child,))
                seen.add(child[1] if child[0] == "en" else None)
            result.append(child)
        return result

    def body(self, depth, static, flow=None, shape=None):
        """A body that is not a composition operator: nothing, one enable,
        or at most one control-flow operation with invocations beside it."""
        roll = self.rng.random()
        shapes = ["after", "after", "before", "both"]
        if flow is None:
            shapes.append("invocations")
            if roll < 0.12:
                return ()
            if roll < 0.18:
                # Something that goes whole: its conditional's branch empties.
                return ((self.rng.choice(["sseq", "spar"] if static else
                                         list(COMPOSITIONS)), ()),)
            if roll < 0.3:
                return (self.enable(static),)
            flow = self.control_flow(depth - 1, static)
        if static or not self.beside:
            shape = "only"
        elif shape is None:
            shape = "only" if self.chance(0.4) else self.rng.choice(shapes)
        if shape == "only":
            return (flow,)
        if shape == "after":
            return (flow, self.invoke())
        if shape == "before":
            return (self.invoke(), flow)
        if shape == "both":
            return (self.invoke(), flow, self.invoke())
        return (self.invoke(),) * self.rng.randint(1, 2)

    def conditional(self, kind, depth, heads=None, shape=None):
        """A conditional; with `heads`, one whose branches begin with
        composition operators of that kind that share enables, and stand
        in the branches as `shape` says."""
        static = kind == "sif"
        cond = self.condition(static)
        if heads is None:
            if self.chance(0.08):
                return (kind, cond, (), None)
            if self.chance(0.5):
                heads = self.rng.choice(
                    ["sseq", "spar"] if static else ["seq", "par"] * 3 +
                    ["sseq"])
        if heads is not None:
            first, second = self.common_heads(heads, depth)
            then = self.body(depth, static, first, shape)
            other = self.body(depth, static, second, shape)
            return (kind, cond, then, other)
        then = self.body(depth, static)
        other = self.body(depth, static) if self.chance(0.6) else None
        # An else block is either absent or holds something.
        return (kind, cond, then, other or None)

    def common_heads(self, kind, depth):
        """Two composition operators of `kind` that share enables, at the
        end for sequences: the common-tail patterns."""
        pool = STATIC if kind in ("sseq", "spar") else PLAIN
        common = [("en", g) for g in
                  self.rng.sample(pool, self.rng.randint(1, 2))]
        heads = []
        for _ in range(2):
            own = [self.statement(depth - 2, kind in ("sseq", "spar"))
                   for _ in range(self.rng.randint(0, 2))]
            if kind in ("seq", "sseq"):
                tail = list(common)
                if self.chance(0.3):
                    # The tail through a nested sequence.
                    tail = [tail[0], (kind, tuple(tail[1:]))]
                if self.chance(0.2):
                    # Something after the tail, which must stay last.
                    tail.append(self.leaf(kind == "sseq"))
                children = own + tail
            else:
                children = own + list(common)
                self.rng.shuffle(children)
                children = self.unique_enables(kind, children)
            heads.append((kind, tuple(children)))
        return heads

    def emptied(self):
        """A statement that goes whole, or a conditional whose else branch
        does."""
        kind = self.rng.choice(["rep", "srep", "if", "sif", "while"])
        if kind in ("rep", "srep"):
            return (kind, self.rng.randint(1, 3), ())
        if kind == "while":
            return (kind, self.condition(False), ())
        static = kind == "sif"
        nothing = self.rng.choice(["sseq", "spar"] if static else
                                  list(COMPOSITIONS))
        return (kind, self.condition(static), (self.enable(static),),
                ((nothing, ()),))

    def focused(self, focus, depth):
        """A statement that the pattern named by `focus` matches."""
        if focus in ("par", "spar"):
            return self.composition(focus, depth, repeated=True)
        if focus == "empties":
            return ("seq", tuple(self.emptied() for _ in range(3)))
        kind, heads, shape = focus.split()
        if shape == "any":
            shape = None
        elif shape == "beside":
            shape = self.rng.choice(["after", "after", "both"])
        return self.conditional(kind, depth, heads, shape)

    def program(self, depth, focus=None):
        if focus:
            node = self.focused(focus, depth)
            if self.chance(0.5):
                return self.body(depth, False, node)
            others = [self.statement(depth - 1, False)
                      for _ in range(self.rng.randint(0, 2))]
            others.insert(self.rng.randint(0, len(others)), node)
            kind = self.rng.choice(["seq", "par"])
            if kind == "par":
                others = self.unique_enables(kind, others)
            return (self.body(depth, False, (kind, tuple(others))))
        roll = self.rng.random()
        if roll < 0.5:
            return self.body(depth, False,
                             self.composition(self.rng.choice(["seq", "par"]),
                                              depth))
        return self.body(depth, False)


class Nests(Generator):
    """Programs that canonicalization rewrites level by level, half of
    `levels` to `levels` deep: nests that empty out, chains of conditionals
    whose innermost branches share an enable that goes up one level per
    hoist, and chains of composition operators that collapse."""

    FAMILIES = ("empties", "hoist par", "hoist seq", "collapse")

    def program(self, levels):
        family = self.rng.choice(self.FAMILIES)
        levels = max(levels, 1)
        n = self.rng.randint((levels + 1) // 2, levels)
        static = self.chance(0.15)
        if family == "empties":
            node = self.empties(n, static)
        elif family == "collapse":
            node = self.collapse(n, static)
        else:
            node = self.hoist(n, static, family == "hoist par")
        return self.context(node)

    def context(self, node):
        """Where the nest stands: alone, in a sequence or a parallel block
        beside an enable, or in a conditional's branch."""
        where = self.rng.choice(["alone", "after", "before", "par", "if"])
        if where == "alone":
            return (node,)
        if where == "if":
            return (("if", self.condition(False), (node,),
                     (self.enable(False),) if self.chance(0.5) else None),)
        beside = self.enable(False)
        if where == "par":
            return (("par", (beside, node)),)
        return (("seq", (beside, node) if where == "after" else
                 (node, beside)),)

    def empties(self, levels, static):
        """A nest of statements that each go once the one inside is gone;
        a conditional in it may keep its then branch and lose its else."""
        seq, rep = ("sseq", "srep") if static else ("seq", "rep")
        inner = self.rng.choice([
            (), (), ((rep, 0, (self.enable(static),)),),
            ((self.rng.choice(["sseq", "spar"] if static else COMPOSITIONS),
              ()),)])
        if static:
            kinds = ["sseq", "spar", "sif", "srep", "sif else"]
        else:
            kinds = ["seq", "par", "if", "while", "rep", "if else"]
        for _ in range(levels):
            kind = self.rng.choice(kinds)
            cond = self.condition(static)
            if kind in COMPOSITIONS:
                node = (kind, inner)
            elif kind.endswith(" else"):
                then = (self.enable(static),) if self.chance(0.5) else ()
                node = (kind.split()[0], cond, then, inner or ((seq, ()),))
            elif kind in ("if", "sif"):
                # Both branches alike, while the nest stays small.
                both = inner and self.chance(0.3) and \
                    sum(1 for _ in walk_body(inner)) < 40
                node = (kind, cond, inner, inner if both else None)
            elif kind == "while":
                node = (kind, cond, inner)
            else:
                node = (kind, self.rng.choice([0, 1, 2, 2, 3]), inner)
            inner = (node,)
        return inner[0]

    def collapse(self, levels, static):
        """Composition operators nested `levels` deep, each holding the one
        below and perhaps an enable; the innermost levels static, all of
        them when `static`."""
        fixed = levels if static else (
            self.rng.randint(0, levels) if self.chance(0.3) else 0)
        node = self.enable(fixed > 0)
        if not fixed and self.chance(0.3):
            # One statement that no composition operator collapses into.
            node = self.rng.choice([
                ("if", self.condition(False), (node,), None),
                ("rep", 2, (node,))])
        for level in range(levels):
            kinds = ["sseq", "spar"] if level < fixed else ["seq", "par"]
            kind = self.rng.choice(kinds)
            children = [node]
            if self.chance(0.3):
                children.insert(self.rng.randint(0, 1),
                                self.enable(level < fixed))
            if kind in ("par", "spar"):
                children = self.unique_enables(kind, children)
            node = (kind, tuple(children))
        return node

    def hoist(self, levels, static, parallel):
        """A conditional whose branches share an enable, in a chain of
        conditionals whose branches are parallel blocks (or sequences, the
        enable trailing): one holds the conditional below beside statements
        that stay, the other the shared enable."""
        kind = "sif" if static else "if"
        block = ("spar" if static else "par") if parallel else (
            "sseq" if static else "seq")
        shared = self.enable(static)
        pool = [g for g in (STATIC if static else PLAIN) if g != shared[1]]

        def branch(*children):
            # Mostly the statements that stay first: one that may not move,
            # before the conditional, is what holds up a hoist.
            children = list(children)
            if parallel and self.chance(0.2):
                self.rng.shuffle(children)
            return ((block, tuple(children)),)

        first, second = (("en", g) for g in self.rng.sample(pool, 2))
        node = (kind, self.condition(static), branch(first, shared),
                branch(second, shared))
        for level in range(levels):
            # Mostly groups of this branch only: a group in both branches
            # would be hoisted too.
            own = [["%s%d" % (g, 2 * level + side) for g in pool]
                   for side in (0, 1)] if self.chance(0.7) else [pool, pool]
            below = branch(*self.unmoved(static, parallel, own[0]) + [node])
            beside = branch(*self.unmoved(static, parallel, own[1]) +
                            [shared])
            if self.chance(0.5):
                below, beside = beside, below
            node = (kind, self.condition(static), below, beside)
        return node

    def unmoved(self, static, parallel, pool):
        """Statements beside a nested block that stay where they are, in a
        parallel block mostly because they may not move into it."""
        x, y = self.rng.sample(pool, 2)
        seq, par = ("sseq", "spar") if static else ("seq", "par")
        shapes = ["enable", "seq"] + ["repeated", "unary"] * (
            5 if parallel else 1)
        if not static:
            shapes += ["invoke", "while"]
        shape = self.rng.choice(shapes)
        if shape == "enable":
            return [("en", x)]
        if shape == "invoke":
            return [self.invoke()]
        if shape == "while":
            return [("while", self.condition(False), (("en", x),))]
        if shape == "seq":
            return [(seq, (("en", x), ("en", y)))]
        # A block, or one enable in a composition operator, that the
        # enclosing block may not take in: it enables the group already.
        if shape == "unary":
            return [("en", x), (self.rng.choice([seq, par]), (("en", x),))]
        return [("en", x), (par, (("en", x), ("en", y)))]


def walk(node):
    yield node
    if node[0] in COMPOSITIONS:
        for child in node[1]:
            yield from walk(child)
    elif node[0] in ("if", "sif"):
        for child in node[2] + (node[3] or ()):
            yield from walk(child)
    elif node[0] in ("while", "rep", "srep"):
        for child in node[2]:
            yield from walk(child)


def walk_body(nodes):
    for node in nodes:
        yield from walk(node)


# ---------------------------------------------------------------------------
# Printing and parsing
# ---------------------------------------------------------------------------

def print_node(node, indent, out):
    pad = "  " * indent
    kind = node[0]
    if kind == "en":
        out.append(pad + "nexil.enable @" + node[1])
    elif kind == "inv":
        out.append(pad + INVOKE[node[1]])
    elif kind in COMPOSITIONS:
        out.append(pad + SYNTAX[kind] + " {")
        for child in node[1]:
            print_node(child, indent + 1, out)
        out.append(pad + "}")
    elif kind in ("if", "sif"):
        out.append(pad + SYNTAX[kind] + " " + node[1] + " {")
        for child in node[2]:
            print_node(child, indent + 1, out)
        if node[3] is not None:
            out.append(pad + "} else {")
            for child in node[3]:
                print_node(child, indent + 1, out)
        out.append(pad + "}")
    else:
        head = node[1] if kind == "while" else str(node[1])
        out.append(pad + SYNTAX[kind] + " " + head + " {")
        for child in node[2]:
            print_node(child, indent + 1, out)
        out.append(pad + "}")


def print_control(body, indent=2):
    out = []
    for node in body:
        print_node(node, indent, out)
    return out


def print_component(name, body, assign):
    nodes = list(walk_body(body))
    groups = sorted({n[1] for n in nodes if n[0] == "en"})
    conds = [n[1] for n in nodes if n[0] in ("if", "sif", "while")]
    lines = [
        "nexil.component @%s(%%in: i32, %%c: i1, %%go: i1 {go}, "
        "%%clk: i1 {clk}, %%reset: i1 {reset}) -> (%%done: i1 {done}) {"
        % name]
    for r in ("r0", "r1"):
        lines.append("  %%%s.in, %%%s.write_en, %%%s.clk, %%%s.reset, "
                     "%%%s.out, %%%s.done = nexil.register @%s : "
                     "i32, i1, i1, i1, i32, i1" % ((r,) * 7))
    lines.append("  %lt.left, %lt.right, %lt.out = nexil.std_lt @lt : "
                 "i32, i32, i1")
    lines.append("  %sub.in, %sub.go, %sub.clk, %sub.reset, %sub.out, "
                 "%sub.done = nexil.instance @sub of @Leaf : "
                 "i32, i1, i1, i1, i32, i1")
    lines.append("  nexil.wires {")
    if any("@cond" in c for c in conds):
        lines += ["    nexil.comb_group @cond {",
                  "      nexil.assign %lt.left = %r0.out : i32",
                  "      nexil.assign %lt.right = %in : i32",
                  "    }"]
    for g in groups:
        if g[0] in STATIC:
            lines += ["    nexil.static_group latency<1> @%s {" % g, "    }"]
        else:
            lines += ["    nexil.group @%s {" % g,
                      "      nexil.group_done %r0.done : i1", "    }"]
    if assign:
        lines.append("    nexil.assign %done = %go : i1")
    lines.append("  }")
    lines.append("  nexil.control {")
    lines += print_control(body)
    lines.append("  }")
    lines.append("}")
    return "\n".join(lines)


LEAF = """nexil.component @Leaf(%in: i32, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i32, %done: i1 {done}) {
  %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
  nexil.wires {
    nexil.group @store {
      nexil.assign %r.in = %in : i32
      nexil.assign %r.write_en = %go : i1
      nexil.group_done %r.done : i1
    }
    nexil.assign %out = %r.out : i32
  }
  nexil.control {
    nexil.enable @store
  }
}"""

COMPONENT = re.compile(r"^\s*nexil\.component @(\w+)\(")
HEAD = re.compile(r"^(nexil\.\w+)(?: (.*?))? \{$")


class ParseError(Exception):
    pass


def parse_controls(text):
    """The control program of each component of a printed module, by
    component name."""
    programs = {}
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        m = COMPONENT.match(lines[i])
        i += 1
        if not m:
            continue
        while i < len(lines) and lines[i].strip() != "nexil.control {":
            if COMPONENT.match(lines[i]):
                raise ParseError("no control in @" + m.group(1))
            i += 1
        body, i = parse_block(lines, i + 1)
        programs[m.group(1)] = tuple(body)
    return programs


def parse_block(lines, i):
    """Parses statements up to the closing brace; returns them and the index
    after the brace, or after an `} else {` left for the caller."""
    body = []
    while i < len(lines):
        line = lines[i].strip()
        if line in ("}", "} else {"):
            return body, i
        i += 1
        if line.startswith("nexil.enable @"):
            m = re.match(r"nexil\.enable @(\w+)$", line)
            if not m:
                raise ParseError(line)
            body.append(("en", m.group(1)))
            continue
        if line.startswith("nexil.invoke @"):
            body.append(("inv", re.match(r"nexil\.invoke @(\w+)",
                                         line).group(1)))
            continue
        m = HEAD.match(line)
        if not m or m.group(1) not in KIND_OF:
            raise ParseError(line)
        kind = KIND_OF[m.group(1)]
        inner, i = parse_block(lines, i)
        if kind in COMPOSITIONS:
            node = (kind, tuple(inner))
        elif kind in ("if", "sif"):
            other = None
            if lines[i].strip() == "} else {":
                other, i = parse_block(lines, i + 1)
                other = tuple(other)
            node = (kind, m.group(2), tuple(inner), other)
        elif kind == "while":
            node = (kind, m.group(2), tuple(inner))
        else:
            node = (kind, int(m.group(2)), tuple(inner))
        if lines[i].strip() != "}":
            raise ParseError(lines[i])
        i += 1
        body.append(node)
    raise ParseError("unterminated block")


# ---------------------------------------------------------------------------
# Pattern coverage
# ---------------------------------------------------------------------------

def last_enables(node):
    """The enables that end a sequence, last first, through the sequences
    that end it and past empty ones, up to the first other statement."""
    result = []

    def back(children):
        for child in reversed(children):
            if child[0] == "en":
                result.append(child[1])
            elif child[0] not in ("seq", "sseq") or not back(child[1]):
                return False
        return True

    back(node[1])
    return result


HEADS = {"if": ("seq", "par"), "sif": ("sseq", "spar")}


def features(body):
    """What each pattern matches in a program, counted; nothing inside a
    repetition that runs zero times, which goes whole."""
    counts = {}

    def add(name):
        counts[name] = counts.get(name, 0) + 1

    def common_heads(kind, branches):
        """The name of the common-tail match of a conditional whose branches
        both begin with a composition operator of one kind."""
        if not all(branches):
            return None
        first, second = (b[0] for b in branches)
        if first[0] != second[0] or first[0] not in HEADS[kind]:
            return None
        if first[0] in ("seq", "sseq"):
            tail = last_enables(first)[:1]
            if not tail or tail != last_enables(second)[:1]:
                return None
            name = "common tail " + first[0]
        else:
            direct = [{c[1] for c in h[1] if c[0] == "en"}
                      for h in (first, second)]
            if not direct[0] & direct[1]:
                return None
            name = "common " + first[0]
        if any(len(b) > 1 for b in branches):
            name += " beside invocation"
        return name

    def visit(node, parent):
        kind = node[0]
        if kind in ("en", "inv"):
            return
        if kind in ("rep", "srep") and node[1] == 0:
            add(SYNTAX[kind][6:] + " 0")
            return
        if kind in COMPOSITIONS:
            if parent == kind:
                add("%s in %s" % (kind, kind))
                names = [n[1] for n in walk(node) if n[0] == "en"]
                if kind in ("par", "spar") and len(names) != len(set(names)):
                    add("%s in %s, a group enabled twice" % (kind, kind))
            if parent in COMPOSITIONS and len(node[1]) == 1 and \
               node[1][0][0] == "en":
                add("one enable in a " + kind)
            if not node[1]:
                add("empty " + kind)
            for child in node[1]:
                visit(child, kind)
            return
        if kind in ("if", "sif"):
            if not node[2] and not node[3]:
                add("empty " + kind)
            if node[3] and not any(n[0] in ("en", "inv")
                                   for n in walk_body(node[3])):
                add("else doing nothing")
            name = common_heads(kind, [node[2], node[3] or ()])
            if name:
                add(name)
            for child in node[2] + (node[3] or ()):
                visit(child, kind)
            return
        if kind == "while" and not node[2]:
            add("empty while")
        if kind in ("rep", "srep") and not node[2]:
            add(SYNTAX[kind][6:] + " n {}")
        for child in node[2]:
            visit(child, kind)

    for node in body:
        visit(node, "control")
    return counts


# ---------------------------------------------------------------------------
# Shrinking
# ---------------------------------------------------------------------------

def bodies(node):
    """The bodies that a node holds."""
    kind = node[0]
    if kind in COMPOSITIONS:
        return [node[1]]
    if kind in ("if", "sif"):
        return [node[2]] + ([node[3]] if node[3] is not None else [])
    if kind in ("while", "rep", "srep"):
        return [node[2]]
    return []


def smaller(nodes):
    """Bodies a step smaller than `nodes`, the larger steps first: without a
    statement, with a statement replaced by what it holds, with a statement
    made smaller."""
    for i in range(len(nodes)):
        yield nodes[:i] + nodes[i + 1:]
    for i, node in enumerate(nodes):
        for body in bodies(node):
            yield nodes[:i] + body + nodes[i + 1:]
    for i, node in enumerate(nodes):
        for variant in smaller_node(node):
            yield nodes[:i] + (variant,) + nodes[i + 1:]


def smaller_node(node):
    kind = node[0]
    if kind in COMPOSITIONS:
        for body in smaller(node[1]):
            yield (kind, body)
    elif kind in ("if", "sif"):
        if node[3] is not None:
            yield (kind, node[1], node[2], None)
        if node[1] != "%c":
            yield (kind, "%c", node[2], node[3])
        for body in smaller(node[2]):
            yield (kind, node[1], body, node[3])
        for body in smaller(node[3] or ()):
            yield (kind, node[1], node[2], body or None)
    elif kind in ("while", "rep", "srep"):
        if kind == "while" and node[1] != "%c":
            yield (kind, "%c", node[2])
        if kind != "while" and node[1] > 1:
            yield (kind, node[1] - 1, node[2])
        for body in smaller(node[2]):
            yield (kind, node[1], body)


def first_failure(opt, program):
    """The first order in which a program fails and the headline of its
    failure, or None."""
    for order, options in ORDERS:
        _, error = canonical(opt, options, module_of([program]))
        if error:
            return order, options, error.split("\n")[0]
    return None


def shrink(opt, program):
    """The smallest program found that still verifies and fails as
    `program` does first, one step at a time; None if it does not fail."""
    found = first_failure(opt, program)
    if not found:
        return None
    order, options, expected = found
    while True:
        for body in smaller(program.body):
            candidate = Program(program.seed, program.kind, program.index,
                                (body, program.assign, None))
            if not body or run(opt, [], module_of([candidate]))[0] != 0:
                continue
            _, error = canonical(opt, options, module_of([candidate]))
            if error and error.split("\n")[0] == expected:
                program = candidate
                break
        else:
            return program, order, expected


# ---------------------------------------------------------------------------
# Driver
# ---------------------------------------------------------------------------

# What every other program is built around, so that each pattern, and each
# shape of the statements beside a conditional's branches, shows up.
FOCI = ["if seq only", "if seq beside", "if par only", "if par beside",
        "if seq any", "if par any", "sif sseq only", "sif spar only",
        "par", "spar", "empties"]


# The matches that some program must lose to canonicalization: one per
# pattern and kind of operator.
REQUIRED = (["%s in %s" % (k, k) for k in COMPOSITIONS] +
            ["par in par, a group enabled twice",
             "spar in spar, a group enabled twice"] +
            ["one enable in a " + k for k in COMPOSITIONS] +
            ["empty " + k for k in COMPOSITIONS + ("if", "sif", "while")] +
            ["repeat 0", "static_repeat 0", "repeat n {}",
             "static_repeat n {}", "else doing nothing", "common tail seq",
             "common par", "common tail sseq", "common spar"])


def model(body, events=MODEL_EVENTS):
    """The executions of a body, or None when they may have more than
    `events` events or pass the model's limits."""
    length, count = bound(body)
    if length > events or count > 4 * MAX_EXECUTIONS:
        return None
    try:
        return Model().body(body)
    except TooBig:
        return None


def finish(rng, body, events=MODEL_EVENTS):
    """A program around its control body: whether it holds a continuous
    assignment, and its executions."""
    does_something = any(n[0] in ("en", "inv") for n in walk_body(body))
    assign = not does_something or rng.random() < 0.3
    return body, assign, model(body, events)


# Draws of a mixed program before one that the model holds is given up.
DRAWS = 100


def generate(seed, index, beside, depth=4):
    """Program `index` of `seed`: its control body, whether it holds a
    continuous assignment, and its executions (None if too many)."""
    rng = random.Random(seed * 1000003 + index)
    focus = FOCI[index // 2 % len(FOCI)] if index % 2 else None
    if focus and not beside and "beside" in focus:
        focus = focus.replace("beside", "only")
    for _ in range(DRAWS):
        gen = Generator(rng, beside)
        program = finish(rng, gen.program(rng.randint(2, depth), focus),
                         MAX_EVENTS)
        if program[2] is not None:
            break
    return program


def generate_nest(seed, index, levels):
    """Nest `index` of `seed`, as generate() gives a program; it is not
    drawn again when the model cannot hold it."""
    rng = random.Random(seed * 1000003 + index + 500009)
    return finish(rng, Nests(rng, True).program(levels))


def run(opt, args, text):
    proc = subprocess.run([opt] + args, input=text.encode(),
                          capture_output=True, timeout=300)
    return proc.returncode, proc.stdout.decode(), proc.stderr.decode()


# Both orders, failing when the driver does not reach its fixpoint within
# three sweeps: one that rewrites, one in which the conditionals and loops
# the first emptied go in one walk, and one that finds nothing.
SWEEPS = 3
ORDERS = [("top-down", "test-convergence=true max-iterations=%d" % SWEEPS),
          ("bottom-up", "top-down=false test-convergence=true "
           "max-iterations=%d" % SWEEPS)]


def pipeline(options):
    return ["--pass-pipeline=builtin.module(canonicalize{%s})" % options]


def first_error(err):
    """The message of the first error in a diagnostic output."""
    for line in err.split("\n"):
        if "error: " in line:
            return line.split("error: ", 1)[1]
    return err.split("\n")[0]


def canonical(opt, options, module):
    """The output of canonicalizing a module, or why it is wrong: the
    canonicalization fails, the output does not verify, or canonicalizing
    it again changes it; the reason's first line names it."""
    rc, out, err = run(opt, pipeline(options), module)
    if rc != 0:
        if not err:
            # The driver stopped at its iteration limit, which it does not
            # report; a run without the check says whether IR went wrong.
            _, _, err = run(opt, pipeline(options.replace(
                "test-convergence=true", "")), module)
        if not err:
            return None, ("canonicalization failed: no fixpoint within %d "
                          "sweeps of the driver" % SWEEPS)
        return None, "canonicalization failed: %s\n%s" % (first_error(err),
                                                          err[:3000])
    rc, _, err = run(opt, [], out)
    if rc != 0:
        return None, "output does not verify: %s\n%s\n%s" % (
            first_error(err), err[:3000], out[:6000])
    rc, again, err = run(opt, pipeline(options), out)
    if rc != 0:
        return None, ("output is not a fixpoint: canonicalizing it again "
                      "fails: %s\n%s" % (first_error(err), err[:3000]))
    if again != out:
        return None, ("output is not a fixpoint: canonicalizing it again "
                      "changes it\n" + again[:6000])
    return out, None


class Program:
    """One component of a batch: where it comes from, its control body,
    whether it assigns continuously, and its executions."""

    def __init__(self, seed, kind, index, generated):
        self.seed, self.kind, self.index = seed, kind, index
        self.body, self.assign, self.executions = generated
        self.name = ("P%d" if kind == "program" else "N%d") % index

    def label(self):
        return "seed %d %s %d" % (self.seed, self.kind, self.index)

    def hint(self):
        return "meaning.py --seed %d --%s %d" % (
            self.seed, "show" if self.kind == "program" else "show-nest",
            self.index)

    def text(self):
        return print_component(self.name, self.body, self.assign)

    def failure(self, what):
        """`what` went wrong: its first line, the input, the rest."""
        lines = what.split("\n")
        return "\n".join(["%s: %s (the component: %s)" % (
            self.label(), lines[0], self.hint()), "input control:"]
            + print_control(self.body, 1) + lines[1:])


def module_of(programs):
    return "\n".join([LEAF] + [p.text() for p in programs]) + "\n"


def culprits(opt, options, programs, what):
    """The programs of a batch that fail alone, each with its failure, found
    by halving the batch; options None means verification alone."""
    module = module_of(programs)
    if options is None:
        rc, _, err = run(opt, [], module)
        error = "does not verify: %s\n%s" % (first_error(err),
                                              err[:3000]) if rc else None
    else:
        _, error = canonical(opt, options, module)
    if not error:
        return []
    if len(programs) == 1:
        return [(programs[0], programs[0].failure(what + " " + error))]
    half = len(programs) // 2
    found = (culprits(opt, options, programs[:half], what) +
             culprits(opt, options, programs[half:], what))
    return found or [(None, "seed %d: a batch fails (%s %s) but none of its "
                      "halves" % (programs[0].seed, what, error))]


def check_batch(opt, seed, work, beside, depth, levels):
    """Failures, pattern counts, and the names of the programs rewritten and
    of those not modelled, of one batch of programs: `work` lists pairs of
    "program" or "nest" and an index. The programs that fail alone are set
    aside, and the others checked without them."""
    programs = [Program(seed, kind, index, generate(seed, index, beside, depth)
                        if kind == "program" else
                        generate_nest(seed, index, levels))
                for kind, index in work]
    failures, fired, changed = [], {}, set()
    unmodelled = {p.name for p in programs if p.executions is None}

    def set_aside(options, what):
        found = culprits(opt, options, programs, what)
        failures.extend(text for _, text in found)
        return [p for p in programs if p not in {q for q, _ in found}]

    if run(opt, [], module_of(programs))[0] != 0:
        programs = set_aside(None, "generated program")
    for order, options in ORDERS:
        checked = programs
        out, error = canonical(opt, options, module_of(checked))
        if error:
            checked = set_aside(options, order)
            out, error = canonical(opt, options, module_of(checked))
            if error:
                failures.append("seed %d: %s fails without the programs "
                                "that fail alone: %s" % (seed, order, error))
                continue
        try:
            outputs = parse_controls(out)
        except (ParseError, IndexError, ValueError) as e:
            failures.append("seed %d: %s output not understood: %s"
                            % (seed, order, e))
            continue
        for program in checked:
            result = outputs.get(program.name)
            if result is None:
                failures.append(program.failure(order +
                                                " output lost the component"))
                continue
            if result != program.body:
                changed.add(program.name)
            if order == "top-down":
                before, after = features(program.body), features(result)
                for pattern, n in before.items():
                    if after.get(pattern, 0) < n:
                        fired[pattern] = fired.get(pattern, 0) + 1
            if program.executions is None:
                continue
            got = model(result)
            if got is None:
                unmodelled.add(program.name)
            elif got != program.executions:
                failures.append(describe(program, order, result, got))
    return failures, fired, changed, unmodelled


def describe(program, order, result, got):
    expected = program.executions
    lines = [program.failure(order + " canonicalization changed the "
                             "executions"), "output control:"]
    lines += print_control(result, 1)
    for title, extra in (("only before", expected - got),
                         ("only after", got - expected)):
        lines.append("  %s (%d), e.g.:" % (title, len(extra)))
        for execution in sorted(extra)[:3]:
            lines.append("    " + " ".join(execution))
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--opt", required=True, help="path of nexil-opt")
    parser.add_argument("--seed", type=int, action="append",
                        help="seed; may repeat (default 1)")
    parser.add_argument("--count", type=int, default=360,
                        help="programs per seed")
    parser.add_argument("--nests", type=int, default=100,
                        help="nests that canonicalization rewrites level by "
                        "level, per seed")
    parser.add_argument("--levels", type=int, default=16,
                        help="greatest number of levels of a nest")
    parser.add_argument("--batch", type=int, default=45,
                        help="components per nexil-opt run")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--no-beside", action="store_true",
                        help="no invocation beside a control-flow operation")
    parser.add_argument("--show", type=int, metavar="INDEX",
                        help="print program INDEX of the first seed and exit")
    parser.add_argument("--show-nest", type=int, metavar="INDEX",
                        help="print nest INDEX of the first seed and exit")
    parser.add_argument("--shrink", action="store_true",
                        help="with --show or --show-nest: print instead the "
                        "smallest program found that fails as it does")
    parser.add_argument("--max-failures", type=int, default=5,
                        help="failures printed in full")
    parser.add_argument("--depth", type=int, default=4,
                        help="greatest nesting depth of a program")
    parser.add_argument("--require-coverage", action="store_true",
                        help="fail unless every pattern fired")
    args = parser.parse_args()
    seeds = args.seed or [1]
    beside = not args.no_beside

    if args.show is not None or args.show_nest is not None:
        if args.show is not None:
            program = Program(seeds[0], "program", args.show, generate(
                seeds[0], args.show, beside, args.depth))
        else:
            program = Program(seeds[0], "nest", args.show_nest,
                              generate_nest(seeds[0], args.show_nest,
                                            args.levels))
        if args.shrink:
            found = shrink(args.opt, program)
            if not found:
                print("%s does not fail" % program.label())
                return 1
            program, order, failure = found
            print("// %s, shrunk: %s %s" % (program.label(), order, failure))
        print(module_of([program]), end="")
        return 0

    start = time.time()
    total_failures, total_fired = 0, {}
    for seed in seeds:
        work = ([("program", i) for i in range(args.count)] +
                [("nest", i) for i in range(args.nests)])
        batches = [work[i:i + args.batch]
                   for i in range(0, len(work), args.batch)]
        failures, fired, changed, unmodelled = [], {}, set(), set()
        with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
            for f, p, c, u in pool.map(
                    check_batch, [args.opt] * len(batches),
                    [seed] * len(batches), batches, [beside] * len(batches),
                    [args.depth] * len(batches), [args.levels] * len(batches)):
                failures += f
                for k, v in p.items():
                    fired[k] = fired.get(k, 0) + v
                changed |= c
                unmodelled |= u
        for failure in failures[:args.max_failures]:
            print(failure)
            print()
        coverage = ", ".join("%s: %d" % kv for kv in sorted(fired.items()))
        print("seed %d: %d programs and %d nests, %d rewritten; fired: %s"
              % (seed, args.count, args.nests, len(changed), coverage))
        print("seed %d: %d too big for the model (their executions not "
              "compared)" % (seed, len(unmodelled)))
        failed = set(re.findall(r"^seed \d+ (\w+ \d+):", "\n".join(failures),
                                re.M))
        print("seed %d: %d failures (%d programs)"
              % (seed, len(failures), len(failed)))
        total_failures += len(failures)
        for k, v in fired.items():
            total_fired[k] = total_fired.get(k, 0) + v
    if len(seeds) > 1:
        print("all seeds: fired: " + ", ".join(
            "%s: %d" % kv for kv in sorted(total_fired.items())))
    if args.require_coverage:
        missing = [p for p in REQUIRED if not total_fired.get(p)]
        if missing:
            print("patterns that never fired: " + ", ".join(missing))
            total_failures += len(missing)
    print("%d programs checked in %.1f s, %d failures"
          % ((args.count + args.nests) * len(seeds), time.time() - start,
             total_failures))
    return 1 if total_failures else 0


if __name__ == "__main__":
    sys.exit(main())
