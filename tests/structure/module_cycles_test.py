#!/usr/bin/env python3
"""module_cycles.py on small trees: the cycles it must find and the
includes it must not count, so that the check on the real tree can fail."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).with_name("module_cycles.py")


def module(*includes):
    return "".join(f'#include "{name}"\n' for name in includes)


# name: (files, the cycle the report must name, from its alphabetically first
# unit on along the includes; None for a tree that passes)
CASES = {
    "includes in one direction only": (
        {"a/x.h": module("a/y.h"), "a/x.cpp": module("a/x.h"), "a/y.h": "", "a/y.cpp": module("a/y.h")},
        None,
    ),
    "two modules, through their .cpp files": (
        {"a/x.h": "", "a/x.cpp": module("a/y.h"), "a/y.h": "", "a/y.cpp": module("a/x.h")},
        ["a/x", "a/y"],
    ),
    "three modules in three folders": (
        {
            "a/x.h": module("b/y.h"), "a/x.cpp": "",
            "b/y.h": module("c/z.h"), "b/y.cpp": "",
            "c/z.h": "", "c/z.cpp": module("a/x.h"),
        },
        ["a/x", "b/y", "c/z"],
    ),
    "names beside the including file": (
        {"a/x.h": module("y.h"), "a/x.cpp": "", "a/y.h": module("./x.h"), "a/y.cpp": ""},
        ["a/x", "a/y"],
    ),
    "through a header of its own": (
        {"a/x.h": module("a/only.h"), "a/x.cpp": "", "a/only.h": module("a/y.h"),
         "a/y.h": "", "a/y.cpp": module("a/x.h")},
        ["a/only.h", "a/y", "a/x"],
    ),
    "two folders through different modules": (
        {"a/x.h": "", "a/x.cpp": module("b/y.h"), "b/y.h": "", "b/y.cpp": "",
         "b/z.h": "", "b/z.cpp": module("a/w.h"), "a/w.h": "", "a/w.cpp": ""},
        ["a", "b"],
    ),
    "a main file in a folder above both": (
        {"a/x.h": "", "a/x.cpp": "", "b/y.h": module("a/x.h"), "b/y.cpp": "",
         "m/main.cpp": module("a/x.h", "b/y.h")},
        None,
    ),
    "tests, build folders and system headers do not count": (
        {
            "a/x.h": module("a/y.h") + "#include <a/x.h>\n", "a/x.cpp": "",
            "a/y.h": "", "a/y.cpp": "",
            "tests/t.h": module("tests/u.h"), "tests/t.cpp": "",
            "tests/u.h": module("tests/t.h"), "tests/u.cpp": "",
            "build/CMakeCache.txt": "",
            "build/p.h": module("build/q.h"), "build/p.cpp": "",
            "build/q.h": module("build/p.h"), "build/q.cpp": "",
        },
        None,
    ),
}


class ModuleCycles(unittest.TestCase):
    def test_cases(self):
        for name, (files, cycle) in CASES.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for path, text in files.items():
                    (Path(root) / path).parent.mkdir(parents=True, exist_ok=True)
                    (Path(root) / path).write_text(text)
                run = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
                if cycle is None:
                    self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
                else:
                    self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
                    kind = "folder" if all("/" not in unit for unit in cycle) else "include"
                    self.assertIn(f"{kind} cycle between " + ", ".join(cycle) + ":", run.stdout)

    def test_a_tree_without_sources_is_an_error(self):
        with tempfile.TemporaryDirectory() as root:
            run = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
            self.assertNotEqual(run.returncode, 0)
            self.assertIn("no C++ source", run.stderr)


if __name__ == "__main__":
    unittest.main()
