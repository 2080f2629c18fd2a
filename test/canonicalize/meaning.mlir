// Canonicalization, top-down and bottom-up, reaches its fixpoint within three
// sweeps of the driver and keeps the possible executions of seeded random
// control programs and nests, its output verifies and is a fixpoint, and every
// control pattern fires on some program.
// `meaning.py --help` shows how to check more seeds or print one program.
// RUN: python3 %S/meaning.py --opt nexil-opt --seed 1 --seed 2 --count 200 --require-coverage
