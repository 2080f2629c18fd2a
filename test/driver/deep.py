#!/usr/bin/env python3
"""Writes a component whose control program nests DEPTH statements deep.

Usage: deep.py DEPTH [chain]

By default the levels cycle through a sequence that enables a group before
the next level, a conditional, another such sequence and a loop; with
"chain" every level is a sequence that enables a group before the next.
"""

import sys

depth = int(sys.argv[1])
chain = sys.argv[2:] == ['chain']
out = sys.stdout
out.write('nexil.component @Deep(%go: i1 {go}, %clk: i1 {clk}, '
          '%reset: i1 {reset}) -> (%done: i1 {done}) {\n'
          '  nexil.wires {\n    nexil.group @A {\n'
          '      nexil.group_done %go : i1\n    }\n  }\n  nexil.control {\n')
seq = 'nexil.seq {\nnexil.enable @A\n'
levels = [seq] if chain else [seq, 'nexil.if %go {\n', seq,
                              'nexil.while %go {\n']
out.write(''.join(levels[i % len(levels)] for i in range(depth)))
out.write('nexil.enable @A\n' + '}\n' * depth + '  }\n}\n')
