// The driver measures the nesting of text as MLIR's lexer reads it. Each
// case of lexical.py hides its nesting from a scan that reads one lexical
// rule differently: three levels deep, MLIR parses through to the innermost
// operation; two million levels deep, the driver refuses the input with the
// depth message and exit code 1, where MLIR's parser would recurse that deep.
// The cases further down show where the split cuts, a chunk that MLIR's
// lexer would read past, nesting through dialect bodies and aliases, and
// brackets that nest nothing.

// RUN: python3 %S/lexical.py cr 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py cr 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP

// RUN: python3 %S/lexical.py crlf 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py crlf 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP

// RUN: python3 %S/lexical.py comment-in-string 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py comment-in-string 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP

// RUN: python3 %S/lexical.py quote-in-comment 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py quote-in-comment 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP

// RUN: python3 %S/lexical.py escaped-quote 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py escaped-quote 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP

// RUN: python3 %S/lexical.py escaped-backslash 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py escaped-backslash 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP

// RUN: python3 %S/lexical.py hex-escape 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py hex-escape 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP

// RUN: python3 %S/lexical.py cr-in-string 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py cr-in-string 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP

// RUN: python3 %S/lexical.py arrow 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py arrow 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP

// RUN: python3 %S/lexical.py arrow-in-body 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py arrow-in-body 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP

// RUN: python3 %S/lexical.py comment-in-body 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py comment-in-body 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP

// A registered dialect reads its type's body again, on into a string.
// RUN: python3 %S/lexical.py body-read-again 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=BODY
// RUN: python3 %S/lexical.py body-read-again 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP

// MLIR stops at the unterminated string, and so does the scan.
// RUN: python3 %S/lexical.py unterminated-string 3 | not nexil-opt \
// RUN:   --allow-unregistered-dialect 2>&1 | FileCheck %s --check-prefix=OPEN
// RUN: python3 %S/lexical.py unterminated-string 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefixes=OPEN,EXIT1

// Split input: the first chunk fails, the second parses; a chunk cut
// inside a string would be read past its end.
// RUN: python3 %S/lexical.py split-unterminated-string 3 | not nexil-opt -split-input-file \
// RUN:   --allow-unregistered-dialect 2>/dev/null \
// RUN:   | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py split-unterminated-string 2000000 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=SPLIT
// RUN: python3 %S/lexical.py split-in-string 3 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=PAST1

// The next chunk starts right after the marker, on its line.
// RUN: python3 %S/lexical.py split-same-line 3 | nexil-opt -split-input-file \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py split-same-line 2000000 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=SPLIT

// A near miss of the marker cuts no chunk: MLIR warns and parses on.
// RUN: python3 %S/lexical.py near-miss-after 3 | nexil-opt -split-input-file \
// RUN:   --allow-unregistered-dialect 2>/dev/null \
// RUN:   | FileCheck %s --check-prefix=SHALLOW --strict-whitespace
// RUN: python3 %S/lexical.py near-miss-after 2000000 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=SPLIT
// RUN: python3 %S/lexical.py near-miss-alone 3 | nexil-opt -split-input-file \
// RUN:   --allow-unregistered-dialect 2>/dev/null \
// RUN:   | FileCheck %s --check-prefix=SHALLOW --strict-whitespace
// RUN: python3 %S/lexical.py near-miss-alone 2000000 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=SPLIT
// RUN: python3 %S/lexical.py near-miss-word 3 | nexil-opt -split-input-file \
// RUN:   --allow-unregistered-dialect 2>/dev/null \
// RUN:   | FileCheck %s --check-prefix=SHALLOW --strict-whitespace
// RUN: python3 %S/lexical.py near-miss-word 2000000 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=SPLIT
// RUN: python3 %S/lexical.py near-miss-random 3 | nexil-opt -split-input-file \
// RUN:   --allow-unregistered-dialect 2>/dev/null \
// RUN:   | FileCheck %s --check-prefix=SHALLOW --strict-whitespace
// RUN: python3 %S/lexical.py near-miss-random 2000000 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=SPLIT

// A chunk that ends inside a string is refused, shallow or deep; where the
// input ends, MLIR's lexer stops and reports the string.
// RUN: python3 %S/lexical.py string-at-chunk-end 3 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=PAST2
// RUN: python3 %S/lexical.py string-at-chunk-end 2000000 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=PAST2
// RUN: python3 %S/lexical.py body-string-at-chunk-end 2000000 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=PAST1
// RUN: python3 %S/lexical.py string-at-input-end 3 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefixes=OPEN,EXIT1

