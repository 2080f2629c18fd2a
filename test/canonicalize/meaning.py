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
runs its body 0, 1 or 2 times, a repetition its count of times.

  meaning.py --opt nexil-opt --seed 1 --count 360
  meaning.py --opt nexil-opt --seed 3 --seed 4 --count 2000 --depth 6
  meaning.py --opt nexil-opt --seed 7 --show 123     # program 123 of seed 7
  meaning.py --opt nexil-opt --seed 1 --no-beside    # no invocation beside
                                                     # a control-flow operation

Prints per seed how many programs lost each pattern's match to
canonicalization (the pattern fired) and the failures; exits 1 on any
failure, and with --require-coverage also when some pattern never fired.
"""

import argparse
import concurrent.futures
import math
import random
import re
import subprocess
import sys
import time

# Limits that keep the execution sets small.
MAX_EVENTS = 24
MAX_EXECUTIONS = 20000

PLAIN = ["A", "B", "C", "D", "E"]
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
    body, cheap enough to reject a program before modelling it."""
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
                n += cn
                c *= cc * math.comb(n, cn)
        elif kind in ("if", "sif"):
            tn, tc = bound(node[2])
            en, ec = bound(node[3] or ())
            n, c = max(tn, en), tc + ec
        elif kind == "while":
            bn, bc = bound(node[2])
            n, c = 2 * bn, 1 + bc + bc * bc
        else:
            bn, bc = bound(node[2])
            n, c = node[1] * bn, bc ** node[1]
        length, count = length + n, count * c
    return length, count


# ---------------------------------------------------------------------------
# Reference model
# ---------------------------------------------------------------------------

class Model:
    def __init__(self):
        self.memo = {}
        self.pairs = {}

    def check(self, result):
        if len(result) > MAX_EXECUTIONS:
            raise TooBig()
        return frozenset(result)

    def concat(self, sets):
        result = {()}
        for s in sets:
            result = {x + y for x in result for y in s}
            if any(len(x) > MAX_EVENTS for x in result):
                raise TooBig()
            self.check(result)
        return frozenset(result)

    def interleave(self, x, y):
        key = (x, y)
        found = self.pairs.get(key)
        if found is None:
            if not x or not y:
                found = frozenset([x + y])
            else:
                found = frozenset(
                    [x[:1] + t for t in self.interleave(x[1:], y)] +
                    [y[:1] + t for t in self.interleave(x, y[1:])])
            self.pairs[key] = found
        return found

    def parallel(self, sets):
        result = {()}
        for s in sets:
            nxt = set()
            for x in result:
                for y in s:
                    if len(x) + len(y) > MAX_EVENTS:
                        raise TooBig()
                    nxt |= self.interleave(x, y)
                    if len(nxt) > MAX_EXECUTIONS:
                        raise TooBig()
            result = nxt
        return frozenset(result)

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
            found = self.check(self.body(node[2]) | other)
        elif kind == "while":
            once = self.body(node[2])
            found = self.check({()} | once | self.concat([once, once]))
        elif kind in ("rep", "srep"):
            once = self.body(node[2])
            found = self.concat([once] * node[1])
        else:
            raise ValueError(kind)
        self.memo[node] = found
        return found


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
        if g in STATIC:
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


