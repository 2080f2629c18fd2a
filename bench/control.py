#!/usr/bin/env python3
"""Time nexil-opt on control programs of 10^3 to 10^5 statements.

For each program shape and size, writes one component, runs

    nexil-opt FILE -mlir-timing -o /dev/null                 (parse, verify, print)
    nexil-opt FILE --pass-pipeline='builtin.module(canonicalize{test-convergence=true})'
    nexil-opt FILE --pass-pipeline='builtin.module(canonicalize{top-down=false test-convergence=true})'

and prints the time per control statement of parsing with verification, of
printing and of the canonicalizer pass top-down and bottom-up, as MLIR's
timing report gives them; a canonicalization that does not reach its
fixpoint within MLIR's iteration limit fails the run.
Per-statement times that stay flat as the size grows mean linear work.

Usage: bench/control.py [--nexil-opt PATH] [--sizes 1000,10000,100000]
                        [--shapes NAME,...]
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

HEADER = ('nexil.component @Bench(%go: i1 {go}, %clk: i1 {clk}, '
          '%reset: i1 {reset}) -> (%done: i1 {done}) {\n')


def wires(names, static=False):
    """The wires section holding one group per name, in generic form."""
    if static:
        group = ('"nexil.static_group"() <{latency = 1, sym_name = "%s"}> '
                 '({\n^bb0:\n}) : () -> ()\n')
    else:
        group = ('"nexil.group"() <{sym_name = "%s"}> ({\n'
                 '"nexil.group_done"(%%go) : (i1) -> ()\n}) : () -> ()\n')
    return ('"nexil.wires"() ({\n^bb0:\n' + ''.join(group % n for n in names)
            + '}) : () -> ()\n')


def component(names, control, static=False):
    return (HEADER + wires(names, static) + 'nexil.control {\n' + control
            + '}\n}\n')


def enable(name):
    return 'nexil.enable @%s\n' % name


def block(kind, *statements):
    """A composition operator of `kind` holding `statements`."""
    return 'nexil.%s {\n%s}\n' % (kind, ''.join(statements))


def names_of(n, prefix='g'):
    return ['%s%d' % (prefix, i) for i in range(n)]


def pairs(names):
    return [names[i:i + 2] for i in range(0, len(names) - 1, 2)]


def shape_seq(n):
    """One sequence of n enables of n distinct groups."""
    names = names_of(n)
    return component(names, block('seq', *map(enable, names)))


def shape_static(n):
    """A static sequence of n enables of n distinct static groups."""
    names = names_of(n, 's')
    return component(names, block('static_seq', *map(enable, names)),
                     static=True)


def shape_nested_seq(n):
    """Pairs of enables in sequences inside one sequence: all inlined."""
    names = names_of(n)
    return component(names, block('seq', *(
        block('seq', enable(a), enable(b)) for a, b in pairs(names))))


def shape_unary_par(n):
    """A parallel block of sequences of one enable each: all replaced."""
    names = names_of(n)
    return component(names, block('par', *(
        block('seq', enable(g)) for g in names)))


def shape_nested_unary_par(n):
    """A parallel block of sequences that each hold a sequence of one enable:
    each outer sequence holds one enable only once the inner one is gone."""
    names = names_of(n)
    return component(names, block('par', *(
        block('seq', block('seq', enable(g))) for g in names)))


def shape_par_of_seqs(n):
    """A parallel block of sequences that each hold a sequence of two
    enables: only the sequences are rewritten."""
    names = names_of(n)
    return component(names, block('par', *(
        block('seq', block('seq', enable(a), enable(b)))
        for a, b in pairs(names))))


def shape_par_of_par(n):
    """A parallel block of parallel blocks of two enables: all flattened."""
    names = names_of(n)
    return component(names, block('par', *(
        block('par', enable(a), enable(b)) for a, b in pairs(names))))


def shape_repeated_par(n):
    """A parallel block of sequences that enable A, and then A itself: none
    may be replaced, and each refusal has to look through the block."""
    statements = [block('seq', enable('A'))] * (n - 1) + [enable('A')]
    return component(['A'], block('par', *statements))


def shape_zero_repeats(n):
    """A sequence of n repetitions that run zero times, each enabling its own
    group: all but one go, and the last keeps the component doing
    something."""
    names = names_of(n)
    return component(names, block('seq', *(
        'nexil.repeat 0 {\n' + enable(g) + '}\n' for g in names)))


def shape_par_of_unary_par(n):
    """A parallel block of n parallel blocks that each enable A: one is
    flattened, and every other one refuses because A is then enabled
    directly."""
    return component(['A'], block('par', *[block('par', enable('A'))] * n))


def shape_common_tail(n):
    """A conditional whose two sequences end in the same n enables: the
    whole tail moves after it."""
    names = names_of(n)
    tail = ''.join(map(enable, names))
    return component(names + ['X', 'Y'], (
        'nexil.if %go {\n' + block('seq', enable('X'), tail) + '} else {\n'
        + block('seq', enable('Y'), tail) + '}\n'))


def shape_deep_enables(n):
    """Sequences nested n deep, each enabling a group before the next: all
    inlined into the outermost."""
    names = names_of(n)
    return component(names, ''.join('nexil.seq {\n' + enable(g) for g in names)
                     + '}\n' * n)


def shape_deep(n):
    """Sequences nested n deep around one enable: all inlined."""
    return component(['A'], 'nexil.seq {\n' * n + enable('A') + '}\n' * n)


def shape_hoist_par(n):
    """A parallel block of n conditionals whose branches are parallel blocks
    that share an enable: each hoists it into a parallel block beside
    itself, and the first of those goes into the outer block."""
    conditional = ('nexil.if %go {\n' + block('par', enable('A'), enable('B'))
                   + '} else {\n' + block('par', enable('A'), enable('C'))
                   + '}\n')
    return component(['A', 'B', 'C'], block('par', *[conditional] * n))


def shape_nest(n):
    """Parallel blocks nested n deep, each enabling a group and holding a
    parallel block that enables it again, which stays, beside the next
    level: all but the kept blocks go into the outermost."""
    names = names_of(n + 1, 'c')
    last = names[-1]
    return component(names, ''.join(
        'nexil.par {\n' + enable(g) + block('par', enable(g), enable(last))
        for g in names[:-1]) + '}\n' * n)


SHAPES = {
    'seq': shape_seq,
    'static': shape_static,
    'nested-seq': shape_nested_seq,
    'unary-par': shape_unary_par,
    'nested-unary': shape_nested_unary_par,
    'par-of-seqs': shape_par_of_seqs,
    'par-of-par': shape_par_of_par,
    'repeated-par': shape_repeated_par,
    'zero-repeats': shape_zero_repeats,
    'par-of-par-A': shape_par_of_unary_par,
    'deep': shape_deep,
    'common-tail': shape_common_tail,
    'deep-enables': shape_deep_enables,
    'hoist-par': shape_hoist_par,
    'nest': shape_nest,
}

# The shapes nested as deep as they are long.
DEEP = ('deep', 'deep-enables', 'nest')

# MLIR tears down nested regions in time quadratic in their depth, which
# the deep shapes would measure beyond this.
MAX_DEPTH = 8000


def timings(nexil_opt, path, extra):
    """The wall times of MLIR's timing report, by entry name."""
    result = subprocess.run(
        [nexil_opt, path, '-mlir-timing', '-o', os.devnull] + extra,
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.exit('nexil-opt failed on %s:\n%s' % (path, result.stderr[:2000]))
    times = {}
    for line in result.stderr.splitlines():
        match = re.match(r'\s*([0-9.]+) \(\s*[0-9.]+%\)\s+(\S.*)$', line)
        if match:
            times[match.group(2).strip()] = float(match.group(1))
    return times


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--nexil-opt',
                        default=os.path.join(here, '..', 'build', 'bin',
                                             'nexil-opt'))
    parser.add_argument('--sizes', default='1000,10000,100000')
    parser.add_argument('--shapes', default=','.join(SHAPES))
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(',')]

    print('%-13s %8s  %12s %12s %12s %12s   (microseconds per statement)'
          % ('shape', 'size', 'parse+verify', 'print', 'canonicalize',
             'bottom-up'))
    with tempfile.TemporaryDirectory() as tmp:
        for name in args.shapes.split(','):
            for n in sizes:
                if name in DEEP and n > MAX_DEPTH:
                    continue
                path = os.path.join(tmp, '%s-%d.mlir' % (name, n))
                with open(path, 'w') as f:
                    f.write(SHAPES[name](n))
                plain = timings(args.nexil_opt, path, [])
                canon = timings(args.nexil_opt, path, [
                    '--pass-pipeline='
                    'builtin.module(canonicalize{test-convergence=true})'])
                bottom_up = timings(args.nexil_opt, path, [
                    '--pass-pipeline=builtin.module(canonicalize'
                    '{top-down=false test-convergence=true})'])
                scale = 1e6 / n
                print('%-13s %8d  %12.3f %12.3f %12.3f %12.3f'
                      % (name, n, plain.get('Parser', 0) * scale,
                         plain.get('Output', 0) * scale,
                         canon.get('Canonicalizer', 0) * scale,
                         bottom_up.get('Canonicalizer', 0) * scale))
                sys.stdout.flush()


if __name__ == '__main__':
    main()