// Dialect types nested eight deep take nine levels, and leave the scan
// exact behind them.
// RUN: python3 %S/lexical.py nested-bodies 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py nested-bodies 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP
// RUN: python3 -c "print('\"u.op\"() : () -> ' + '!u<' * 8 + 'i32 // eight\n' \
// RUN:   + '>' * 8 + '\n' + '\"u.op\"() ({}) : () -> ()\n' * 90000)" \
// RUN:   | nexil-opt --allow-unregistered-dialect | FileCheck %s --check-prefix=BODIES

// An alias chain nests as its uses print it, in the same levels.
// RUN: python3 %S/lexical.py alias-chain 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=ALIAS
// RUN: python3 %S/lexical.py alias-chain 300000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=CHAIN -DLEVELS=300001
// RUN: python3 %S/lexical.py type-alias-chain 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=TYPE-ALIAS
// RUN: python3 %S/lexical.py type-alias-chain 300000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=CHAIN -DLEVELS=300000

// So do a comment after an alias's "=", a function type's bare result and
// the operators of affine expressions.
// RUN: python3 %S/lexical.py alias-comment 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=TYPE-ALIAS
// RUN: python3 %S/lexical.py alias-comment 300000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=CHAIN -DLEVELS=300000
// RUN: python3 %S/lexical.py function-result-alias 3 | nexil-opt \
// RUN:   | FileCheck %s --check-prefix=RESULT-ALIAS
// RUN: python3 %S/lexical.py function-result-alias 300000 | { nexil-opt \
// RUN:   -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=CHAIN -DLEVELS=300001
// RUN: python3 %S/lexical.py affine-minus 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=MINUS
// RUN: python3 %S/lexical.py affine-minus 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=CHAIN -DLEVELS=2000003
// RUN: python3 %S/lexical.py affine-chain 3 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=AFFINE-CHAIN
// RUN: python3 %S/lexical.py affine-chain 300000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=CHAIN -DLEVELS=300003

// Brackets in a string or a comment are not nesting.
// RUN: python3 %S/lexical.py brackets-in-string 300000 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=IN-STRING
// RUN: python3 %S/lexical.py brackets-in-comment 300000 | nexil-opt \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=IN-COMMENT

// Three levels or more above the innermost operation:
// SHALLOW: {{^      +}}"u.inner"() : () -> ()
// BODY: "u.op"() {a = !hw.modty<in a : tuple<tuple<tuple<i8>>>>, b =
// OPEN: error: expected '"' in string literal
// EXIT1: exit code 1
// DEEP: <stdin>: input nests {{[0-9]+}} levels deep, deeper than the {{[0-9]+}} levels this driver accepts
// DEEP-NEXT: exit code 1
// SPLIT: <stdin>: input nests {{[0-9]+}} levels deep, deeper than the {{[0-9]+}} levels this driver accepts
// SPLIT-NEXT: exit code 1
// PAST2: <stdin>: chunk 2 (from line {{[0-9]+}}) ends inside a string, which MLIR's lexer would read past
// PAST2-NEXT: exit code 1
// PAST1: <stdin>: chunk 1 (from line 1) ends inside a string, which MLIR's lexer would read past
// PAST1-NEXT: exit code 1
// BODIES: "u.op"() : () -> !u<!u<!u<!u<!u<!u<!u<!u<i32 // eight
// BODIES-COUNT-90000: "u.op"() ({
// ALIAS: "u.inner"() {x = {{\[\[\[}}0]]]} : () -> ()
// TYPE-ALIAS: "u.inner"() : () -> tuple<tuple<tuple<i32>>>
// RESULT-ALIAS: func.func private @f() -> (() -> (() -> (() -> i32)))
// MINUS: #map = affine_map<(d0) -> (-d0)>
// AFFINE-CHAIN: #set = affine_set<(d0) : (((d0 mod 2) mod 3) mod 4 >= 0)>
// CHAIN: <stdin>: input nests [[LEVELS]] levels deep, deeper than the {{[0-9]+}} levels this driver accepts
// CHAIN-NEXT: exit code 1
// IN-STRING: "u.inner"() {a = "(((
// IN-COMMENT: "u.inner"() : () -> ()
