#!/usr/bin/env python3
"""Checks the error messages that documents quote against those of real runs.

A quoted message is a code span that starts with `error: `; `...` in it
stands for any text, and a line break in it for a space. Every message that
a document quotes must be the message of an error line in ERRORS (the
output of nexil-opt, `FILE:LINE:COL: error: ...`). With --all, the messages
in ERRORS must also all be quoted by the first document, so that the inputs
and the document's list stay one to one.

  messages.py [--all] ERRORS DOC.md...
"""

import re
import sys


def quoted(path):
    with open(path) as f:
        text = f.read()
    spans = re.findall(r"`(error: [^`]*)`", text)
    return [" ".join(span.split())[len("error: "):] for span in spans]


def main():
    args = sys.argv[1:]
    require_all = bool(args) and args[0] == "--all"
    if require_all:
        args = args[1:]
    if len(args) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    with open(args[0]) as f:
        errors = re.findall(r"^\S+:\d+:\d+: error: (.*)$", f.read(), re.M)
    failed = False
    for doc in args[1:]:
        messages = quoted(doc)
        if not messages:
            print(f"{doc}: quotes no message", file=sys.stderr)
            failed = True
        for message in messages:
            pattern = ".*".join(map(re.escape, message.split("...")))
            if not any(re.fullmatch(pattern, error) for error in errors):
                print(f"{doc}: no run reports `error: {message}`",
                      file=sys.stderr)
                failed = True
    if require_all:
        patterns = [".*".join(map(re.escape, m.split("...")))
                    for m in quoted(args[1])]
        for error in errors:
            if not any(re.fullmatch(p, error) for p in patterns):
                print(f"{args[1]}: quotes no message matching "
                      f"`error: {error}`", file=sys.stderr)
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
