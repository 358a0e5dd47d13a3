#!/usr/bin/env python3
"""Fails when modules of the repository include each other.

A module is a .h/.cpp pair of one stem in one folder, under any top-level
source folder (one holding C++ files, other than tests/ and build folders).
A file that is not part of a pair (a lone header, a main.cpp) is a unit of
its own, so that a cycle running through a lone header is found as well.
Unit A depends on unit B when a file of A says #include "..." naming a file
of B; the name is looked up beside the including file, then from the
repository's top folder, as the build's include path does. Every strongly
connected group of two or more units is reported with one cycle in it, from
its alphabetically first unit on along the includes. Top-level folders are
checked the same way, so that two folders never include each other even
through different modules: a library links below what it includes.

usage: module_cycles.py REPOSITORY
"""

import re
import sys
from pathlib import Path

CPP_SUFFIXES = {".h", ".cpp"}
NOT_SOURCE_FOLDERS = {"tests"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def is_build_folder(folder):
    return (folder / "CMakeCache.txt").exists()


def source_files(root):
    """The .h and .cpp files of the top-level source folders, relative to root."""
    files = []
    for top in sorted(p for p in root.iterdir() if p.is_dir()):
        if top.name.startswith(".") or top.name in NOT_SOURCE_FOLDERS or is_build_folder(top):
            continue
        files += [p.relative_to(root) for p in top.rglob("*") if p.suffix in CPP_SUFFIXES and p.is_file()]
    return sorted(files)


def unit_of(files):
    """Maps each file to its unit: folder/stem for a pair, else the file's own path."""
    stems = {}
    for f in files:
        stems.setdefault(f.with_suffix(""), set()).add(f.suffix)
    return {f: (str(f.with_suffix("")) if stems[f.with_suffix("")] == CPP_SUFFIXES else str(f)) for f in files}


def included_files(root, file, known):
    text = (root / file).read_text(encoding="utf-8", errors="replace")
    for name in INCLUDE.findall(text):
        for candidate in (file.parent / name, Path(name)):
            normal = Path(*[part for part in candidate.parts if part != "."])
            if normal in known:
                yield normal
                break


def include_graph(root):
    """Unit -> {unit it includes: (including file, included file)}."""
    files = source_files(root)
    units = unit_of(files)
    known = set(files)
    graph = {unit: {} for unit in units.values()}
    for f in files:
        for target in included_files(root, f, known):
            if units[target] != units[f]:
                graph[units[f]].setdefault(units[target], (f, target))
    return graph


def folder_graph(graph):
    """Top-level folder -> {folder it includes: (including file, included file)}."""
    folders = {}
    for unit, targets in graph.items():
        folder = Path(unit).parts[0]
        folders.setdefault(folder, {})
        for target, files in targets.items():
            target_folder = Path(target).parts[0]
            folders.setdefault(target_folder, {})
            if target_folder != folder:
                folders[folder].setdefault(target_folder, files)
    return folders


def report(kind, graph):
    """Prints each cycle of the graph; whether there was one."""
    cycles = [cycle_in(graph, group) for group in strongly_connected(graph) if len(group) > 1]
    for cycle in cycles:
        print(f"{kind} cycle between " + ", ".join(cycle) + ":")
        for unit, nxt in zip(cycle, cycle[1:] + cycle[:1]):
            including, included = graph[unit][nxt]
            print(f"  {including} includes {included}")
    return bool(cycles)


def strongly_connected(graph):
    """Tarjan's algorithm, without recursion: lists of units, each a group."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, successors = work[-1]
            advanced = False
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = len(index)
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[unit] = min(low[unit], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[unit])
            if low[unit] == index[unit]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == unit:
                        break
                groups.append(sorted(group))
    return groups


def cycle_in(graph, group):
    """A shortest cycle through the group's first unit, as a list of units."""
    members = set(group)
    start = group[0]
    paths = {start: [start]}
    frontier = [start]
    while frontier:
        following = []
        for unit in frontier:
            for nxt in sorted(graph[unit]):
                if nxt == start:
                    return paths[unit]
                if nxt in members and nxt not in paths:
                    paths[nxt] = paths[unit] + [nxt]
                    following.append(nxt)
        frontier = following
    raise AssertionError("a strongly connected group without a cycle")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: module_cycles.py REPOSITORY")
    root = Path(sys.argv[1]).resolve()
    graph = include_graph(root)
    if not graph:
        sys.exit(f"no C++ source found under {root}")
    module_cycles = report("include", graph)
    folders = folder_graph(graph)
    folder_cycles = report("folder", folders)
    if module_cycles or folder_cycles:
        sys.exit(1)
    print(f"{len(graph)} modules and lone files in {len(folders)} folders, no include cycle")


if __name__ == "__main__":
    main()
