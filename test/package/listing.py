#!/usr/bin/env python3
"""Prints the fenced block that a Markdown file introduces with a file name.

The block must follow a line that holds only the name in backquotes and a
colon, and a blank line; the name must introduce one block. The README's
host listings are checked against the hosts that the package test builds
and runs.
"""

import re
import sys


def main():
    if len(sys.argv) != 3:
        print("usage: listing.py FILE.md NAME", file=sys.stderr)
        return 2
    path, name = sys.argv[1:]
    with open(path) as f:
        text = f.read()
    blocks = re.findall(rf"^`{re.escape(name)}`:\n\n```[\w+-]*\n(.*?)^```$",
                        text, re.S | re.M)
    if len(blocks) != 1:
        print(f"{path}: {len(blocks)} blocks of `{name}`, expected one",
              file=sys.stderr)
        return 1
    sys.stdout.write(blocks[0])
    return 0


if __name__ == "__main__":
    sys.exit(main())
