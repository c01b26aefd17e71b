#!/usr/bin/env python3
"""Fails when a compile command of a build carries the source tree's absolute
path in a compiler definition: such a path becomes part of the compiler
cache's key, so a clone in another folder would miss the cache for that
file. Tests and benchmarks name the tree's files relative to it instead
(platform/tests/treePaths.h).

usage: cacheableCommands.py ROOT BUILD_FOLDER
"""
import json
import shlex
import sys


def main():
    root, build = sys.argv[1].rstrip("/"), sys.argv[2]
    with open(f"{build}/compile_commands.json") as f:
        commands = json.load(f)
    found = []
    for entry in commands:
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        for argument in arguments:
            if argument.startswith("-D") and root in argument:
                found.append(f"{entry['file']}: {argument}")
    for line in found:
        print(f"absolute path in a definition (the cache misses it in other clones): {line}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
