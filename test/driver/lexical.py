#!/usr/bin/env python3
"""Writes CASE with DEPTH levels of nesting where MLIR's lexer reads them.

Usage: lexical.py CASE DEPTH

Each case hides the nesting from a scan that reads one lexical rule
differently from MLIR; MLIR's parser still meets every level, so a depth far
beyond the driver's limit must be refused, and a shallow one parses.
"""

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
}

out.write(cases[case]())
