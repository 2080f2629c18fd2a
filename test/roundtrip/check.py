#!/usr/bin/env python3
"""Round-trip invariants over the test inputs.

Every `// -----` chunk of every .mlir file under the given directory that
verifies must satisfy:
  - custom print -> parse -> print is a fixed point;
  - generic print -> parse -> custom print equals the custom print;
  - bytecode -> parse -> print equals the custom print;
  - custom print -> parse -> generic print equals the generic print of the
    chunk, and so does bytecode -> parse -> generic print: comparing custom
    prints alone cannot see what every custom print drops;
  - the -canonicalize output verifies.
Chunks that do not verify (diagnostic tests) are skipped, and so is reading
back a print in which MLIR wrote an empty symbol reference.
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

GENERIC = ["-mlir-print-op-generic"]

# How MLIR writes an empty symbol reference that no custom syntax prints:
# text its parser rejects, so such a print is not read back.
UNREADABLE = "<<INVALID EMPTY SYMBOL>>"

# What a custom print writes differently from the generic form by design:
# the operand names an invocation keeps are those of the text it was read
# from; a primitive read from text holds an empty parameter array where a
# built one may hold none; and a component lists its input ports first.
INVOKE_NAMES = re.compile(
    r'((?:inputNames|portNames) = )\[(?:"(?:[^"\\]|\\.)*"|[^\]"])*\]')
PORT_DIRECTIONS = re.compile(r"portDirections = (-?\d+) : i(\d+)")


def inputs_first(value, width):
    """Whether packed port directions set exactly the bits from some input
    count upward."""
    bits = value % (1 << width)
    return bits == 0 or bits + (bits & -bits) == 1 << width


def comparable(generic):
    """The generic form with what a custom print may write differently made
    equal; None when a component's ports are not ordered inputs first."""
    lines = []
    for line in generic.split("\n"):
        if '"nexil.invoke"(' in line:
            line = INVOKE_NAMES.sub(r"\1[]", line)
        elif '"nexil.primitive"(' in line:
            line = line.replace("<{parameters = [], ", "<{")
        elif any(not inputs_first(int(value), int(width))
                 for value, width in PORT_DIRECTIONS.findall(line)):
            return None
        lines.append(line)
    return "\n".join(lines)


def run(opt, args, data):
    proc = subprocess.run([opt] + args, input=data, capture_output=True,
                          timeout=120)
    return proc.returncode, proc.stdout, proc.stderr


def read_back(opt, flags, data, form, printed=[]):
    """Writes `data` in `form` (extra flags) and reads it back, printed as
    custom text or with the `printed` flags; returns the text, or None with
    the error."""
    rc, written, err = run(opt, flags + form, data)
    if rc == 0:
        rc, text, err = run(opt, flags + printed, written)
    return (text, "") if rc == 0 else (None, err.decode())


def check_chunk(opt, flags, name, text):
    """The failures of one chunk, or None when it does not verify; with them
    the operation names of its generic form."""
    rc, custom, _ = run(opt, flags, text.encode())
    if rc != 0:
        return None  # Does not verify: a diagnostic test.
    _, generic, _ = run(opt, flags + GENERIC, text.encode())
    generic = generic.decode()
    readable = UNREADABLE not in custom.decode()
    failures = []
    for what, form in [("custom print", []),
                       ("generic form", GENERIC),
                       ("bytecode", ["-emit-bytecode"])]:
        if not readable or (form == GENERIC and UNREADABLE in generic):
            continue
        back, err = read_back(opt, flags, custom, form)
        if back != custom:
            failures.append(f"{what} does not read back to the custom print"
                            + (": " + err if err else ""))
    for what, data, form, same in [
            ("custom print", custom if readable else None, [], comparable),
            ("bytecode", text.encode(), ["-emit-bytecode"], lambda g: g)]:
        if data is None or same(generic) is None:
            continue
        back, err = read_back(opt, flags, data, form, GENERIC)
        if back is None or same(back.decode()) != same(generic):
            failures.append(f"{what} does not read back to the generic form "
                            "of the input" + (": " + err if err else ""))
    back, err = read_back(opt, flags, custom if readable else text.encode(),
                          ["-canonicalize"])
    if back is None:
        failures.append("canonicalized output does not verify: " + err)
    kinds = set(re.findall(r'"(nexil\.[\w.]+)"\(', generic))
    return [f"{name}: {failure}" for failure in failures], kinds


def mlir_files(root):
    """The .mlir files under `root`, directory by directory, each by name."""
    for directory, _, files in sorted(os.walk(root)):
        for file in sorted(files):
            if file.endswith(".mlir"):
                yield os.path.join(directory, file)


def chunks_of(path):
    """The flags and a name for each `// -----` chunk of the file `path`."""
    with open(path) as f:
        text = f.read()
    flags = []
    if "-allow-unregistered-dialect" in text:
        flags.append("-allow-unregistered-dialect")
    parts = text.split("// -----")
    for index, part in enumerate(parts):
        yield flags, f"{path}#{index}", part


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--opt", required=True)
    parser.add_argument("root")
    args = parser.parse_args()
    inputs = []
    for path in mlir_files(args.root):
        inputs.extend(chunks_of(path))
    inputs.sort(key=lambda item: item[1])
    checked = 0
    failures = []
    kinds = set()
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        results = pool.map(
            lambda item: check_chunk(args.opt, item[0], item[1], item[2]),
            inputs)
        for result in results:
            if result is None:
                continue
            checked += 1
            failures.extend(result[0])
            kinds |= result[1]
    for failure in failures:
        print(failure)
    print(f"{checked} inputs verified and checked, {len(kinds)} nexil "
          f"operation kinds, {len(failures)} failures")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
