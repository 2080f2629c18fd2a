// The driver measures the nesting of text as MLIR's lexer reads it. Each
// case of lexical.py hides its nesting from a scan that reads one lexical
// rule differently: three levels deep, MLIR parses through to the innermost
// operation; two million levels deep, the driver refuses the input with the
// depth message and exit code 1, where MLIR's parser would recurse that deep.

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

// MLIR stops at the unterminated string; the scan reads on.
// RUN: python3 %S/lexical.py unterminated-string 3 | not nexil-opt \
// RUN:   --allow-unregistered-dialect 2>&1 | FileCheck %s --check-prefix=OPEN
// RUN: python3 %S/lexical.py unterminated-string 2000000 | { nexil-opt \
// RUN:   --allow-unregistered-dialect -o /dev/null; echo "exit code $?"; } \
// RUN:   2>&1 | FileCheck %s --check-prefix=DEEP

// Split input: the first chunk fails, the second parses.
// RUN: python3 %S/lexical.py split-unterminated-string 3 | not nexil-opt -split-input-file \
// RUN:   --allow-unregistered-dialect 2>/dev/null \
// RUN:   | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py split-unterminated-string 2000000 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=SPLIT
// RUN: python3 %S/lexical.py split-in-string 3 | not nexil-opt -split-input-file \
// RUN:   --allow-unregistered-dialect 2>/dev/null \
// RUN:   | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py split-in-string 2000000 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=SPLIT

// The next chunk starts right after the marker, on its line.
// RUN: python3 %S/lexical.py split-same-line 3 | nexil-opt -split-input-file \
// RUN:   --allow-unregistered-dialect | FileCheck %s --check-prefix=SHALLOW \
// RUN:   --strict-whitespace
// RUN: python3 %S/lexical.py split-same-line 2000000 | { nexil-opt \
// RUN:   -split-input-file --allow-unregistered-dialect -o /dev/null; \
// RUN:   echo "exit code $?"; } 2>&1 | FileCheck %s --check-prefix=SPLIT

// Three levels or more above the innermost operation:
// SHALLOW: {{^      +}}"u.inner"() : () -> ()
// BODY: "u.op"() {a = !hw.modty<in a : tuple<tuple<tuple<i8>>>>, b =
// OPEN: error: expected '"' in string literal
// DEEP: <stdin>: input nests {{[0-9]+}} levels deep, deeper than the 262144 levels this driver accepts{{$}}
// DEEP-NEXT: exit code 1
// SPLIT: <stdin>: input nests {{[0-9]+}} levels deep, deeper than the 8192 levels this driver accepts in this mode
// SPLIT-NEXT: exit code 1
