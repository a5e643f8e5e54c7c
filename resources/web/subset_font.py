#!/usr/bin/env python3
"""Writes the Japanese Gothic font that the page brings with it, for devices
that have no "ＭＳ Ｐゴシック": the glyphs of Debian's IPAPGothic that the
program's own texts use (printable ASCII and every character of the window
description and of the texts in the given sources), as WOFF2.

The IPA Font License lets a subset be passed on under that licence, with the
licence beside it, under a name of its own, and with a way to return to the
original: the subset is named "Rilo Gothic", the licence file says how to use
the original instead, and the page prefers an installed IPAPGothic anyway.

Usage: subset_font.py IPAPGOTHIC.ttf COPYRIGHT OUT.woff2 OUT-LICENSE.txt SOURCE...
(COPYRIGHT: the font package's copyright file, which holds the licence.)
"""
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

NAME = "Rilo Gothic"

LICENSE_HEADER = """\
{file}, the font "{font}", is a subset of the font IPAPGothic: only the
glyphs that rilo_mj's own texts use, without hinting, as WOFF2. It is passed
on under the IPA Font License v1.0, which follows, as Debian's package
fonts-ipafont-gothic gives it.

To use the original font instead, install IPAPGothic (on Debian:
apt-get install fonts-ipafont-gothic), which the page takes before
"{font}", or put the whole font, converted to WOFF2, in place of {file}.

"""


def used_characters(sources):
    characters = {chr(c) for c in range(0x20, 0x7F)}
    for source in sources:
        text = open(source, encoding="utf-8").read()
        for literal in re.findall(r'<string>([^<]*)</string>|"((?:[^"\\\n]|\\.)*)"', text):
            characters.update("".join(literal))
    return "".join(sorted(c for c in characters if c >= " "))


def main(font_file, copyright_file, out, license_out, *sources):
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    # The original's time stamp, not the build's: every build makes the same file.
    font = TTFont(font_file, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=used_characters(sources))
    subsetter.subset(font)
    names = font["name"]
    for record in names.names:
        if record.nameID in (1, 4, 16):
            record.string = NAME
        elif record.nameID == 6:
            record.string = NAME.replace(" ", "")
        elif record.nameID == 3:
            record.string = f"{NAME}: subset"
    font.flavor = "woff2"
    font.save(out)
    with open(license_out, "w", encoding="utf-8", newline="\n") as target:
        target.write(LICENSE_HEADER.format(font=NAME, file=os.path.basename(out)))
        target.write(open(copyright_file, encoding="utf-8").read())


if __name__ == "__main__":
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
