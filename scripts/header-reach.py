#!/usr/bin/env python3
"""How many objects each header reaches, from the dependency records of a built tree.

    scripts/header-reach.py [--build build/dev] [--top N] [HEADER ...]

HEADER is a path suffix ("engine/scene/World.h", "nlohmann/json.hpp", "regex"). Without headers it
reports the usual heavy ones. --top lists the project headers that reach the most objects. The
records are ninja's, so build the tree first: a stale record counts the old includes.
"""
import argparse
import collections
import os
import subprocess
import sys

HEAVY = [
    "engine/scene/World.h",
    "engine/scene/GameObject.h",
    "engine/scene/Component.h",
    "engine/scene/Transform.h",
    "engine/runtime/Engine.h",
    "nlohmann/json.hpp",
    "btBulletDynamicsCommon.h",
    "sqlite3.h",
    "c++/12/regex",
    "c++/12/iostream",
]


def read_deps(build):
    out = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True, capture_output=True, text=True).stdout
    deps = {}
    current = None
    for line in out.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            target = line.split(":", 1)[0]
            current = deps.setdefault(target, set()) if target.endswith(".o") else None
        elif current is not None:
            current.add(os.path.normpath(line.strip()))
    return deps


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/dev")
    parser.add_argument("--top", type=int, default=0)
    parser.add_argument("headers", nargs="*")
    args = parser.parse_args()

    deps = read_deps(args.build)
    if not deps:
        sys.exit("no dependency records: build the tree first")
    print(f"{len(deps)} objects in {args.build}")
    for header in args.headers or HEAVY:
        reached = sum(1 for files in deps.values() if any(f.endswith("/" + header) for f in files))
        print(f"{reached:5d}  {header}")
    if args.top:
        # ninja records a header by the path the compiler was given: relative to the build folder
        # or absolute. Either way, a project header lies under the repository and outside build/.
        root = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
        build = os.path.abspath(args.build)
        counts = collections.Counter()
        for files in deps.values():
            for f in files:
                if not f.endswith((".h", ".hpp")):
                    continue
                rel = os.path.relpath(os.path.normpath(os.path.join(build, f)), root)
                if not rel.startswith("..") and not rel.startswith("build" + os.sep):
                    counts[rel] += 1
        print(f"\nproject headers reaching the most objects:")
        for header, n in counts.most_common(args.top):
            print(f"{n:5d}  {header}")


if __name__ == "__main__":
    main()
