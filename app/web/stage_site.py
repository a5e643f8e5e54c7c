#!/usr/bin/env python3
"""Puts the web program's files where a static host serves them: the page,
its script, the program's loader and module under names that carry a hash of
their contents, and a service worker that knows every file with its hash.

    stage_site.py OUT PAGE LOADER MODULE WORKER_TEMPLATE --scripts JS... --files FILE...

OUT is the folder served; PAGE the page made from the window description,
which names its script, the loader and the module by their plain names
(rilo_mj-page.js, rilo_mj.js, rilo_mj.wasm); LOADER and MODULE what the
compiler made; the page's scripts (--scripts) are joined into its one script;
FILES (manifest, icons, font) are in OUT already, under their own names.

A hashed file never changes: a page can only load the script and the module
made with it, whatever a host or a cache holds, and hosts may keep the hashed
files for good. Files of earlier builds are removed from OUT. Writes
OUT/rilo_mj-files.txt, every file of the program, in the order of a download.
"""
import hashlib
import os
import re
import sys

kHashed = re.compile(r"^rilo_mj(-page)?\.[0-9a-f]{12}\.(js|wasm)$")


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def hashed(stem, data, extension):
    return f"{stem}.{sha256(data)[:12]}.{extension}"


def replace_once(text, old, new, where):
    if text.count(old) != 1:
        sys.exit(f"stage_site.py: {where} names {old} {text.count(old)} times, not once")
    return text.replace(old, new)


def main(out, page, loader, module, worker_template, *rest):
    if rest[0] != "--scripts":
        sys.exit(__doc__)
    split = rest.index("--files")
    scripts, files = rest[1:split], rest[split + 1:]

    program = open(module, "rb").read()
    module_name = hashed("rilo_mj", program, "wasm")
    loader_text = open(loader, encoding="utf-8").read()
    loader_text = replace_once(loader_text, '"rilo_mj.wasm"', f'"{module_name}"', loader)
    loader_bytes = loader_text.encode("utf-8")
    loader_name = hashed("rilo_mj", loader_bytes, "js")
    script_bytes = b"".join(open(script, "rb").read().rstrip(b"\n") + b"\n" for script in scripts)
    script_name = hashed("rilo_mj-page", script_bytes, "js")

    page_text = open(page, encoding="utf-8").read()
    page_text = replace_once(page_text, 'src="rilo_mj-page.js"', f'src="{script_name}"', page)
    page_text = replace_once(page_text, 'data-loader="rilo_mj.js"', f'data-loader="{loader_name}"', page)
    page_text = replace_once(page_text, 'data-module="rilo_mj.wasm"', f'data-module="{module_name}"', page)

    made = {
        "rilo_mj.html": page_text.encode("utf-8"),
        script_name: script_bytes,
        loader_name: loader_bytes,
        module_name: program,
    }
    for name in os.listdir(out):
        if kHashed.match(name) and name not in made:
            os.remove(os.path.join(out, name))
    for name, data in made.items():
        path = os.path.join(out, name)
        if not os.path.exists(path) or open(path, "rb").read() != data:
            with open(path, "wb") as target:
                target.write(data)

    # The service worker keeps every file, each checked against its hash, in
    # a cache named for all of them together.
    names = list(made) + [os.path.basename(f) for f in files]
    listing = [(name, sha256(open(os.path.join(out, name), "rb").read())) for name in names]
    version = sha256("".join(f"{name} {digest}\n" for name, digest in listing).encode())[:16]
    worker = open(worker_template, encoding="utf-8").read()
    worker = worker.replace("@VERSION@", version).replace(
        "@FILES@", ",\n".join(f"  ['{name}', '{digest}']" for name, digest in listing))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8", newline="\n") as target:
        target.write(worker)

    with open(os.path.join(out, "rilo_mj-files.txt"), "w", encoding="utf-8", newline="\n") as target:
        target.write("".join(f"{name}\n" for name in names + ["sw.js"]))


if __name__ == "__main__":
    if len(sys.argv) < 8 or "--scripts" not in sys.argv or "--files" not in sys.argv:
        sys.exit(__doc__)
    main(*sys.argv[1:])
