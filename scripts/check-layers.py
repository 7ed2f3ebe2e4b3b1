#!/usr/bin/env python3
"""Checks the folder layers against the includes of the sources.

Every folder that holds sources is one library. The folder include graph (folder A includes a header of
folder B) must have no cycle, and the lower layers must never include the higher ones:
engine <- clients <- core <- sdk, and core <- game <- app. With --links it also checks that no
library's CMakeLists.txt links (DEPS, PRIVATE_DEPS) other than exactly what its files include.

Usage: check-layers.py [--root DIR] [--graph] [--links]
"""
import argparse
import os
import re
import sys

SOURCE_ROOTS = ["engine", "clients", "core", "sdk", "game", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)

# A folder of the first layer may not include a folder of any layer named after it.
FORBIDDEN = {
    "engine": ["clients", "core", "sdk", "game", "app"],
    "clients": ["core", "sdk", "game", "app"],
    "core": ["sdk", "game", "app"],
    "sdk": ["game", "app"],
    "game": ["app"],
}


def folder_of(path):
    return os.path.dirname(path)


def scan(root):
    """Returns {folder: {included folder: [(file, header)]}} for every source folder."""
    graph = {}
    for top in SOURCE_ROOTS:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp", ".hpp")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root)
                folder = folder_of(rel)
                edges = graph.setdefault(folder, {})
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for header in INCLUDE.findall(text):
                    target = folder_of(header)
                    if not target or target == folder:
                        continue
                    if not os.path.exists(os.path.join(root, header)):
                        continue  # a header of a third-party library or of the same folder
                    edges.setdefault(target, []).append((rel, header))
    return graph


# Cycles still being taken apart; each is reported as a note, not an error.
KNOWN_CYCLES = []


def find_cycles(graph):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                result.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return result


def layer_errors(graph):
    errors = []
    for folder, edges in sorted(graph.items()):
        top = folder.split("/")[0]
        for target, uses in sorted(edges.items()):
            target_top = target.split("/")[0]
            if target_top in FORBIDDEN.get(top, []):
                file, header = uses[0]
                errors.append(f"{folder} includes {target} ({file}: {header})")
            # The game's folders are ranked: a folder never includes one ranked above it.
            if folder.startswith("game/") and target.startswith("game/"):
                rank = GAME_ORDER.get(folder.split("/")[1])
                target_rank = GAME_ORDER.get(target.split("/")[1])
                if rank is not None and target_rank is not None and target_rank > rank:
                    file, header = uses[0]
                    errors.append(f"{folder} includes the higher {target} ({file}: {header})")
    return errors


# The game's folders from the bottom up; a folder includes only folders of a lower or equal rank.
# Every folder of the game is ranked here: an unranked one is an error (it would escape the check).
GAME_ORDER = {
    "common": 0,
    "economy": 1, "ads": 1, "themes": 1,
    "levels": 2, "loading": 2,
    "merge": 3,
    "runner": 4, "hud": 4,
    "enemies": 5, "track": 5,
    "rewards": 6, "debug": 6,
    "states": 7,
    "scenes": 8,
}

# Top-level folders that hold code but are no library layer.
NOT_LAYERS = {"tests", "bench", "build", "scripts", "content", "docs", "cmake"}


def unranked_errors(root, graph):
    """Folders the layer rules say nothing about: a game folder missing from GAME_ORDER, a top-level
    folder of sources outside the known layers."""
    errors = []
    for folder in sorted(graph):
        parts = folder.split("/")
        if parts[0] == "game" and len(parts) > 1 and parts[1] not in GAME_ORDER:
            errors.append(f"{folder} is not ranked among the game's folders (GAME_ORDER in {os.path.basename(__file__)})")
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        if name.startswith(".") or name in SOURCE_ROOTS or name in NOT_LAYERS or not os.path.isdir(path):
            continue
        for _, _, files in os.walk(path):
            if any(f.endswith((".h", ".cpp", ".hpp")) for f in files):
                errors.append(f"{name}/ holds sources but is no known layer (SOURCE_ROOTS in {os.path.basename(__file__)})")
                break
    return errors


def target_name(folder):
    return folder.replace("/", "_").replace(".", "_").lower()


DEPS_CALL = re.compile(r"quiver_library\(\s*(\S+)(.*?)\)", re.S)


def link_errors(root, graph):
    """Each library links exactly the folders its files include: DEPS for what its headers include,
    PRIVATE_DEPS for what only its .cpp files include."""
    errors = []
    libraries = {}
    for folder in graph:
        lists = os.path.join(root, folder, "CMakeLists.txt")
        if not os.path.exists(lists):
            continue
        with open(lists, encoding="utf-8") as f:
            text = re.sub(r"#.*", "", f.read())
        match = DEPS_CALL.search(text)
        if match:
            public, private, section = set(), set(), None
            for word in match.group(2).split():
                if word in ("DEPS", "PRIVATE_DEPS"):
                    section = word
                elif section == "DEPS":
                    public.add(word)
                elif section == "PRIVATE_DEPS":
                    private.add(word)
            libraries[match.group(1)] = (folder, public, private)
    by_target = {lib: folder for lib, (folder, _, _) in libraries.items()}
    by_folder = {folder: lib for lib, folder in by_target.items()}
    for lib, (folder, public, private) in sorted(libraries.items()):
        edges = graph.get(folder, {})
        from_headers = {t for t, uses in edges.items() if any(f.endswith(".h") for f, _ in uses)}
        for word in sorted(public | private):
            dep_folder = by_target.get(word)
            if dep_folder is not None and dep_folder not in edges:
                errors.append(f"{lib} links {word} but no file of {folder} includes {dep_folder}")
        for target in sorted(edges):
            dep = by_folder.get(target)
            if dep is None:
                continue
            if target in from_headers and dep not in public:
                errors.append(f"{lib}: a header includes {target}; {dep} belongs in DEPS")
            elif dep not in public | private:
                errors.append(f"{lib} includes {target} but does not link {dep}")
    return errors


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--graph", action="store_true", help="print the folder include graph")
    parser.add_argument("--links", action="store_true", help="also check each library's DEPS")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    graph = scan(root)
    if args.graph:
        for folder, edges in sorted(graph.items()):
            print(f"{folder}: {' '.join(sorted(edges))}")
    errors = []
    for cycle in find_cycles(graph):
        if cycle in KNOWN_CYCLES:
            print(f"note: known cycle {' <-> '.join(cycle)}")
        else:
            errors.append(f"cycle: {' <-> '.join(cycle)}")
    errors += unranked_errors(root, graph)
    errors += layer_errors(graph)
    if args.links:
        errors += link_errors(root, graph)
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} layer error(s)")
        return 1
    print(f"layers clean: {len(graph)} folders, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
