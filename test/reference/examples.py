#!/usr/bin/env python3
"""Checks the examples of the generated operation reference.

Every operation of the reference must carry at least one `mlir` example in
its description. Every example must parse; one that holds a whole component
or module must also verify and survive the round trips of check.py. The
operations whose section has no `Syntax:` grammar are listed.
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

# Keep the source tree free of a bytecode cache.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "roundtrip"))
import check  # noqa: E402

HEADING = re.compile(r"^### `([^`]+)` \(")
# A section of the dialect, such as the interfaces after the operations.
PART = re.compile(r"^## ")
EXAMPLE = re.compile(r"^```mlir\n(.*?)^```$", re.S | re.M)
SYNTAX = re.compile(r"^Syntax:\n\n```\noperation +::= ", re.M)
WHOLE = re.compile(r"^\s*(module\b|nexil\.(comb_)?component\b|hw\.module)",
                   re.M)


def sections_by_operation(text):
    """Maps each operation of the reference to the text of its section,
    which ends at the next operation or section of the dialect."""
    sections = {}
    name = None
    lines = []
    for line in text.splitlines(keepends=True):
        match = HEADING.match(line)
        if match:
            name, lines = match.group(1), []
            sections[name] = lines
        elif PART.match(line):
            name = None
        elif name is not None:
            lines.append(line)
    return {name: "".join(lines) for name, lines in sections.items()}


def check_example(opt, name, example):
    """Returns the failures of one example."""
    rc, _, err = check.run(
        opt, ["--mlir-very-unsafe-disable-verifier-on-parsing"],
        example.encode())
    if rc != 0:
        return [f"{name}: example does not parse:\n{err.decode()}"]
    if not WHOLE.search(example):
        return []
    result = check.check_chunk(opt, [], name, example)
    if result is None:
        _, _, err = check.run(opt, [], example.encode())
        return [f"{name}: example does not verify:\n{err.decode()}"]
    return result[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--opt", required=True)
    parser.add_argument("reference")
    args = parser.parse_args()
    with open(args.reference) as f:
        texts = sections_by_operation(f.read())
    sections = {name: EXAMPLE.findall(text) for name, text in texts.items()}
    without_syntax = [name for name, text in texts.items()
                      if not SYNTAX.search(text)]
    failures = [f"{name}: no example" for name, examples in sections.items()
                if not examples]
    work = [(f"{name}#{index}", example)
            for name, examples in sections.items()
            for index, example in enumerate(examples)]
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        for result in pool.map(lambda item: check_example(args.opt, *item),
                               work):
            failures.extend(result)
    whole = sum(1 for _, example in work if WHOLE.search(example))
    for failure in failures:
        print(failure)
    print("without syntax:", ", ".join(sorted(without_syntax)) or "none")
    print(f"{len(sections)} operations, {len(work)} examples, {whole} whole, "
          f"{len(failures)} failures")
    return 1 if failures or not sections else 0


if __name__ == "__main__":
    sys.exit(main())
