#!/usr/bin/env python3
"""Round-trip invariants over the test inputs.

Every `// -----` chunk of every .mlir file under the given directory that
verifies must satisfy:
  - custom print -> parse -> print is a fixed point;
  - generic print -> parse -> custom print equals the custom print;
  - bytecode -> parse -> print equals the custom print;
  - the -canonicalize output verifies.
Chunks that do not verify (diagnostic tests) are skipped.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys


def run(opt, args, data):
    proc = subprocess.run([opt] + args, input=data, capture_output=True,
                          timeout=120)
    return proc.returncode, proc.stdout, proc.stderr


def read_back(opt, flags, data, form):
    """Writes `data` in `form` (extra flags) and reads it back as custom text;
    returns the text, or None with the error."""
    rc, written, err = run(opt, flags + form, data)
    if rc == 0:
        rc, text, err = run(opt, flags, written)
    return (text, "") if rc == 0 else (None, err.decode())


def check_chunk(opt, flags, name, text):
    rc, custom, _ = run(opt, flags, text.encode())
    if rc != 0:
        return None  # Does not verify: a diagnostic test.
    failures = []
    for what, form in [("custom print", []),
                       ("generic form", ["-mlir-print-op-generic"]),
                       ("bytecode", ["-emit-bytecode"])]:
        back, err = read_back(opt, flags, custom, form)
        if back != custom:
            failures.append(f"{what} does not read back to the custom print"
                            + (": " + err if err else ""))
    back, err = read_back(opt, flags, custom, ["-canonicalize"])
    if back is None:
        failures.append("canonicalized output does not verify: " + err)
    return [f"{name}: {failure}" for failure in failures]


def chunks_of(path):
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
    for directory, _, files in os.walk(args.root):
        for file in sorted(files):
            if file.endswith(".mlir"):
                inputs.extend(chunks_of(os.path.join(directory, file)))
    inputs.sort(key=lambda item: item[1])
    checked = 0
    failures = []
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        results = pool.map(
            lambda item: check_chunk(args.opt, item[0], item[1], item[2]),
            inputs)
        for result in results:
            if result is None:
                continue
            checked += 1
            failures.extend(result)
    for failure in failures:
        print(failure)
    print(f"{checked} inputs verified and checked, {len(failures)} failures")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
