#!/usr/bin/env python3
"""Writes COUNT unregistered operations, each holding the next in its region.

Usage: bytecode.py COUNT [--text] [--corrupt]

Writes bytecode as MLIR 22's writer does for such a chain without
locations, or with --text the generic form it is written from: the
innermost region is empty, so the chain nests COUNT - 1 levels below the
module. --corrupt gives the innermost operation a name index out of range.
"""

import argparse
import sys

# The bytecode around the chain: magic, version 6, producer, the dialect and
# attribute sections; after it the remaining sections and the strings.
HEAD = bytes.fromhex('4d4cef520d4d4c495232322e312e38000115050105050103'
                     '0b03030d030b030101030702031f')
TAIL = bytes.fromhex('060301050100330907 0f0511 6275696c74696e00 7500'
                     '6d6f64756c6500 6f7000 0809030501 01')
# An operation "u.op" with one region in a section of its own, before the
# varint length of that section; and the module that holds the chain.
OP = bytes.fromhex('0301050310010704')
MODULE = bytes.fromhex('05015001010704')
NAME_INDEX = 3


def varint(value):
    """MLIR's variable-width integer: its byte count is one more than the
    trailing zeros of its first byte."""
    if value < 1 << 7:
        return bytes([value << 1 | 1])
    size = 2
    while size < 9 and value >= 1 << (7 * size):
        size += 1
    if size == 9:
        return b'\0' + value.to_bytes(8, 'little')
    return (value << size | 1 << (size - 1)).to_bytes(size, 'little')


def bytecode(count, corrupt=False):
    lengths = [1]
    for _ in range(count - 1):
        lengths.append(len(OP) + len(varint(lengths[-1])) + lengths[-1])
    innermost = bytearray(OP)
    if corrupt:
        innermost[NAME_INDEX] = 0x09
    chain = b''.join(
        [OP + varint(length) for length in reversed(lengths[1:])] +
        [bytes(innermost) + varint(lengths[0]), b'\x01'])
    ir = MODULE + varint(len(chain)) + chain
    return HEAD + b'\x04' + varint(len(ir)) + ir + TAIL


if __name__ == '__main__':
    parser = argparse.ArgumentParser()
    parser.add_argument('count', type=int)
    parser.add_argument('--text', action='store_true')
    parser.add_argument('--corrupt', action='store_true')
    args = parser.parse_args()
    if args.text:
        sys.stdout.write('"u.op"() ({\n' * args.count +
                         '}) : () -> ()\n' * args.count)
    else:
        sys.stdout.buffer.write(bytecode(args.count, args.corrupt))
