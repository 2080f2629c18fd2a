// Canonicalization, top-down and bottom-up, keeps the possible executions of
// seeded random control programs that cover every control pattern, and its
// output verifies. `meaning.py --help` shows how to check more seeds.
// RUN: python3 %S/meaning.py --opt nexil-opt --seed 1 --seed 2 --count 200 | FileCheck %s
// CHECK: 400 programs checked in {{.*}} s, 0 failures
