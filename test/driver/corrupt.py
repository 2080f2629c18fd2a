#!/usr/bin/env python3
"""Runs nexil-opt on single-byte changes of the bytecode of designs.

Usage: corrupt.py NEXIL_OPT WORK COUNT [--compare MLIR_OPT] DESIGN...
       corrupt.py --set OFFSET=BYTE BYTECODE > CHANGED

Writes each design's bytecode into WORK and COUNT changes of it, each one
byte set to another value, drawn with a fixed seed, and runs nexil-opt on
each under a limit of 10 s. Prints a line per design: how many runs exited
0 and 1, and each run that ended otherwise, with the byte changed. With
--compare, runs MLIR_OPT (mlir-opt, with unregistered dialects allowed) on
the same bytes too and reports a run only where nexil-opt exceeded the
limit or died by a signal that MLIR_OPT did not. The second form writes
BYTECODE with one byte set.
"""

import argparse
import collections
import concurrent.futures
import os
import random
import subprocess
import sys

SECONDS = 10


def run(args):
    """The exit status of `args`, "timeout" past the limit, or "signal N"."""
    try:
        status = subprocess.run(args, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL,
                                timeout=SECONDS).returncode
    except subprocess.TimeoutExpired:
        return 'timeout'
    return f'signal {-status}' if status < 0 else status


def changes(data, count, rng):
    """`count` distinct changes of one byte of `data` to another value."""
    chosen = set()
    while len(chosen) < min(count, len(data) * 255):
        offset, value = rng.randrange(len(data)), rng.randrange(256)
        if value != data[offset]:
            chosen.add((offset, value))
    return sorted(chosen)


def main():
    if sys.argv[1] == '--set':
        offset, value = sys.argv[2].split('=')
        with open(sys.argv[3], 'rb') as f:
            data = bytearray(f.read())
        data[int(offset)] = int(value, 0)
        sys.stdout.buffer.write(data)
        return
    parser = argparse.ArgumentParser()
    parser.add_argument('nexil_opt')
    parser.add_argument('work')
    parser.add_argument('count', type=int)
    parser.add_argument('--compare')
    parser.add_argument('designs', nargs='+')
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    rng = random.Random(37)

    def cell(design, offset, value, data):
        path = os.path.join(args.work, f'{design}.{offset}.{value:02x}.mlirbc')
        changed = bytearray(data)
        changed[offset] = value
        with open(path, 'wb') as f:
            f.write(changed)
        nexil = run([args.nexil_opt, path])
        mlir = (run([args.compare, '--allow-unregistered-dialect', path])
                if args.compare else None)
        os.unlink(path)
        return nexil, mlir

    for design in args.designs:
        name = os.path.basename(design)
        bytecode = os.path.join(args.work, name + '.mlirbc')
        subprocess.run([args.nexil_opt, design, '-emit-bytecode', '-o',
                        bytecode], check=True)
        with open(bytecode, 'rb') as f:
            data = f.read()
        cells = changes(data, args.count, rng)
        with concurrent.futures.ThreadPoolExecutor() as pool:
            results = list(pool.map(lambda c: cell(name, *c, data), cells))
        exits = collections.Counter()
        reported = []
        for (offset, value), (nexil, mlir) in zip(cells, results):
            exits[nexil] += 1
            if nexil in (0, 1) or (args.compare and nexil == mlir != 'timeout'):
                continue
            reported.append(f'  byte {offset} = {value:#04x}: {nexil}' +
                            (f', mlir-opt {mlir}' if args.compare else ''))
        others = ', '.join(f'{exits[kind]} {kind}' for kind in exits
                           if kind not in (0, 1))
        print(f'{name}: {len(cells)} changes, {exits[0]} exit 0, '
              f'{exits[1]} exit 1' + (f', {others}' if others else ''))
        for line in reported:
            print(line)


if __name__ == '__main__':
    main()