def generate(seed, index, beside, depth=4):
    """Program `index` of `seed`: its control body, whether it holds a
    continuous assignment, and its executions."""
    rng = random.Random(seed * 1000003 + index)
    focus = FOCI[index // 2 % len(FOCI)] if index % 2 else None
    if focus and not beside and "beside" in focus:
        focus = focus.replace("beside", "only")
    while True:
        gen = Generator(rng, beside)
        body = gen.program(rng.randint(2, depth), focus)
        does_something = any(n[0] in ("en", "inv") for n in walk_body(body))
        assign = not does_something or rng.random() < 0.3
        length, count = bound(body)
        if length > MAX_EVENTS or count > 4 * MAX_EXECUTIONS:
            continue
        try:
            executions = Model().body(body)
        except TooBig:
            continue
        return body, assign, executions


def run(opt, args, text):
    proc = subprocess.run([opt] + args, input=text.encode(),
                          capture_output=True, timeout=300)
    return proc.returncode, proc.stdout.decode(), proc.stderr.decode()


# Both orders, failing when the driver does not reach its fixpoint.
ORDERS = [("top-down", ["--pass-pipeline=builtin.module("
                        "canonicalize{test-convergence=true})"]),
          ("bottom-up", ["--pass-pipeline=builtin.module("
                         "canonicalize{top-down=false test-convergence=true})"])]


def check_batch(opt, seed, indices, beside, depth):
    """Failures and pattern counts of one batch of programs."""
    programs = {}
    parts = [LEAF]
    for index in indices:
        name = "P%d" % index
        programs[name] = (index,) + generate(seed, index, beside, depth)
        parts.append(print_component(name, programs[name][1],
                                     programs[name][2]))
    module = "\n".join(parts) + "\n"
    failures, fired, changed = [], {}, set()
    rc, _, err = run(opt, [], module)
    if rc != 0:
        return ["seed %d: generated programs do not verify:\n%s"
                % (seed, err[:3000])], fired, changed
    for order, flags in ORDERS:
        rc, out, err = run(opt, flags, module)
        if rc != 0:
            failures.append("seed %d: %s canonicalization failed:\n%s"
                            % (seed, order, err[:3000]))
            continue
        rc, _, err = run(opt, [], out)
        if rc != 0:
            failures.append("seed %d: %s output does not verify:\n%s\n%s"
                            % (seed, order, err[:3000], out[:6000]))
            continue
        rc, again, err = run(opt, flags, out)
        if rc != 0 or again != out:
            failures.append("seed %d: %s output is not a fixpoint: "
                            "canonicalizing it again %s"
                            % (seed, order, "fails:\n" + err[:3000] if rc
                               else "changes it:\n" + again[:6000]))
            continue
        try:
            outputs = parse_controls(out)
        except (ParseError, IndexError, ValueError) as e:
            failures.append("seed %d: %s output not understood: %s"
                            % (seed, order, e))
            continue
        for name, (index, body, _, executions) in programs.items():
            result = outputs.get(name)
            if result is None:
                failures.append("seed %d program %d: %s output lost the "
                                "component" % (seed, index, order))
                continue
            if result != body:
                changed.add(name)
            if order == "top-down":
                before, after = features(body), features(result)
                for pattern, n in before.items():
                    if after.get(pattern, 0) < n:
                        fired[pattern] = fired.get(pattern, 0) + 1
            try:
                got = Model().body(result)
            except TooBig:
                got = None
            if got == executions:
                continue
            failures.append(describe(seed, index, order, body, result,
                                     executions, got))
    return failures, fired, changed


def describe(seed, index, order, body, result, expected, got):
    lines = ["seed %d program %d: %s canonicalization changed the "
             "executions (the component: meaning.py --seed %d --show %d)"
             % (seed, index, order, seed, index), "input control:"]
    lines += print_control(body, 1)
    lines.append("output control:")
    lines += print_control(result, 1)
    if got is None:
        lines.append("  output has too many executions to compare")
        return "\n".join(lines)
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
    parser.add_argument("--batch", type=int, default=45,
                        help="components per nexil-opt run")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--no-beside", action="store_true",
                        help="no invocation beside a control-flow operation")
    parser.add_argument("--show", type=int, metavar="INDEX",
                        help="print program INDEX of the first seed and exit")
    parser.add_argument("--max-failures", type=int, default=5,
                        help="failures printed in full")
    parser.add_argument("--depth", type=int, default=4,
                        help="greatest nesting depth of a program")
    parser.add_argument("--require-coverage", action="store_true",
                        help="fail unless every pattern fired")
    args = parser.parse_args()
    seeds = args.seed or [1]
    beside = not args.no_beside

    if args.show is not None:
        body, assign, _ = generate(seeds[0], args.show, beside, args.depth)
        print(LEAF)
        print(print_component("P%d" % args.show, body, assign))
        return 0

    start = time.time()
    total_failures, total_fired = 0, {}
    for seed in seeds:
        batches = [range(i, min(i + args.batch, args.count))
                   for i in range(0, args.count, args.batch)]
        failures, fired, changed = [], {}, set()
        with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
            for f, p, c in pool.map(check_batch, [args.opt] * len(batches),
                                    [seed] * len(batches), batches,
                                    [beside] * len(batches),
                                    [args.depth] * len(batches)):
                failures += f
                for k, v in p.items():
                    fired[k] = fired.get(k, 0) + v
                changed |= c
        for failure in failures[:args.max_failures]:
            print(failure)
            print()
        coverage = ", ".join("%s: %d" % kv for kv in sorted(fired.items()))
        print("seed %d: %d programs, %d rewritten; fired: %s"
              % (seed, args.count, len(changed), coverage))
        programs = {int(m) for m in re.findall(r"program (\d+):",
                                                "\n".join(failures))}
        print("seed %d: %d failures (%d programs)"
              % (seed, len(failures), len(programs)))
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
          % (args.count * len(seeds), time.time() - start, total_failures))
    return 1 if total_failures else 0


if __name__ == "__main__":
    sys.exit(main())
