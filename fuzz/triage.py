#!/usr/bin/env python3
"""Tells whether a fuzz target's failure report counts against this library.

Usage: fuzz/triage.py TARGET < REPORT, TARGET being "text" or "bytecode".

Prints "library" (the failure counts), "mlir" (it lies wholly inside MLIR's
bytecode reader), "none" (the input ran without failing this time) or
"unknown" (no frame of the report has a name to tell by; the caller runs it
again and counts it when it stays so).

Every failure of the text target counts: a crash, a leak, a timeout, an
out-of-memory stop or a broken invariant. A failure of the bytecode target
counts unless no frame of this library's hand-written code stands on any of
its stacks: frames of libMLIR, LLVM and the runtimes are MLIR's path, and so
are the generated property readers (code from .inc files) that call MLIR's
attribute reader and the fuzz entry point that calls the reader. A frame of
the entry point that is innermost, past the runtime, is the harness's own
fault and counts.
"""

import re
import sys

FRAME = re.compile(r"^\s*#(?P<index>\d+) 0x[0-9a-f]+ +(?P<rest>.*)$")
# A frame of gdb's backtrace: "#3  0x... in f(int) () from /lib/x.so",
# "#0  f (a=1) at file.cpp:12" or "#5  0x... in ?? () from /lib/x.so".
GDB_FRAME = re.compile(
    r"^#(?P<index>\d+) +(?:0x[0-9a-f]+ in )?(?P<symbol>.*?)"
    r"(?: (?:from|at) (?P<where>\S+))?$")
BUILD_ID = re.compile(r"\s*\(BuildId: [0-9a-f]+\)$")
# Where a frame lies: "(module+0xoffset)" or "/path/file.cpp:line:column".
WHERE = re.compile(r"\s*(\([^()]*\+0x[0-9a-f]+\)|\S+:\d+(?::\d+)?|\([^()]*\))$")
RUNTIME = ("__sanitizer", "__asan", "__ubsan", "__interceptor", "fuzzer::",
           "__lsan", "malloc", "calloc", "realloc", "free", "operator new",
           "operator delete", "raise", "abort", "__pthread_kill",
           "pthread_kill", "__libc", "_start", "main", "memcpy", "memmove",
           "memset", "memcmp", "strlen", "std::", "__mem", "__str",
           "start_thread", "clone")
# glibc's sources, which a symbolized libc frame names instead of libc.so.
LIBC_SOURCES = ("sysdeps/", "csu/", "nptl/", "string/")
FAILURE = re.compile(r"ERROR|deadly signal|libFuzzer: timeout|out-of-memory")
ENTRY = ("LLVMFuzzerTestOneInput",)


def parse_frame(rest):
    """The symbol (empty when unnamed) and the location of a frame."""
    rest = BUILD_ID.sub("", rest)
    where = WHERE.search(rest)
    location = where.group(1) if where else ""
    head = rest[:where.start()] if where else rest
    symbol = head[3:].strip() if head.startswith("in ") else ""
    return symbol, location


def parse_gdb_frame(match):
    """The symbol (empty when unnamed) and the location of a gdb frame."""
    symbol = match["symbol"]
    return ("" if symbol.startswith("??") else symbol), match["where"] or ""


def stacks(report):
    """The frames of each stack in the report, innermost first; sanitizer
    reports and gdb backtraces alike."""
    result, current = [], []
    for line in report.splitlines():
        # The sanitizers indent their frames; gdb does not.
        gdb = GDB_FRAME.match(line)
        match = None if gdb else FRAME.match(line)
        if gdb:
            if gdb["index"] == "0" and current:
                result.append(current)
                current = []
            current.append(parse_gdb_frame(gdb))
            continue
        if not match:
            if current:
                result.append(current)
                current = []
            continue
        if match["index"] == "0" and current:
            result.append(current)
            current = []
        current.append(parse_frame(match["rest"]))
    if current:
        result.append(current)
    return result


def kind_of(symbol, where):
    """"runtime", "mlir", "generated", "entry", "library" or "unnamed"."""
    if ("libc.so" in where or where.startswith(LIBC_SOURCES)
            or symbol.startswith(RUNTIME)):
        return "runtime"
    if ("libMLIR" in where or "libLLVM" in where
            or symbol.startswith(("mlir::", "llvm::"))):
        return "mlir"
    if not symbol:
        return "unnamed"
    if ".inc:" in where or "readProperties" in symbol:
        return "generated"
    if symbol.startswith(ENTRY):
        return "entry"
    return "library"


def classify_bytecode(report):
    unnamed = False
    for stack in stacks(report):
        kinds = [kind_of(symbol, where) for symbol, where in stack]
        inner = [k for k in kinds if k != "runtime"]
        if inner and inner[0] == "entry":
            return "library"
        if "library" in kinds:
            return "library"
        unnamed = unnamed or "unnamed" in kinds
    return "unknown" if unnamed or not stacks(report) else "mlir"


def classify(target, report):
    if "invariant broken" in report:
        return "library"
    if not FAILURE.search(report):
        return "none"
    if target == "text":
        return "library"
    return classify_bytecode(report)


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in ("text", "bytecode"):
        sys.exit(__doc__.splitlines()[2])
    print(classify(sys.argv[1], sys.stdin.read()))
