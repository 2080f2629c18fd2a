#!/usr/bin/env python3
"""Writes CASE with DEPTH levels of nesting where MLIR's lexer reads them.

Usage: lexical.py CASE DEPTH

Each case hides the nesting from a scan that reads one lexical rule
differently from MLIR; MLIR's parser still meets every level, so a depth far
beyond the driver's limit must be refused, and a shallow one parses.
"""

import random
import sys

case, depth = sys.argv[1], int(sys.argv[2])
out = sys.stdout.buffer


INNER = b'"u.inner"() : () -> ()'


def ops(sep):
    """Nested generic operations, one per line."""
    return ((b'"u.op"() ({' + sep) * depth + INNER + sep +
            (b'}) : () -> ()' + sep) * depth)


def modules(prefix=b''):
    """Nested modules on one line, each level opened after `prefix`."""
    return (prefix + b'module {') * depth + INNER + b'}' * depth + b'\n'


def near_misses():
    """Nested operations, each line ending in a random near miss."""
    rng = random.Random(depth)
    tails = [b' // -----0', b'// -----00', b' // -----0 x', b' // ----',
             b' // ---', b' //-----', b' // -----0// -----0', b' // -- ---',
             b'\n// -----0\n', b'\n  // -----0 // ----0', b'\r// -----0',
             b' "u.s"() {s = "// -----0"} : () -> ()']
    return b''.join(b'"u.op"() ({' + rng.choice(tails) + b'\n'
                    for _ in range(depth)) + INNER + b'\n' + (
                        b'}) : () -> ()\n' * depth)


def type_aliases(value, use=b'"u.inner"() : () -> !t%d\n'):
    """A chain of type aliases from i32, each defined as `value` of the one
    before, the last used in `use`."""
    return (b'!t0 = i32\n' +
            b''.join(b'!t%d = ' % (i + 1) + value % i + b'\n'
                     for i in range(depth)) + use % depth)


cases = {
    # A comment ends at a carriage return as at a line feed.
    'cr': lambda: b'// lines end in CR\r' + ops(b'\r'),
    'crlf': lambda: b'// lines end in CRLF\r\n' + ops(b'\r\n'),
    # A "//" or a quote inside a string is part of it.
    'comment-in-string': lambda: b'"u.op"() {a = "//"} : () -> () ' + modules(),
    'quote-in-comment': lambda: b'// a "quote\n' + modules() + b'// "\n',
    # \" keeps a string open, \\ does not; \22 is two hex digits.
    'escaped-quote': lambda: b'"u.op"() {a = "\\"//"} : () -> () ' + modules(),
    'escaped-backslash': lambda: (b'"u.op"() {a = "\\\\"} : () -> () ' +
                                  modules() + b'// "\n'),
    'hex-escape': lambda: b'"u.op"() {a = "\\22//"} : () -> () ' + modules(),
    # A carriage return does not end a string.
    'cr-in-string': lambda: b'"u.op"() {a = "\r"} : () -> () ' + modules(),
    # A string ends, with an error, at a line end; MLIR reads no further,
    # but the scan must not read the next lines as the string's rest.
    'unterminated-string': lambda: b'"u.op"() {a = "open\n' + modules() +
                                   b'// "\n',
    # "->" closes nothing, in code and in a dialect type's body.
    'arrow': lambda: modules(b'"u.op"() : () -> () '),
    'arrow-in-body': lambda: modules(b'"u.op"() {a = !u.t<->>} : () -> () '),
    # A dialect type's body knows no comments.
    'comment-in-body': lambda: b'"u.op"() {a = !u.t<//>} : () -> () ' +
                               modules(),
    # A registered dialect's parser reads a type's body again with the
    # lexer, past a "//" there to the carriage return, and on into what the
    # operation reads as a string.
    'body-read-again': lambda: (b'"u.op"() {a = !hw.modty<//>, b = "\rin a : ' +
                                b'tuple<' * depth + b'i8' + b'>' * depth +
                                b'>"} : () -> ()\n'),
    # With -split-input-file: each chunk is lexed on its own, from right
    # after the marker; the split is textual, even inside a string.
    'split-unterminated-string': lambda: (b'"u.op"() {a = "open\n// -----\n' +
                                          ops(b'\n') + b'// "\n'),
    'split-in-string': lambda: b'"u.op"() {a = "// ----- ' + modules(),
    'split-same-line': lambda: b'"u.op"() : () -> ()\n// ----- ' + modules(),
    # A near miss of the marker splits nothing, after a statement or alone.
    'near-miss-after': lambda: ops(b' // -----0\n'),
    'near-miss-alone': lambda: ops(b'\n// -----00\n'),
    'near-miss-word': lambda: ops(b'\n// -----0 x\n'),
    'near-miss-random': lambda: near_misses(),
    # A chunk that ends inside a string, in code or in a dialect type's
    # body, is read on past its end into the next chunk's levels.
    'string-at-chunk-end': lambda: (b'"u.a"() : () -> ()\n// -----\n'
                                    b'"u.op"() {a = "x// ----- "} : () -> () ' +
                                    modules()),
    'body-string-at-chunk-end': lambda: (b'"u.op"() {a = !u<"x// ----- ">} : '
                                         b'() -> () ' + modules()),
    # The input's end stops the lexer in a string.
    'string-at-input-end': lambda: (b'"u.a"() : () -> ()\n// -----\n' +
                                    modules() + b'"u.op"() {a = "open'),
    # Dialect types nested in each other's bodies, a comment among them.
    'nested-bodies': lambda: (b'"u.op"() : () -> ' + b'!u<' * 8 +
                              b'i32 // eight\n' + b'>' * 8 + b'\n' +
                              modules()),
    # An alias is as deep as its definition where it is used.
    'alias-chain': lambda: (b'#a0 = 0\n' +
                            b''.join(b'#a%d = [#a%d]\n' % (i + 1, i)
                                     for i in range(depth)) +
                            b'"u.inner"() {x = #a%d} : () -> ()\n' % depth),
    'type-alias-chain': lambda: type_aliases(b'tuple<!t%d>'),
    # A comment after an alias's "=" leaves its value to come.
    'alias-comment': lambda: type_aliases(b'// c\ntuple<!t%d>'),
    # A function type as a function's bare result prints in parentheses.
    'function-result-alias': lambda: type_aliases(
        b'() -> !t%d', b'func.func private @f() -> !t%d\n'),
    # Affine expressions nest by operators, without brackets.
    'affine-minus': lambda: (b'"u.inner"() {a = affine_map<(d0) -> (' +
                             b'- ' * depth + b'd0)>} : () -> ()\n'),
    'affine-chain': lambda: (b'"u.inner"() {a = affine_set<(d0) : (d0' +
                             b''.join(b' mod %d' % (i + 2) for i in range(depth)) +
                             b' >= 0)>} : () -> ()\n'),
    # Brackets in a string or a comment nest nothing.
    'brackets-in-string': lambda: (b'"u.inner"() {a = "' + b'(' * depth +
                                   b'"} : () -> ()\n'),
    'brackets-in-comment': lambda: (b'// ' + b'{' * depth +
                                    b'\n"u.inner"() : () -> ()\n'),
}

out.write(cases[case]())
