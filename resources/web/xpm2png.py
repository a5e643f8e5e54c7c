#!/usr/bin/env python3
"""Writes MAINICON.xpm as a PNG of the given size, enlarged pixel by pixel
(nearest neighbour) so that the pixel art stays sharp: the page's favicon and
the installed web app's icons.

Usage: xpm2png.py MAINICON.xpm SIZE OUT.png
"""
import os
import sys

# The XPM reader and the PNG writer of the Windows icon, without leaving
# compiled files in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "win32"))
from xpm2ico import png, read_xpm, scaled  # noqa: E402


def main(source, size, target):
    width, height, pixels = read_xpm(source)
    size = int(size)
    with open(target, "wb") as out:
        out.write(png(scaled(pixels, width, height, size), size))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
