#!/usr/bin/env python3
"""Checks the Scoop manifest the build makes once the project has a homepage,
as it is made for a test homepage, against the .zip it describes:

    check_scoop_manifest.py MANIFEST ZIP VERSION HOMEPAGE

Scoop installs from the manifest alone, so every fact in it must hold for
the .zip: its address, its hash, the program inside it. The Extras bucket
also wants it written as its own formatter writes it.
"""

import hashlib
import json
import re
import sys
import zipfile

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def main(manifest_path, zip_path, version, homepage):
    with open(manifest_path, encoding="utf-8") as f:
        text = f.read()
    manifest = json.loads(text)
    check(text == json.dumps(manifest, indent=4, ensure_ascii=False) + "\n",
          "not written as Scoop's formatter writes it (4 spaces, UTF-8 as it is)")

    check(set(manifest) == {"version", "description", "homepage", "license", "architecture",
                            "bin", "shortcuts", "checkver", "autoupdate"},
          f"unexpected fields: {sorted(manifest)}")
    check(manifest["version"] == version, f"version {manifest['version']}, not {version}")
    check(manifest["homepage"] == homepage, f"homepage {manifest['homepage']}")
    check(manifest["license"] == "MIT", f"licence {manifest['license']}")
    check(manifest["description"].strip() != "", "no description")

    download = manifest["architecture"]["64bit"]
    zip_name = f"rilo_mj-{version}-win64.zip"
    check(download["url"].startswith(homepage.rstrip("/") + "/"),
          f"the download {download['url']} is not on the homepage")
    check(download["url"].endswith("/" + zip_name), f"the download is not {zip_name}")
    with open(zip_path, "rb") as f:
        sha256 = hashlib.sha256(f.read()).hexdigest()
    check(download["hash"] == sha256, f"hash {download['hash']}, the .zip's is {sha256}")

    with zipfile.ZipFile(zip_path) as archive:
        top_level = set(archive.namelist())
    check(manifest["bin"] in top_level, f"bin {manifest['bin']} is not at the top of the .zip")
    check(manifest["shortcuts"] == [[manifest["bin"], "雀荘Rilo店簡易計算機"]],
          f"shortcuts {manifest['shortcuts']}")

    # Scoop finds the next release by the regex, on the page the .zip is linked
    # from, and fetches it from the same folder with $version replaced.
    found = re.search(manifest["checkver"]["regex"], f'<a href="{download["url"]}">')
    check(found is not None and found.group(1) == version,
          f"checkver's regex does not find version {version} in the .zip's name")
    next_url = manifest["autoupdate"]["architecture"]["64bit"]["url"]
    check(next_url.replace("$version", version) == download["url"],
          f"autoupdate's {next_url} is not the download with $version")
    check(next_url.replace("$version", "9.8.7") != download["url"],
          "autoupdate's address does not change with the version")

    for failure in failures:
        print(f"{manifest_path}: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
