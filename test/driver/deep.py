#!/usr/bin/env python3
"""Writes a component whose control program nests LEVELS brackets deep.

Usage: deep.py LEVELS [--cycle] [--fault FAULT]

The component's body and its control region take two levels, and each
statement below them one more: by default a chain of sequences, each
enabling a group before the next; with --cycle the statements cycle
through such a sequence, a conditional, another sequence and a loop.

A fault makes the design wrong in one place:
  garbage   a line that is no operation after the component
  brace     the component's closing "}" missing
  top       the component's done port without its "{done}" marker
  bottom    the innermost enable naming a group that does not exist
"""

import argparse
import sys

FAULTS = ['garbage', 'brace', 'top', 'bottom']


def design(levels, cycle=False, fault=None):
    depth = levels - 2
    done = '' if fault == 'top' else ' {done}'
    seq = 'nexil.seq {\nnexil.enable @A\n'
    statements = [seq, 'nexil.if %go {\n', seq, 'nexil.while %go {\n'] \
        if cycle else [seq]
    return ''.join(
        ['nexil.component @Deep(%go: i1 {go}, %clk: i1 {clk}, '
         '%reset: i1 {reset}) -> (%done: i1' + done + ') {\n'
         '  nexil.wires {\n    nexil.group @A {\n'
         '      nexil.group_done %go : i1\n    }\n  }\n  nexil.control {\n'] +
        [statements[i % len(statements)] for i in range(depth)] +
        ['nexil.enable @' + ('B' if fault == 'bottom' else 'A') + '\n',
         '}\n' * depth, '  }\n',
         '' if fault == 'brace' else '}\n',
         'garbage here\n' if fault == 'garbage' else ''])


if __name__ == '__main__':
    parser = argparse.ArgumentParser()
    parser.add_argument('levels', type=int)
    parser.add_argument('--cycle', action='store_true')
    parser.add_argument('--fault', choices=FAULTS)
    args = parser.parse_args()
    sys.stdout.write(design(args.levels, args.cycle, args.fault))
