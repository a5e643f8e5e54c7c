#!/usr/bin/env python3
"""Writes a copy of a WebAssembly module that differs from it only by a custom
section at its end, which changes nothing the module does: the program of
another build, for the test of updates.

    variant_wasm.py IN.wasm OUT.wasm NAME
"""
import sys


def leb128(n):
    out = bytearray()
    while True:
        byte, n = n & 0x7F, n >> 7
        out.append(byte | (0x80 if n else 0))
        if not n:
            return bytes(out)


def main(source, target, name):
    module = open(source, "rb").read()
    if module[:4] != b"\0asm":
        sys.exit(f"variant_wasm.py: {source} is no WebAssembly module")
    label = name.encode("utf-8")
    payload = leb128(len(label)) + label
    with open(target, "wb") as out:
        out.write(module + b"\0" + leb128(len(payload)) + payload)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
