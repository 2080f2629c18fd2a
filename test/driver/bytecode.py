#!/usr/bin/env python3
"""Writes COUNT unregistered operations, each holding the next in its region.

Usage: bytecode.py COUNT [--text] [--corrupt]
       bytecode.py COUNT --nest-text FILE

Writes bytecode as MLIR 22's writer does for such a chain without
locations, or with --text the generic form it is written from: the
innermost region is empty, so the chain nests COUNT - 1 levels below the
module. --corrupt gives the innermost operation a name index out of range.
With --nest-text, writes the bytecode FILE instead with every attribute or
type it keeps as text, ending in ")>", nested in COUNT more parentheses.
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


def read_varint(data, pos):
    """The value of the varint at `pos` and the position after it."""
    first = data[pos]
    size = (first & -first).bit_length() if first else 9
    value = int.from_bytes(data[pos + (0 if first else 1):pos + size],
                           'little')
    return (value >> size if first else value), pos + size


def sections(data):
    """The header and the (id, contents) of each section of bytecode."""
    pos = data.index(b'\0', 4) + 1
    header, found = data[:pos], []
    while pos < len(data):
        code = data[pos]
        length, pos = read_varint(data, pos + 1)
        if code & 0x80:
            alignment, pos = read_varint(data, pos)
            while data[pos] == 0xCB and pos % alignment:
                pos += 1
        found.append((code, data[pos:pos + length]))
        pos += length
    return header, found


def nest_text(data, count):
    """`data` with each attribute or type kept as text nested deeper."""
    header, found = sections(data)
    found = dict(found)
    offsets, elements = found[3], found[2]
    num_attrs, pos = read_varint(offsets, 0)
    num_types, pos = read_varint(offsets, pos)
    new_offsets = varint(num_attrs) + varint(num_types)
    new_elements, start, remaining = b'', 0, num_attrs + num_types
    while remaining:
        dialect, pos = read_varint(offsets, pos)
        entries, pos = read_varint(offsets, pos)
        new_offsets += varint(dialect) + varint(entries)
        remaining -= entries
        for _ in range(entries):
            entry, pos = read_varint(offsets, pos)
            element = elements[start:start + (entry >> 1)]
            start += entry >> 1
            if not entry & 1 and element.endswith(b')>\0'):
                body = element[:-3].rsplit(b'(', 1)
                element = (body[0] + b'(' * (count + 1) + body[1] +
                           b')' * (count + 1) + b'>\0')
            new_offsets += varint(len(element) << 1 | (entry & 1))
            new_elements += element
    found[2], found[3] = new_elements, new_offsets
    out = bytearray(header)
    for code, contents in found.items():
        assert not code & 0x80, 'aligned sections are not rewritten'
        out += bytes([code]) + varint(len(contents)) + contents
    return bytes(out)


if __name__ == '__main__':
    parser = argparse.ArgumentParser()
    parser.add_argument('count', type=int)
    parser.add_argument('--text', action='store_true')
    parser.add_argument('--corrupt', action='store_true')
    parser.add_argument('--nest-text')
    args = parser.parse_args()
    if args.nest_text:
        with open(args.nest_text, 'rb') as f:
            sys.stdout.buffer.write(nest_text(f.read(), args.count))
    elif args.text:
        sys.stdout.write('"u.op"() ({\n' * args.count +
                         '}) : () -> ()\n' * args.count)
    else:
        sys.stdout.buffer.write(bytecode(args.count, args.corrupt))
