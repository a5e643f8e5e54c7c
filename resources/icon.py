#!/usr/bin/env python3
"""Writes the program's icon, MAINICON.xpm, in the formats the three programs
need, enlarged pixel by pixel (nearest neighbour) so that the pixel art stays
sharp. Every pixel is opaque.

Usage:
  icon.py png MAINICON.xpm SIZE OUT.png [SIZE OUT.png]...
      PNG files: the Linux icon theme's and the web page's. Each SIZE is a
      whole multiple of the icon's own size, so that every pixel becomes a
      square block.
  icon.py ico MAINICON.xpm OUT.ico
      The Windows icon file: 16, 32, 48, 64, 128 and 256 pixels square, 256
      stored as PNG, as Windows expects, the others as 32-bit bitmaps.

Runs at build time on the build machine, with no module beyond Python's own.
It refuses what it cannot convert that way, and then writes nothing.
"""
import re
import struct
import sys
import zlib

ICO_SIZES = (16, 32, 48, 64, 128, 256)


def fail(message):
    sys.exit(f"icon.py: {message}")


def read_xpm(path):
    """The picture's width, height and rows of (r, g, b)."""
    try:
        with open(path, encoding="ascii") as file:
            text = file.read()
    except (OSError, UnicodeDecodeError) as error:
        fail(f"cannot read {path}: {error}")
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', text)
    try:
        width, height, colours, chars = (int(v) for v in strings[0].split()[:4])
    except (IndexError, ValueError):
        fail(f"{path} is not an XPM picture")
    if min(width, height, colours, chars) <= 0 or len(strings) < 1 + colours + height:
        fail(f"{path} is not an XPM picture")
    palette = {}
    for line in strings[1:1 + colours]:
        key, rest = line[:chars], line[chars:].split()
        value = rest[rest.index("c") + 1] if "c" in rest[:-1] else ""
        if not re.fullmatch(r"#[0-9A-Fa-f]{6}", value):
            fail(f"{path}: colour {value!r} is not #RRGGBB")
        palette[key] = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
    rows = strings[1 + colours:1 + colours + height]
    if any(len(row) != width * chars for row in rows):
        fail(f"{path}: a row is not {width} pixels wide")
    try:
        return width, height, [[palette[row[x * chars:(x + 1) * chars]] for x in range(width)]
                               for row in rows]
    except KeyError as key:
        fail(f"{path}: pixel {key} is no colour of its palette")


def scaled(pixels, width, height, size):
    return [[pixels[y * height // size][x * width // size] for x in range(size)]
            for y in range(size)]


def bitmap(image, size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, 255)) for row in reversed(image) for r, g, b in row)
    mask_row = ((size + 31) // 32) * 4
    return header + colour + bytes(mask_row * size)


def png(image, size):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + b"".join(bytes((r, g, b, 255)) for r, g, b in row) for row in image)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(pixels, width, height):
    images = []
    for size in ICO_SIZES:
        image = scaled(pixels, width, height, size)
        images.append((size, png(image, size) if size >= 256 else bitmap(image, size)))
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, data in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data),
                                 offset)
        offset += len(data)
    return directory + b"".join(data for _, data in images)


def pngs(pixels, width, height, pairs, source):
    if width != height:
        fail(f"{source} is {width}x{height}, not square")
    files = []
    for size, target in pairs:
        if not size.isdigit() or int(size) == 0 or int(size) % width != 0:
            fail(f"size {size} is not a whole multiple of {width}")
        files.append((target, png(scaled(pixels, width, height, int(size)), int(size))))
    return files


def main(arguments):
    if len(arguments) >= 3 and arguments[0] == "png" and len(arguments) % 2 == 0:
        width, height, pixels = read_xpm(arguments[1])
        files = pngs(pixels, width, height, zip(arguments[2::2], arguments[3::2]), arguments[1])
    elif len(arguments) == 3 and arguments[0] == "ico":
        width, height, pixels = read_xpm(arguments[1])
        files = [(arguments[2], ico(pixels, width, height))]
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    for target, data in files:
        try:
            with open(target, "wb") as out:
                out.write(data)
        except OSError as error:
            fail(f"cannot write {target}: {error}")


if __name__ == "__main__":
    main(sys.argv[1:])
