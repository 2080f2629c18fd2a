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


def check_chunk(opt, flags, name, text):
    data = text.encode()
    rc, custom, _ = run(opt, flags, data)
    if rc != 0:
        return None  # Does not verify: a diagnostic test.
    failures = []
    rc, again, err = run(opt, flags, custom)
    if rc != 0 or again != custom:
        failures.append("custom print does not read back to itself" +
                        (": " + err.decode() if rc else ""))
    rc, generic, err = run(opt, flags + ["-mlir-print-op-generic"], data)
    if rc == 0:
        rc, fromgeneric, err = run(opt, flags, generic)
    if rc != 0 or fromgeneric != custom:
        failures.append("generic form does not read back to the custom print"
                        + (": " + err.decode() if rc else ""))
    rc, bytecode, err = run(opt, flags + ["-emit-bytecode"], data)
    if rc == 0:
        rc, frombytecode, err = run(opt, flags, bytecode)
    if rc != 0 or frombytecode != custom:
        failures.append("bytecode does not read back to the custom print" +
                        (": " + err.decode() if rc else ""))
    rc, canonical, err = run(opt, flags + ["-canonicalize"], data)
    if rc == 0:
        rc, _, err = run(opt, flags, canonical)
    if rc != 0:
        failures.append("canonicalized output does not verify: " +
                        err.decode())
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
