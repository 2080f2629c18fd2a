#!/usr/bin/env python3
"""Tells whether a fuzz target's failure report lies in this library.

Reads the report on standard input and prints "library", "mlir", "none"
(the input ran without failing this time) or "unknown" (no frame of the
report has a name to tell by). A broken invariant is the
library's. Otherwise the innermost frame of the
stack, past the sanitizer and fuzzer runtime, libc and LLVM's support
library, decides: code of libMLIR (or MLIR's header templates) is MLIR's
own, anything else is the library's.
"""

import re
import sys

FRAME = re.compile(
    r"^\s*#\d+ 0x[0-9a-f]+ +(?:in (?P<symbol>.*?) )?\((?P<module>[^)+]*)")
RUNTIME = ("__sanitizer", "__asan", "__ubsan", "__interceptor", "fuzzer::",
           "__lsan", "malloc", "calloc", "realloc", "free", "operator new",
           "operator delete", "raise",
           "abort", "__pthread_kill", "pthread_kill", "__libc", "_start",
           "main", "memcpy", "memmove", "memset", "memcmp", "strlen")


def classify(report):
    if "invariant broken" in report:
        return "library"
    if not re.search(r"ERROR|deadly signal", report):
        return "none"
    for line in report.splitlines():
        match = FRAME.match(line)
        if not match:
            continue
        symbol, module = match["symbol"] or "", match["module"]
        if symbol.startswith(RUNTIME) or "libc.so" in module:
            continue
        # A frame of the fuzz target without a symbol is runtime code whose
        # name the symbolizer did not give; the library's frames have names.
        if not symbol and "nexil-fuzz-" in module:
            continue
        if "libLLVM" in module or symbol.startswith("llvm::"):
            continue
        if "libMLIR" in module or symbol.startswith("mlir::"):
            return "mlir"
        return "library"
    return "unknown"


if __name__ == "__main__":
    print(classify(sys.stdin.read()))
