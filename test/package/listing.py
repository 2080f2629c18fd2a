#!/usr/bin/env python3
"""Prints the one fenced block of the given language in a Markdown file.

The README's host listing is checked against the host that the package test
builds and runs.
"""

import re
import sys


def main():
    if len(sys.argv) != 3:
        print("usage: listing.py FILE.md LANGUAGE", file=sys.stderr)
        return 2
    path, language = sys.argv[1:]
    with open(path) as f:
        text = f.read()
    blocks = re.findall(rf"^```{re.escape(language)}\n(.*?)^```$", text,
                        re.S | re.M)
    if len(blocks) != 1:
        print(f"{path}: {len(blocks)} `{language}` blocks, expected one",
              file=sys.stderr)
        return 1
    sys.stdout.write(blocks[0])
    return 0


if __name__ == "__main__":
    sys.exit(main())
