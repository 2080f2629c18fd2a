#!/usr/bin/env python3
"""Runs nexil-opt in each mode on each fault at the deepest nesting it accepts.

Usage: table.py NEXIL_OPT DIR SCALE

Writes the inputs into DIR, runs every cell of the table in parallel, each
under a CPU limit that a path quadratic in the depth cannot meet, and
prints a line per cell: the mode, the input, the exit status, what the cell
took, "OVER" with the bound it broke if it broke one, and the first line of
its errors. SCALE multiplies the CPU and memory bounds, for sanitizer
builds. Then it checks that what a valid input gives agrees across modes
and survives bytecode, that one level deeper is refused, and that deep runs
on MLIR's worker threads either succeed and read back or end in an error,
as does an overflow of the stack of the driver's or of a worker thread.
"""

import concurrent.futures
import os
import resource
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import deep  # noqa: E402

LIMIT = 8192
RESOURCE = '{-# external_resources: {mykey: {entry: "hello"}} #-}\n'
MODES = {
    'plain': [],
    'emit-bytecode': ['-emit-bytecode'],
    'bytecode': [],
    'split': ['-split-input-file'],
    'verify-diagnostics': ['-verify-diagnostics'],
    'verify-roundtrip': ['-verify-roundtrip'],
    'reproducer': ['-mlir-generate-reproducer={out}.repro.mlir'],
}
TEXT_INPUTS = ['valid'] + deep.FAULTS + ['corrupt']
BYTECODE_INPUTS = ['valid', 'top', 'bottom', 'corrupt']

nexil_opt, work, scale = sys.argv[1], sys.argv[2], float(sys.argv[3])
os.makedirs(work, exist_ok=True)


def run(args, out, cpu_seconds):
    """Runs nexil-opt on `args` and returns its exit status, CPU seconds,
    peak memory in MiB, size of its errors and their first line."""
    def limit():
        seconds = max(1, round(cpu_seconds))
        resource.setrlimit(resource.RLIMIT_CPU, (seconds, seconds))
    with open(out + '.err', 'wb') as err:
        proc = subprocess.Popen([nexil_opt] + args, stdout=subprocess.DEVNULL,
                                stderr=err, preexec_fn=limit)
        _, status, usage = os.wait4(proc.pid, 0)
    with open(out + '.err', errors='replace') as err:
        first = err.readline().rstrip('\n').replace(work + '/', '')
    return (os.waitstatus_to_exitcode(status),
            usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024,
            os.path.getsize(out + '.err'), first)


def path(name):
    return os.path.join(work, name)


# Inputs: text at the limit, the valid one ending in a resource block;
# bytecode of the valid and of the unverified faulty designs, and of the
# valid one without locations, which name the input's path, with a byte
# changed half-way.
for fault in ['valid'] + deep.FAULTS:
    with open(path(fault + '.mlir'), 'w') as f:
        f.write(deep.design(LIMIT, fault=None if fault == 'valid' else fault))
        if fault == 'valid':
            f.write(RESOURCE)
with concurrent.futures.ThreadPoolExecutor() as pool:
    list(pool.map(lambda args: run(
        [path(args[0] + '.mlir'), '-emit-bytecode', '-o', path(args[1]),
         '--mlir-very-unsafe-disable-verifier-on-parsing'] + args[2:],
        path(args[1]), 10 * scale),
        [['valid', 'valid.mlirbc'], ['top', 'top.mlirbc'],
         ['bottom', 'bottom.mlirbc'],
         ['valid', 'stripped.mlirbc', '-strip-debuginfo']]))
with open(path('stripped.mlirbc'), 'rb') as f:
    corrupt = bytearray(f.read())
