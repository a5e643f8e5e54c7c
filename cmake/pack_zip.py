#!/usr/bin/env python3
"""Packs a zip archive that comes out byte for byte the same wherever and
whenever it is packed, so that anyone can rebuild a download and compare it.

    pack_zip.py [--mtime EPOCH] OUTPUT.zip PATH...

Each PATH goes in at the top of the archive under its own name, in the order
given; a folder goes in with everything under it, sorted by name. A PATH
@LIST stands for the paths LIST holds, one a line, relative to its folder. Nothing of
the packing machine gets in: every entry carries the time EPOCH (by default
$SOURCE_DATE_EPOCH), read as UTC, and mode 0644, or 0755 for folders and for
files their owner may run; no owner, no extra fields.
"""

import argparse
import os
import sys
import time
import zipfile


def entries(paths):
    """(name in the archive, path on disk) of every file and folder, in order."""
    for path in paths:
        path = os.path.normpath(path)
        yield from tree(os.path.basename(path), path)


def listed(paths):
    """The paths, each @LIST replaced by the paths it holds."""
    for path in paths:
        if not path.startswith("@"):
            yield path
            continue
        folder = os.path.dirname(path[1:])
        with open(path[1:], encoding="utf-8") as lines:
            yield from (os.path.join(folder, line.rstrip("\n")) for line in lines if line.strip())


def tree(name, path):
    """The file, or the folder and everything under it, sorted by name."""
    if not os.path.isdir(path):
        yield name, path
        return
    yield name + "/", path
    for child in sorted(os.listdir(path)):
        yield from tree(f"{name}/{child}", os.path.join(path, child))


def zip_time(epoch):
    # Zip stores local date and time, two-second steps, from 1980 on; UTC
    # makes it the same in every time zone.
    return time.gmtime(max(epoch, 315532800))[:6]


def pack(output, paths, epoch):
    date_time = zip_time(epoch)
    partial = output + ".partial"
    try:
        write(partial, entries(paths), date_time)
    except BaseException:
        if os.path.exists(partial):
            os.remove(partial)
        raise
    os.replace(partial, output)


def write(output, items, date_time):
    seen = set()
    with zipfile.ZipFile(output, "w") as archive:
        for name, path in items:
            if name in seen:
                raise SystemExit(f"pack_zip: {name} would be in the archive twice")
            seen.add(name)
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = 3  # Unix, so that unzip applies the modes
            if name.endswith("/"):
                info.external_attr = (0o40755 << 16) | 0x10  # and MS-DOS's folder bit
                archive.writestr(info, b"")
                continue
            runnable = os.stat(path).st_mode & 0o100
            info.external_attr = (0o100755 if runnable else 0o100644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--mtime", type=int, help="time of every entry, seconds since 1970 "
                        "(default: $SOURCE_DATE_EPOCH)")
    parser.add_argument("output")
    parser.add_argument("paths", nargs="+")
    args = parser.parse_args()
    epoch = args.mtime
    if epoch is None:
        if "SOURCE_DATE_EPOCH" not in os.environ:
            parser.error("no --mtime and no SOURCE_DATE_EPOCH")
        epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    pack(args.output, list(listed(args.paths)), epoch)


if __name__ == "__main__":
    sys.exit(main())
