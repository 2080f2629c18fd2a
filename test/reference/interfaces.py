#!/usr/bin/env python3
"""Lists the operation interfaces of the generated reference.

Prints each interface of the "Operation interfaces" section with its
methods. A method without a description beneath its signature, and a
reference without the section, fail the check.
"""

import re
import sys

PART = re.compile(r"^## Operation interfaces\n(.*?)(?=^## |\Z)", re.S | re.M)
INTERFACE = re.compile(r"^### (\w+) \(`\w+`\)\n(.*?)(?=^### |\Z)",
                       re.S | re.M)
METHOD = re.compile(r"^##### `(\w+)`\n\n```c\+\+\n[^\n]*\n```\n(.*?)(?=^#|\Z)",
                    re.S | re.M)


def main():
    if len(sys.argv) != 2:
        print("usage: interfaces.py REFERENCE.md", file=sys.stderr)
        return 2
    with open(sys.argv[1]) as f:
        part = PART.search(f.read())
    if not part:
        print("no section 'Operation interfaces'")
        return 1
    failures = 0
    for interface, text in INTERFACE.findall(part.group(1)):
        methods = METHOD.findall(text)
        print(f"{interface}: {' '.join(name for name, _ in methods)}")
        for name, description in methods:
            if not description.strip():
                print(f"{interface}::{name}: no description")
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