corrupt[len(corrupt) // 2] ^= 1
with open(path('corrupt.mlirbc'), 'wb') as f:
    f.write(corrupt)


def cell(mode, name):
    suffix = '.mlirbc' if mode == 'bytecode' or name == 'corrupt' else '.mlir'
    out = path(f'{mode}.{name}.out')
    args = [path(name + suffix)] + [
        flag.format(out=out) for flag in MODES[mode]] + ['-o', out]
    # MLIR destroys the IR in time quadratic in its depth, about 2 s here;
    # a round-trip check builds and destroys two copies more.
    copies = 3 if mode == 'verify-roundtrip' and name == 'valid' else 1
    cpu_bound, rss_bound = 4 * copies * scale, 1024 * scale
    status, cpu, rss, size, first = run(args, out, cpu_bound)
    over = [what for what, broken in [('cpu', cpu > cpu_bound),
                                      ('memory', rss > rss_bound),
                                      ('errors', size >= 1 << 20)] if broken]
    return (f'{mode} {name}: exit {status} [{cpu:.1f} s, {rss:.0f} MiB, '
            f'{size} B]' + ''.join(f' OVER {what}' for what in over) +
            f': {first}')


cells = [(mode, name) for mode in MODES
         for name in (BYTECODE_INPUTS if mode == 'bytecode' else TEXT_INPUTS)]
with concurrent.futures.ThreadPoolExecutor() as pool:
    for line in pool.map(lambda c: cell(*c), cells):
        print(line)


def read(name):
    with open(path(name), 'rb') as f:
        return f.read()


# What valid input gives: the same in every mode, its resource block kept,
# and the same again once read back, as printed or written to bytecode at
# any version.
plain = read('plain.valid.out')
print('modes agree:', all(read(f'{mode}.valid.out') == plain
                          for mode in ['bytecode', 'split',
                                       'verify-diagnostics',
                                       'verify-roundtrip', 'reproducer']))
print('resource block kept:', b'mykey: {\n      entry: "hello"' in plain)
# Reading the 200 MB of text back takes 3.2 s alone.
run([path('plain.valid.out'), '-o', path('reread.out')], path('reread'),
    6 * scale)
run([path('emit-bytecode.valid.out'), '-o', path('read.out')],
    path('read'), 4 * scale)
run([path('valid.mlir'), '-emit-bytecode', '-emit-bytecode-version=5', '-o',
     path('v5.mlirbc')], path('v5'), 4 * scale)
run([path('v5.mlirbc'), '-o', path('v5.out')], path('v5.read'), 4 * scale)
print('text reads back:', read('reread.out') == plain,
      'bytecode:', read('read.out') == plain,
      'version 5:', read('v5.out') == plain and read('v5.mlirbc')[4] == (5 << 1 | 1))

# One level deeper is refused at once, and so are two million levels.
for levels, seconds in [(LIMIT + 1, 1), (2000000, 2)]:
    with open(path('deeper.mlir'), 'w') as f:
        f.write(deep.design(levels))
    status, cpu, _, _, first = run([path('deeper.mlir'), '-o', os.devnull],
                                   path('deeper'), seconds)
    print(f'{levels} levels: exit {status}' +
          (' OVER cpu' if cpu > seconds else '') + f': {first}')

# Runs on worker threads at the deepest nesting: a nested pipeline over two
# components and a crash reproducer, printed on the thread the pipeline
# runs on. A stack too small for the driver's thread, or for a worker's
# (half the driver's), is reported as such, and removes the output. The
# nested pipeline writes bytecode, as its text would take 300 MB.
with open(path('two.mlir'), 'w') as f:
    design = deep.design(LIMIT, cycle=True)
    f.write(design + design.replace('@Deep', '@Deep2'))
NESTED = '--pass-pipeline=builtin.module(nexil.component(canonicalize))'
BYTECODE = '-emit-bytecode'
WORKERS = [
    ('nested pipeline', ['two.mlir', NESTED, BYTECODE]),
    ('crash reproducer', ['top.mlir', '-canonicalize',
                          '--mlir-very-unsafe-disable-verifier-on-parsing',
                          '--mlir-pass-pipeline-crash-reproducer={out}.r']),
    ('driver overflow', ['valid.mlir', '--stack-mib=1']),
    ('worker overflow', ['two.mlir', NESTED, BYTECODE, '--stack-mib=24']),
    ('on one thread', ['two.mlir', NESTED, BYTECODE, '--stack-mib=24',
                       '--mlir-disable-threading']),
]
for name, args in WORKERS:
    out = path(name.replace(' ', '-') + '.out')
    args = [path(args[0])] + [arg.format(out=out) for arg in args[1:]]
    status, cpu, _, _, first = run(args + ['-o', out], out, 10 * scale)
    left = os.path.exists(out)
    back = left and run([out, BYTECODE, '-o', os.devnull], out + '.back',
                        10 * scale)[0] == 0
    print(f'{name}: exit {status}' + (' OVER cpu' if cpu > 10 * scale else '') +
          (', reads back' if back else ', output left' if left else '') +
          f': {first}')
