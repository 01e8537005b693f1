#!/usr/bin/env python3
"""Lists the sources of a compile database that clang-tidy has not yet found
clean as they are now, one "KEY PATH" a line:

  clang-tidy-stale.py BUILD_DIR SOURCE_REGEX STAMP_DIR KEY_TEXT

A source's key is the hash of KEY_TEXT (the checks' configuration and the
tool's version), its compile command, and the contents of the source and of
every header the build found it includes (the compiler's dependency file
beside the object). A source whose key is a file in STAMP_DIR was checked
clean; the caller makes that file once a check of the source finds nothing.
A source not built yet has no key and is always checked.
"""

import hashlib
import json
import os
import re
import shlex
import sys


def sources(build, regex):
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    pattern = re.compile(regex)
    chosen = {}
    for e in entries:
        path = os.path.normpath(os.path.join(e["directory"], e["file"]))
        if pattern.search(path) and path not in chosen:
            chosen[path] = e
    return chosen


def dependencies(entry):
    """The files the last build of the entry read, from its object's .d file."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    if "-o" not in args:
        return None
    depfile = os.path.join(entry["directory"], args[args.index("-o") + 1] + ".d")
    try:
        with open(depfile) as f:
            text = f.read().replace("\\\n", " ")
    except OSError:
        return None
    return shlex.split(text.split(":", 1)[1]) if ":" in text else None


class ContentHashes:
    def __init__(self):
        self.known = {}

    def of(self, path):
        if path not in self.known:
            try:
                with open(path, "rb") as f:
                    self.known[path] = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                self.known[path] = "missing"
        return self.known[path]


def key(entry, key_text, hashes):
    files = dependencies(entry)
    if not files:
        return None
    h = hashlib.sha256(key_text.encode())
    h.update(json.dumps(entry, sort_keys=True).encode())
    for path in files:
        full = os.path.normpath(os.path.join(entry["directory"], path))
        h.update(full.encode() + b"\0" + hashes.of(full).encode())
    return h.hexdigest()


def main():
    build, regex, stamps, key_text = sys.argv[1:5]
    hashes = ContentHashes()
    for path, entry in sorted(sources(build, regex).items()):
        k = key(entry, key_text, hashes)
        if k is None or not os.path.exists(os.path.join(stamps, k)):
            print(k or "-", path)


if __name__ == "__main__":
    main()
