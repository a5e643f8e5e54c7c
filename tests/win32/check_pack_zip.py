#!/usr/bin/env python3
"""Checks cmake/pack_zip.py, which packs every release .zip: what goes in,
and that nothing of the packing machine does.

    check_pack_zip.py PACK_ZIP
"""

import os
import subprocess
import sys
import tempfile
import zipfile

EPOCH = 1797009938  # 2026-12-11 17:25:38 UTC
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def make_tree(root, file_mode, mtime):
    """A program, a text and a folder with a subfolder, as a build leaves them."""
    os.makedirs(os.path.join(root, "site", "b"))
    files = {"prog.exe": b"MZ" * 100, "README.md": "雀荘\n".encode(),
             "site/z.js": b"z", "site/a.html": b"<p>", "site/b/c.wasm": b"\0asm"}
    for name, data in files.items():
        path = os.path.join(root, name)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, 0o775 if name.endswith(".exe") else file_mode)
        os.utime(path, (mtime, mtime))


def pack(pack_zip, root, output, *paths, tz="UTC"):
    env = dict(os.environ, TZ=tz)
    env.pop("SOURCE_DATE_EPOCH", None)
    return subprocess.run([sys.executable, pack_zip, "--mtime", str(EPOCH), output,
                           *[os.path.join(root, p) for p in paths]],
                          env=env, capture_output=True, text=True)


def main(pack_zip):
    with tempfile.TemporaryDirectory() as scratch:
        one, two = os.path.join(scratch, "one"), os.path.join(scratch, "second/place")
        make_tree(one, 0o644, 1000000000)
        make_tree(two, 0o664, 1900000000)
        zip_one, zip_two = os.path.join(scratch, "one.zip"), os.path.join(scratch, "two.zip")
        pack(pack_zip, one, zip_one, "prog.exe", "README.md", "site").check_returncode()
        pack(pack_zip, two, zip_two, "prog.exe", "README.md", "site", tz="JST-9").check_returncode()

        with open(zip_one, "rb") as a, open(zip_two, "rb") as b:
            check(a.read() == b.read(), "other folder, file times, modes or time zone, other bytes")

        with zipfile.ZipFile(zip_one) as archive:
            infos = archive.infolist()
            check([i.filename for i in infos] ==
                  ["prog.exe", "README.md", "site/", "site/a.html", "site/b/", "site/b/c.wasm",
                   "site/z.js"], f"entries {[i.filename for i in infos]}")
            check(archive.read("README.md") == "雀荘\n".encode(), "README.md's bytes")
            for info in infos:
                mode = info.external_attr >> 16
                want = 0o40755 if info.is_dir() else (
                    0o100755 if info.filename == "prog.exe" else 0o100644)
                check(mode == want, f"{info.filename}: mode {mode:o}, not {want:o}")
                check(info.date_time == (2026, 12, 11, 17, 25, 38),
                      f"{info.filename}: time {info.date_time}")
                check(info.extra == b"", f"{info.filename}: extra fields")

        # A name twice would leave it to the unpacker which one wins.
        clash = os.path.join(scratch, "clash.zip")
        result = pack(pack_zip, one, clash, "README.md", "README.md")
        check(result.returncode != 0 and "twice" in result.stderr, "a name twice is packed")
        check(not os.path.exists(clash) and not os.path.exists(clash + ".partial"),
              "a failed packing leaves a file behind")

    for failure in failures:
        print(f"pack_zip: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
